/*
 * Checks which folder ResolveHome picks as its inputs are filled in one by one, and that
 * HelpPageUrl percent-encodes a path byte by byte.
 */
#include "common/program_home.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace common {
namespace {

TEST(ProgramHomeTest, ResolvesInOrder) {
  testing_support::TempDir dir;
  const HomeRules rules{"vorlane", "VORLANE_HOME", "Vn_set1.ini"};
  auto exe = dir / "bin";
  std::filesystem::create_directories(exe);

  // Inputs are added from weakest to strongest and none is cleared, so each check shows the newest
  // one winning over those before it. Setting home_option earlier would hide the rest.
  HomeInputs in;
  in.executable_dir = exe;
  in.user_home = (dir / "user").string();
  EXPECT_EQ(ResolveHome(rules, in), dir / "user/.local/share/vorlane");
  in.xdg_data_home = (dir / "xdg").string();
  EXPECT_EQ(ResolveHome(rules, in), dir / "xdg/vorlane");
  std::ofstream(exe / "Vn_set1.ini") << "[Setup]\r\n";  // a portable install
  EXPECT_EQ(ResolveHome(rules, in), exe);
  in.env_value = (dir / "env").string();
  EXPECT_EQ(ResolveHome(rules, in), dir / "env");
  in.home_option = dir / "opt";
  EXPECT_EQ(ResolveHome(rules, in), dir / "opt");
}

TEST(ProgramHomeTest, HelpPageUrlIsAPercentEncodedFileAddress) {
  EXPECT_EQ(HelpPageUrl("/home/a b/v"), "file:///home/a%20b/v/help.html");
  EXPECT_EQ(HelpPageUrl("/h/\xe6\x97\xa5"), "file:///h/%E6%97%A5/help.html");
}

}  // namespace
}  // namespace common
