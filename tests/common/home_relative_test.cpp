/*
 * Checks that paths and file URLs inside the program's home are stored relative to it and resolved
 * back, so that stored settings survive a move of the home folder. Values outside the home pass
 * through both functions unchanged.
 */
#include "common/home_relative.h"

#include <gtest/gtest.h>

#include "common/program_home.h"
#include "common/sj.h"

namespace common {
namespace {

struct Case {
  std::string value;
  std::string stored;
};

// A match has to end at a folder boundary, so /h/vx/a is not inside /h/v, and a value with ".."
// stays absolute. The trailing slash survives both ways: /h/v/ becomes "./" but /h/v becomes ".".
TEST(HomeRelativeTest, PlacesInsideTheHomeAreStoredRelativeAndResolvedBack) {
  const std::vector<Case> cases = {
      {"/h/v/", "./"},
      {"/h/v", "."},
      {"/h/v/data/x/", "./data/x/"},
      {"/h/v/help.html", "./help.html"},
      {"file:///h/v/help.html", "file:./help.html"},
      {"file:///h/v/a%20b/c.html", "file:./a%20b/c.html"},
      // Elsewhere, or not a place: as it is.
      {"/h/vx/a", "/h/vx/a"},
      {"/h/v/../w/", "/h/v/../w/"},
      {"/other/", "/other/"},
      {"file:///h/vx/help.html", "file:///h/vx/help.html"},
      {"file:///h/v/../x.html", "file:///h/v/../x.html"},
      {"http://127.0.0.1/h/v/", "http://127.0.0.1/h/v/"},
      {"h/v/a", "h/v/a"},
      {"", ""},
  };
  // The home may be given with or without its final slash, with the same results.
  for (const std::filesystem::path home : {"/h/v", "/h/v/"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(home.string() + " " + c.value);
      EXPECT_EQ(ToHomeRelative(c.value, home), c.stored);
      EXPECT_EQ(FromHomeRelative(c.stored, home), c.value);
    }
  }
}

TEST(HomeRelativeTest, AMovedHomeResolvesItsOwnPlaces) {
  const std::filesystem::path old_home = "/mnt/stick/vorlane";
  // The path holds UTF-8 bytes while stored values are CP932 text, so the expected strings go
  // through Sj.
  const std::filesystem::path new_home = "/media/u/\xe6\x97\xa5/vorlane";  // UTF-8 folder name
  const std::string stored_page = ToHomeRelative(HelpPageUrl(old_home), old_home);
  EXPECT_EQ(FromHomeRelative(stored_page, new_home), HelpPageUrl(new_home));
  const std::string stored_folder = ToHomeRelative("/mnt/stick/vorlane/lists/", old_home);
  EXPECT_EQ(FromHomeRelative(stored_folder, new_home), Sj("/media/u/日/vorlane/lists/"));
  // A Japanese home is matched in CP932 text.
  EXPECT_EQ(ToHomeRelative(Sj("/media/u/日/vorlane/a/"), new_home), "./a/");
}

TEST(HomeRelativeTest, WithoutAHomeNothingChanges) {
  EXPECT_EQ(ToHomeRelative("/h/v/a", {}), "/h/v/a");
  EXPECT_EQ(FromHomeRelative("./a", {}), "./a");
}

}  // namespace
}  // namespace common
