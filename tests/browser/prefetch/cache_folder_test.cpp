/*
 * Checks with a table of homes and inputs that PrefetchCacheFolder picks the user's cache folder
 * only for the user's own data home, and a Cache folder inside the home otherwise.
 */
#include "browser/prefetch/cache_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlane {
namespace {

TEST(CacheFolderTest, TheStoreLivesInTheUsersCacheOnlyForTheUsersDataHome) {
  struct Case {
    const char* name;
    std::filesystem::path home;
    CacheFolderInputs inputs;
    std::filesystem::path expected;
  };
  // With "/d" and "/c" set, home "/d/vorlane" gives "/c/vorlane/pages"; without them
  // "/u/.local/share" and "/u/.cache" take their place.
  const std::vector<Case> cases = {
      {"XDG folders", "/d/vorlane", {"/d", "/c", "/u"}, "/c/vorlane/pages"},
      {"the usual folders", "/u/.local/share/vorlane", {{}, {}, "/u"}, "/u/.cache/vorlane/pages"},
      {"relative XDG values are ignored",
       "/u/.local/share/vorlane",
       {"d", "c", "/u"},
       "/u/.cache/vorlane/pages"},
      {"a portable home", "/opt/vorlane", {"/d", "/c", "/u"}, "/opt/vorlane/Cache/pages"},
      {"a home of its own", "/tmp/t1", {{}, {}, "/u"}, "/tmp/t1/Cache/pages"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrefetchCacheFolder(c.home, c.inputs), c.expected) << c.name;
}

}  // namespace
}  // namespace vorlane
