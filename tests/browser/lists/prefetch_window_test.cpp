#include "browser/lists/prefetch_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "browser/core/vorlane_commands.h"
#include "browser/lists/top_list_fill.h"
#include "platform/fake/manual_ui_thread.h"

namespace vorlane {
namespace {

std::string Page(int n) { return "http://h/" + std::to_string(n) + ".html"; }

// The Top list's fill with its prefetch window, as the window's model holds them.
class PrefetchWindowTest : public ::testing::Test {
 protected:
  PrefetchWindowTest()
      : top_(TopListColumns()),
        commands_(VorlaneCommands()),
        fill_({top_, queue_, visited_, flags_, commands_, ui_, list_work_}) {
    fill_.SetStoredTest([this](const std::string& url) { return stored_.contains(url); });
  }

  void Fill(int rows) {
    fill_.BeginList();
    for (int i = 0; i < rows; ++i) fill_.AddRow({.Url = Page(i), .FileName = "t"});
    fill_.EndList();
  }
  // The rows waiting, by number, oldest first; the queue stays as it was.
  std::vector<int> Waiting() {
    std::vector<int> rows;
    const std::vector<std::string> urls = queue_.TakeAll();
    for (const std::string& url : urls) {
      queue_.PushIfAbsent(url);
      rows.push_back(std::stoi(url.substr(9)));
    }
    return rows;
  }
  // A prefetch thread takes `n` addresses.
  void Take(int n) {
    for (int i = 0; i < n; ++i) queue_.TryPop();
  }

  ListModel top_;
  PrefetchQueue queue_;
  VisitedUrls visited_;
  KeepGoingFlags flags_;
  CommandTable commands_;
  platform::ManualUiThread ui_;
  platform::BackgroundTasks list_work_;
  std::set<std::string> stored_;
  TopListFill fill_;
};

TEST_F(PrefetchWindowTest, OnlyTheRowsBelowTheSelectionAreQueuedAndTheWindowFollowsIt) {
  Fill(3000);  // a long history listed: the first row selected
  EXPECT_EQ(Waiting(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  Take(3);  // rows 1 to 3 are being fetched
  top_.Select(5);
  EXPECT_EQ(Waiting(), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  top_.Select(2998);
  EXPECT_EQ(Waiting(), (std::vector<int>{2999}));
  // Rows that left the window unfetched come back with it; rows taken before do not.
  top_.Select(0);
  EXPECT_EQ(Waiting(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
  // Clearing the list (N3) leaves the queue; a new list starts a new window.
  top_.Clear();
  EXPECT_EQ(Waiting().size(), 7u);
  Fill(4);
  EXPECT_EQ(Waiting(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PrefetchWindowTest, StoredSeriesAndVisitedRowsAreSkippedAndTheSpanIsASetting) {
  stored_ = {Page(2), Page(3)};
  visited_.Add(Page(4));
  fill_.SetPrefetchWindow(5);
  fill_.BeginList();
  for (int i = 0; i < 9; ++i) {
    fill_.AddRow({.Url = Page(i), .Url2 = i == 5 ? "<next>" : "", .FileName = "t"});
  }
  // While the list fills, no row is selected and nothing is queued.
  EXPECT_TRUE(Waiting().empty());
  fill_.EndList();
  EXPECT_EQ(Waiting(), (std::vector<int>{1}));
  fill_.SetPrefetchWindow(0);  // at least one row
  top_.Select(5);
  EXPECT_EQ(Waiting(), (std::vector<int>{6}));
  // A row appended below the selection inside the window is queued at once.
  fill_.SetPrefetchWindow(5);
  fill_.AddRow({.Url = Page(9), .FileName = "t"});
  EXPECT_EQ(Waiting(), (std::vector<int>{6, 9}));
}

}  // namespace
}  // namespace vorlane
