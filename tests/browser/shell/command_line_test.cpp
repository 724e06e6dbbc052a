/*
 * Checks how the program's arguments are split and how a search asked for at start is carried out.
 * The parameterised cases pass one argument list each through ParseVorlaneArguments and compare
 * the whole result, including the arguments left for others to read. The last test drives a
 * headless model instead: a site is chosen, the words are handed over, the form is shown, and the
 * fake frame then reports pages as loaded. The order of those calls is what it tests, since the
 * search has to wait for the start page.
 */
#include "browser/shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "browser/shell/support/model_fakes.h"
#include "browser/sites/support/kiv_files.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

// One argument list with the complete result expected from it. `name` also becomes the test's
// suffix, so it may hold only letters, digits and underscores.
struct LineCase {
  const char* name;
  std::vector<std::string> args;
  bool help;
  std::optional<std::string> search;
  std::optional<std::string> site;
  std::vector<std::string> rest;
  // Only the presence of an error message is compared, not its wording.
  bool error;
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, TakesTheSearchOptionsAndPassesTheRestOn) {
  const LineCase& c = GetParam();
  const VorlaneArguments parsed = ParseVorlaneArguments(c.args);
  EXPECT_EQ(parsed.help, c.help);
  EXPECT_EQ(parsed.search, c.search);
  EXPECT_EQ(parsed.site, c.site);
  EXPECT_EQ(parsed.rest, c.rest);
  EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
}

// In home_and_page_passed_on the first "--search" belongs to "--home" as its value, so both go to
// the rest unread; only the second one takes "x" as words. An option that ends the line without a
// value gives an error and an empty string, not nullopt.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(
        LineCase{"nothing", {}, false, std::nullopt, std::nullopt, {}, false},
        LineCase{"search_and_site",
                 {"--search", "日本 語", "--site", "Loop"},
                 false,
                 "日本 語",
                 "Loop",
                 {},
                 false},
        LineCase{"with_equals", {"--site=Loop", "--search=a b"}, false, "a b", "Loop", {}, false},
        LineCase{"home_and_page_passed_on",
                 {"--home", "--search", "/tmp/a.html", "--search", "x"},
                 false,
                 "x",
                 std::nullopt,
                 {"--home", "--search", "/tmp/a.html"},
                 false},
        LineCase{"search_without_words", {"--search"}, false, "", std::nullopt, {}, true},
        LineCase{"site_without_name", {"--search", "x", "--site"}, false, "x", "", {}, true},
        LineCase{"help", {"-h"}, true, std::nullopt, std::nullopt, {}, false},
        LineCase{"searchword_is_no_option",
                 {"--searchword"},
                 false,
                 std::nullopt,
                 std::nullopt,
                 {"--searchword"},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, TheUsageNamesEveryOption) {
  const std::string usage = VorlaneUsage();
  for (const char* option : {"--home", "--search", "--site", "--version", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(StartSearchTest, TheSearchRunsOnceTheStartPageHasCompleted) {
  testing_support::TempDir home;
  testing_kiv::KivFields site;
  site.link = "http://127.0.0.1/s?q=";
  testing_kiv::WriteSite(home.path(), "Loop", site);
  ASSERT_TRUE(common::WriteFileAtomic(home / "Vn_sheng.csv", "Other\r\nLoop\r\n"));
  testing_kiv::WriteSite(home.path(), "Other", testing_kiv::KivFields{});
  testing_fakes::ModelFakes fakes;
  testing_fakes::HeadlessVorlane vorlane(fakes, home.path());
  vorlane.model.FormCreate();
  // The site was stored as "Loop", so this choice also relies on letter case being ignored.
  ASSERT_TRUE(vorlane.model.SelectSite("loop"));
  vorlane.model.SearchAtStart(common::Sj("日本語"));
  vorlane.model.FormShow();
  EXPECT_EQ(fakes.Navigations(), std::vector<std::string>{"about:blank"});
  // The start page completes: now the words are searched, once.
  fakes.frames.live.at(0)->view.LoadPage("about:blank", "");
  // The words enter the link as percent-encoded Shift_JIS bytes: 日 is 93 FA, 本 is 96 7B and 語 is
  // 8C EA.
  EXPECT_EQ(fakes.Navigations().back(), "http://127.0.0.1/s?q=%93%FA%96%7B%8C%EA");
  EXPECT_EQ(vorlane.model.KeywordBox().Text(), common::Sj("日本語"));
  fakes.frames.live.at(0)->view.LoadPage("http://127.0.0.1/s?q=%93%FA%96%7B%8C%EA", "r");
  // Completing the result page must not search again: the blank page and one search make two
  // navigations.
  EXPECT_EQ(fakes.Navigations().size(), 2u);
}

}  // namespace
}  // namespace vorlane
