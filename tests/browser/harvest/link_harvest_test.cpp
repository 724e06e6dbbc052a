/*
 * Drives a link harvest from the command to the filled list, with a fake web view, clock and UI
 * queue in place of real ones. Executing kHarvestLinks asks the page for its source, and the
 * window stays disabled until AnswerSnapshots delivers it. A worker then turns the source into
 * rows and posts them to the UI queue, so they reach the list only when the test runs that queue,
 * as RunUntilEnded does. A test that wants rows therefore has to execute, answer and run the
 * queue, in that order, before it looks at the list.
 */
#include "browser/harvest/link_harvest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// These commands depend on the list having rows, so the tests check them as a group. kBtmRowToTop
// is checked apart because it needs a selected row.
constexpr std::string_view kBtmCommands[] = {cmd::kSaveBtmList, cmd::kBtmAllToTop,
                                             cmd::kBtmAllAddToTop, cmd::kBtmToCrawler,
                                             cmd::kTopFromBtm};

// Both flags have to be set: a default snapshot is what the failed-read test uses for a page that
// is still busy.
platform::DocumentSnapshot PageWithBody(std::string body) {
  platform::DocumentSnapshot page;
  page.has_document = page.has_body = true;
  page.body_html = std::move(body);
  return page;
}

class LinkHarvestTest : public ::testing::Test {
 public:
  LinkHarvestTest() {
    vorlane_.Start();
    View().LoadPage("http://127.0.0.1/d/p.html", "p");
    fakes_.clock.Advance(100);  // the completion poll enables the page's commands
  }

  platform::FakeWebView& View() { return fakes_.frames.live.at(0)->view; }
  CommandTable& Commands() { return vorlane_.model.Commands(); }
  ListModel& Btm() { return vorlane_.model.Lists().btm; }
  LinkHarvest& Harvest() { return vorlane_.model.Harvest(); }
  std::vector<std::string> BtmUrls() {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < Btm().RowCount(); ++i) urls.push_back(Btm().Cell(i, kBtmUrl));
    return urls;
  }
  // Runs the worker's calls on the UI thread until the harvest has ended (bounded).
  bool RunUntilEnded() {
    // The wait is cut into pieces of 100 ms, so the loop looks at Running() and the deadline again
    // even when the worker posts nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Harvest().Running() && std::chrono::steady_clock::now() < deadline) {
      fakes_.ui.WaitForPending(std::chrono::milliseconds(100));
      fakes_.ui.RunPending();
    }
    // False after a timeout, so the caller's ASSERT_TRUE fails and the test does not hang.
    return !Harvest().Running();
  }

  // The order matters: vorlane_ is built from the directory and the fakes, and as the last member
  // it is destroyed first, while both still exist.
  testing_support::TempDir home_;
  ModelFakes fakes_;
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(LinkHarvestTest, GetFillsTheBtmListInPageOrderAndEnablesItsCommands) {
  ASSERT_TRUE(Commands().Usable(cmd::kHarvestLinks));
  for (std::string_view name : kBtmCommands) EXPECT_FALSE(Commands().Enabled(name)) << name;
  ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks));
  EXPECT_FALSE(Commands().Enabled(cmd::kHarvestLinks));
  EXPECT_TRUE(Harvest().ReadingSource());
  EXPECT_EQ(vorlane_.view.window_enabled, std::vector<bool>{false});  // while the page is read

  View().AnswerSnapshots(PageWithBody(
      "<a href=\"b.html\">B</a><a href=\"http://127.0.0.1/a.zip\">A</a><a href=\"b.html\">B</a>"));
  EXPECT_EQ(vorlane_.view.window_enabled, (std::vector<bool>{false, true}));
  EXPECT_FALSE(Harvest().ReadingSource());
  ASSERT_TRUE(RunUntilEnded());

  // Rows keep the order of the page, and a link that occurs twice gets two rows.
  EXPECT_EQ(BtmUrls(),
            (std::vector<std::string>{"http://127.0.0.1/d/b.html", "http://127.0.0.1/a.zip",
                                      "http://127.0.0.1/d/b.html"}));
  EXPECT_EQ(Btm().Row(1), (std::vector<std::string>{"1", "zip", "http://127.0.0.1/a.zip", "A"}));
  EXPECT_EQ(Btm().Selected(), 0u);
  for (std::string_view name : kBtmCommands) EXPECT_TRUE(Commands().Enabled(name)) << name;
  EXPECT_TRUE(Commands().Enabled(cmd::kBtmRowToTop));  // the first row is selected
  EXPECT_TRUE(Commands().Enabled(cmd::kHarvestLinks));
}

TEST_F(LinkHarvestTest, APageWithoutLinksLeavesTheListEmptyAndItsCommandsDisabled) {
  // This harvest leaves one row behind; without it, the empty list after the next click would
  // prove nothing.
  ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks));
  View().AnswerSnapshots(PageWithBody("<a href=\"b.html\">B</a>"));
  ASSERT_TRUE(RunUntilEnded());
  ASSERT_EQ(Btm().RowCount(), 1u);

  ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks));
  EXPECT_TRUE(Btm().Empty());  // each harvest starts on a cleared list
  View().AnswerSnapshots(PageWithBody("<p>no links</p>"));
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_TRUE(Btm().Empty());
  for (std::string_view name : kBtmCommands) EXPECT_FALSE(Commands().Enabled(name)) << name;
}

TEST_F(LinkHarvestTest, ANewGetStopsTheRunningHarvestAndTakesOnlyItsOwnRows) {
  ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks));
  View().AnswerSnapshots(PageWithBody("<a href=\"old.html\">old</a>"));
  // The first worker waits on the UI thread with its rows.
  ASSERT_TRUE(fakes_.ui.WaitForPending(std::chrono::seconds(10)));
  // The worker's call is queued but has not been run, so the harvest still counts as running and
  // its rows are not in the list.
  ASSERT_TRUE(Harvest().Running());

  Commands().SetEnabled(cmd::kHarvestLinks, true);  // as a page window does when activated
  ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks));
  // The new click ends the old harvest at once, while its own harvest starts only when the source
  // arrives.
  EXPECT_FALSE(Harvest().Running());
  View().AnswerSnapshots(PageWithBody("<a href=\"new.html\">new</a>"));
  ASSERT_TRUE(RunUntilEnded());
  // Runs whatever is still queued: if the first worker's rows were still accepted, old.html would
  // show up here.
  fakes_.ui.RunPending();
  EXPECT_EQ(BtmUrls(), std::vector<std::string>{"http://127.0.0.1/d/new.html"});
}

TEST_F(LinkHarvestTest, AFailedReadEndsTheClickWithoutAHarvestAndLeavesGetDisabled) {
  struct Case {
    const char* name;
    std::function<void(LinkHarvestTest&)> read;
  };
  const Case cases[] = {
      {"the page is still busy: its source reads empty",
       [](LinkHarvestTest& t) { t.View().AnswerSnapshots(platform::DocumentSnapshot{}); }},
      {"the page window closes while its source is read",
       [](LinkHarvestTest& t) { t.vorlane_.model.Pages().Closed(*t.fakes_.frames.live.at(0)); }},
  };
  // The cases share one model, so each pass first undoes what an earlier one may have left: a
  // closed page, recorded window states and a disabled command.
  for (const Case& c : cases) {
    if (fakes_.frames.live.empty()) {
      vorlane_.model.Pages().UrlNav("http://127.0.0.1/d/p.html");
      View().LoadPage("http://127.0.0.1/d/p.html", "p");
      fakes_.clock.Advance(100);
    }
    vorlane_.view.window_enabled.clear();
    Commands().SetEnabled(cmd::kHarvestLinks, true);
    ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks)) << c.name;
    c.read(*this);
    // The window has to be enabled again after a failed read too, or it would stay blocked for the
    // user.
    EXPECT_EQ(vorlane_.view.window_enabled, (std::vector<bool>{false, true})) << c.name;
    EXPECT_FALSE(Harvest().ReadingSource()) << c.name;
    EXPECT_FALSE(Harvest().Running()) << c.name;
    EXPECT_FALSE(Commands().Enabled(cmd::kHarvestLinks)) << c.name;
  }
}

TEST_F(LinkHarvestTest, TheCopiedSettingsDecideWhatIsKept) {
  VorlaneModel& model = vorlane_.model;
  model.SetHarfonly(false);
  model.SetIgOn(true);
  model.LinkWordBox().SetText("PIC");
  // The rules are a copy, so the changes below count only once Replace has put them back.
  FilterRules rules = model.Lists().filter.Rules();
  rules.Of(FilteredList::kBtm).avoid_urls = {"skip"};
  rules.Of(FilteredList::kBtm).avoid_urls_on = true;
  rules.Of(FilteredList::kBtm).avoid_types = {"png"};  // its switch is off
  model.Lists().filter.Replace(rules);
  ASSERT_TRUE(Commands().Execute(cmd::kHarvestLinks));
  View().AnswerSnapshots(PageWithBody(
      "<img src=\"pic1.png\"><a href=\"pic2.html\">2</a><a href=\"skip/pic3.html\">3</a>"
      "<a href=\"other.html\">o</a>"));
  ASSERT_TRUE(RunUntilEnded());
  // pic1.png is kept because src counts here and the png rule is off. skip/pic3.html falls to the
  // avoided URL part, and other.html lacks the link word, which matches in any letter case.
  EXPECT_EQ(BtmUrls(), (std::vector<std::string>{"http://127.0.0.1/d/pic1.png",
                                                 "http://127.0.0.1/d/pic2.html"}));
}

}  // namespace
}  // namespace vorlane
