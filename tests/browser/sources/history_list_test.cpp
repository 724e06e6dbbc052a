/*
 * Checks how recorded page visits become rows of the top list, from the text of a single date to a
 * whole listing run by command. The fixture starts a windowless model on fakes, and the tests put
 * visits in the fake store, run the history command and read the list back. The store is read on a
 * worker while rows are added on the UI thread, so a test has to pump the fake UI before it looks
 * at the list. Other tests replace the list halfway, hold the store's read, report a damaged
 * store, and follow a page load into the store.
 */
#include "browser/sources/history_list.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/date_time.h"
#include "common/sj.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// Takes local time, matching what HistoryDateText shows, so the time zone must be set before this
// is called. Under JST-9, 08:00:00 goes in and comes back as 08:00:00.
std::int64_t UnixOf(int y, int mo, int d, int h, int mi, int s) {
  return common::ToUnixTime(common::EncodeDateTime(y, mo, d, h, mi, s));
}

TEST(HistoryDateTextTest, LocalTimeToTwoSeconds) {
  // POSIX zone strings count westward, so "JST-9" is nine hours ahead of UTC.
  const testing_support::ScopedTimeZone tokyo("JST-9");
  struct Case {
    std::int64_t unix_seconds;
    const char* text;
  };
  // Second 3 is 09:00:03 in Tokyo and is cut to 09:00:02. 15 * 3600 is 15:00 UTC, which is
  // midnight of the next day there, so the text is the date alone.
  const Case cases[] = {
      {0, "1970/01/01 09:00:00"}, {1, "1970/01/01 09:00:00"},  // the odd second is dropped
      {3, "1970/01/01 09:00:02"}, {15 * 3600, "1970/01/02"},   // midnight shows no time
      {-1, "1899/12/30"},  // cannot be converted: the zero date-time
  };
  for (const Case& c : cases) EXPECT_EQ(HistoryDateText(c.unix_seconds), c.text) << c.unix_seconds;
}

class HistoryListTest : public ::testing::Test {
 protected:
  HistoryListTest() { vorlane_.Start(); }

  std::vector<std::string> Column(int column) {
    std::vector<std::string> cells;
    const ListModel& top = vorlane_.model.Lists().top;
    for (std::size_t row = 0; row < top.RowCount(); ++row) cells.push_back(top.Cell(row, column));
    return cells;
  }

  // vorlane_ is built from the two members above it, so it must stay last: it is constructed after
  // them and destroyed before them.
  testing_support::TempDir home_;
  ModelFakes fakes_;
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(HistoryListTest, ListsWebPagesNewestFirstInTheFullLayout) {
  const testing_support::ScopedTimeZone tokyo("JST-9");
  platform::FakeHistoryStore& store = fakes_.history;
  // Of the six visits three are web pages; file:, about: and ftp: must be left out, though they
  // are among the newest. "HTTPS:" shows that the scheme is matched without regard to case while
  // the address is listed as recorded.
  store.RecordVisit("http://127.0.0.1/old", "Old", UnixOf(2026, 12, 1, 8, 0, 0));
  store.RecordVisit("HTTPS://127.0.0.1/new", "New", UnixOf(2026, 12, 22, 9, 30, 5));
  store.RecordVisit("https://127.0.0.1/mid", "", UnixOf(2026, 12, 10, 23, 59, 58));
  store.RecordVisit("file:///home/u/a.html", "Local", UnixOf(2026, 12, 22, 10, 0, 0));
  store.RecordVisit("about:blank", "", UnixOf(2026, 12, 22, 10, 0, 0));
  store.RecordVisit("ftp://127.0.0.1/f", "F", UnixOf(2026, 12, 22, 10, 0, 0));

  // The wait that follows ends once row 0 is selected, so the checks after it rely on the
  // selection coming when the rows are complete.
  vorlane_.model.Commands().Execute(cmd::kHistoryList);
  // The store is read on a worker; the rows come on the UI thread.
  ASSERT_TRUE(testing_fakes::PumpUntil(
      fakes_.ui, [&] { return vorlane_.model.Lists().top.Selected() == 0u; }));

  EXPECT_EQ(vorlane_.view.applied, FullLayout());  // the pane showed the compact layout
  EXPECT_EQ(Column(kTopUrl),
            (std::vector<std::string>{"HTTPS://127.0.0.1/new", "https://127.0.0.1/mid",
                                      "http://127.0.0.1/old"}));
  // The first visit was at 09:30:05 and loses its odd second; the other two have even seconds and
  // stay as they were.
  EXPECT_EQ(Column(kTopDate),
            (std::vector<std::string>{"2026/12/22 09:30:04", "2026/12/10 23:59:58",
                                      "2026/12/01 08:00:00"}));
  EXPECT_EQ(Column(kTopFileName), (std::vector<std::string>{"New", "-", "Old"}));
  EXPECT_EQ(Column(kTopUrl2), (std::vector<std::string>(3, "-")));
  EXPECT_EQ(Column(kTopSize), (std::vector<std::string>(3, "0")));
  EXPECT_EQ(vorlane_.model.Lists().top.Selected(), 0u);
}

TEST_F(HistoryListTest, ANewListDuringTheListingStopsItAtOnce) {
  for (int i = 0; i < 10; ++i) {
    fakes_.history.RecordVisit("http://127.0.0.1/" + std::to_string(i), "", 1000 + 10 * i);
  }
  for (const int clear_at : {3, 14}) {  // while dating the entries; while adding the rows
    int rounds = 0;
    // The hook runs each time the listing lets the UI process events, and at the chosen round it
    // begins another list, as a user's command could. With ten entries, round 14 lies beyond the
    // first pass.
    fakes_.ui.SetOnProcessEvents([&] {
      if (++rounds == clear_at) vorlane_.model.TopFill().BeginList();
    });
    vorlane_.model.Commands().Execute(cmd::kHistoryList);
    ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] { return rounds == clear_at; }));
    // Work still queued runs here, so a listing that had not stopped would add rows or raise the
    // count.
    fakes_.ui.RunPending();
    // The hook refers to `rounds`, which ends with this pass of the loop, so it has to be removed
    // first.
    fakes_.ui.SetOnProcessEvents({});
    EXPECT_TRUE(vorlane_.model.Lists().top.Empty()) << clear_at;
    EXPECT_EQ(rounds, clear_at);
  }
}

TEST_F(HistoryListTest, AStoreThatDoesNotAnswerLeavesTheWindowFree) {
  platform::FakeHistoryStore& store = fakes_.history;
  store.RecordVisit("http://127.0.0.1/a", "A", 1000);
  store.Hold();
  vorlane_.model.Commands().Execute(cmd::kHistoryList);
  // Makes sure the worker is inside the read before the other list is made; without it the new
  // list could come before the listing had begun.
  ASSERT_TRUE(store.WaitUntilReading());
  // The window goes on while the history is read: another list is made.
  vorlane_.model.TopFill().BeginList();
  vorlane_.model.TopFill().AddRow({.Url = "http://127.0.0.1/other", .FileName = "other"});
  vorlane_.model.TopFill().EndList();
  store.Release();
  // No history row is expected, so there is no row to wait for. The test waits for the worker to
  // end instead, then runs what it may have posted.
  platform::BackgroundTasks& tasks = vorlane_.model.SourceTasks();
  ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] {
    tasks.RemoveEnded();
    return tasks.Size() == 0;
  }));
  fakes_.ui.RunPending();
  // The history listing that the other list replaced adds nothing to it.
  EXPECT_EQ(vorlane_.model.Lists().top.RowCount(), 1u);
  EXPECT_EQ(vorlane_.model.Lists().top.Cell(0, kTopFileName), "other");
}

TEST_F(HistoryListTest, ADamagedStoreIsReportedAndTheVisitKept) {
  fakes_.history.replaced = true;
  std::string painted;  // what the bar showed when it was told to repaint
  // The text is taken at the moment of the notification, so a message set only after notifying
  // would be missed.
  vorlane_.model.PageStatus().Subscribe([&] { painted = vorlane_.model.StatusBar().Text(4); });
  vorlane_.model.History().RecordVisit("http://127.0.0.1/b", "B");
  EXPECT_NE(painted.find(common::Sj("履歴ファイルが壊れていた")), std::string::npos);
  EXPECT_EQ(fakes_.history.Entries().size(), 1u);  // the visit itself was kept
}

TEST_F(HistoryListTest, PageWindowsRecordCompletedPagesAndTheirTitles) {
  PageWindows& pages = vorlane_.model.Pages();
  pages.UrlNav("http://127.0.0.1/a");
  platform::FakeWebView& view = fakes_.frames.live[0]->view;
  view.LoadPage("http://127.0.0.1/a", "Title A");
  const std::vector<platform::HistoryEntry> entries = fakes_.history.Entries();
  // Without this flag the test would pass when no entry for the page exists, since the title check
  // sits inside the loop.
  bool found = false;
  for (const platform::HistoryEntry& e : entries) {
    if (e.url == "http://127.0.0.1/a") {
      found = true;
      EXPECT_EQ(e.title, "Title A");
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace vorlane
