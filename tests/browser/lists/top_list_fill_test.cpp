/*
 * Checks how filling the Top list keeps the list model, the command states and the prefetch queue
 * in step. A fill runs through BeginList, which stops old work and empties the list, then AddRow
 * for each row, then EndList, which selects the first row. The fixture hands its own model, queue,
 * visited addresses, flags and command table to the fill, so the tests act on the fill or the
 * selection and read the results from those shared objects. The prefetch queue also has a test of
 * its own at the end.
 */
#include "browser/lists/top_list_fill.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "platform/fake/manual_ui_thread.h"

namespace vorlane {
namespace {

class TopListFillTest : public ::testing::Test {
 protected:
  TopListFillTest()
      : top_(TopListColumns()),
        commands_(VorlaneCommands()),
        fill_({top_, queue_, visited_, flags_, commands_, ui_, list_work_}) {}

  void Fill(int rows) {
    fill_.BeginList();
    for (int i = 0; i < rows; ++i) {
      fill_.AddRow({.Url = "http://h/" + std::to_string(i), .FileName = "t"});
    }
    fill_.EndList();
  }

  // Gives one digit per command in the order of the arguments, so a failed comparison shows by
  // position which command is wrong.
  std::string States(std::initializer_list<std::string_view> names) const {
    std::string out;
    for (std::string_view name : names) out += commands_.Enabled(name) ? '1' : '0';
    return out;
  }

  ListModel top_;
  PrefetchQueue queue_;
  VisitedUrls visited_;
  KeepGoingFlags flags_;
  CommandTable commands_;
  platform::ManualUiThread ui_;
  platform::BackgroundTasks list_work_;
  // Declared last because it is built from the members above and must be destroyed before them.
  TopListFill fill_;
};

TEST_F(TopListFillTest, MoveCommandsFollowSizeAndSelection) {
  struct Case {
    int rows;
    std::optional<std::size_t> selected;
    // Action18 Action19 Action17 Action20 | Button1-4 LsButton SpeedButton3
    const char* moves;
    const char* buttons;
  };
  // The moves are back, forward, back 30 and forward 30, and each needs its target row to exist.
  // With 30 rows and row 0 selected, row 30 is missing, so the long move is off; with 31 rows it
  // is on. With 61 rows, row 30 can go to 0 or 60, while row 29 can go to 59 but not to -1.
  // Without a selection no move is possible, but the buttons need only a non-empty list.
  const Case cases[] = {
      {0, std::nullopt, "0000", "000000"},
      {1, 0, "0000", "111111"},
      {2, 0, "0100", "111111"},
      {2, 1, "1000", "111111"},
      {30, 0, "0100", "111111"},
      {31, 0, "0101", "111111"},
      {31, 30, "1010", "111111"},
      {61, 30, "1111", "111111"},
      {61, 29, "1101", "111111"},
      {5, std::nullopt, "0000", "111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, selected "
                                    << (c.selected ? std::to_string(*c.selected) : "none"));
    Fill(c.rows);
    // Replaces the selection of row 0 that EndList made, including with none.
    top_.Select(c.selected);
    fill_.UpdateListCommands();
    EXPECT_EQ(States({cmd::kListBack, cmd::kListForward, cmd::kListBack30, cmd::kListForward30}),
              c.moves);
    EXPECT_EQ(States({cmd::kFolderUp, cmd::kFolderDown, cmd::kPreviousHeading, cmd::kNextHeading,
                      cmd::kQuickSave, cmd::kSlideShow}),
              c.buttons);
    EXPECT_EQ(commands_.Enabled(cmd::kProbePages), c.rows > 0);  // the first Ex cell holds "-"
  }
  EXPECT_GT(ui_.paused_ms(), 0);  // each update pauses 2 ms for pending events
}

TEST_F(TopListFillTest, PopupItemsFollowSizeAndTheSelectedRow) {
  // Names the digits of the strings below in order; the cast only keeps the unused variable from
  // raising a warning.
  const char* items = "Action2 WEB1 zarn2 N3 | N1 N2 N4";
  (void)items;
  // The first four digits depend on the list having rows, the last three on the selected row.
  // Adding and removing a heading exclude each other, and deleting works for either kind of row.
  auto popup = [&] {
    return States({cmd::kSaveTopList, cmd::kTopToWebPage, cmd::kTopToCrawler, cmd::kClearTopList,
                   cmd::kAddHeading, cmd::kRemoveHeading, cmd::kDeleteTopRow});
  };
  EXPECT_EQ(popup(), "0000000");
  fill_.BeginList();
  fill_.AddRow({.Url = "a", .FileName = "plain"});
  EXPECT_EQ(popup(), "1111000");  // no row selected yet
  fill_.AddRow({.Url = "b", .FileName = "++*heading"});
  fill_.AddRow({.Url = "c", .FileName = "mid ++* mark"});
  fill_.EndList();
  EXPECT_EQ(popup(), "1111101");  // first row selected: a plain row
  top_.Select(1);
  EXPECT_EQ(popup(), "1111011");
  top_.Select(2);  // "++*" not at the start: not a heading for the commands
  EXPECT_EQ(popup(), "1111101");
  top_.Select(std::nullopt);
  EXPECT_EQ(popup(), "1111000");
  top_.Select(0);
  fill_.BeginList();
  // BeginList has emptied the list, yet the first four items stay on until the menu is updated or
  // a row comes in.
  EXPECT_EQ(popup(), "1111000");  // the selection went with the rows
  fill_.UpdateTopListMenu();
  EXPECT_EQ(popup(), "0000000");
}

TEST_F(TopListFillTest, RowsGetIdsFromTheRowCountAndEmptyMarks) {
  fill_.BeginList();
  // The given ID 77 is ignored: the row count, 0, becomes the ID. Empty texts are stored as "-",
  // while the size stays "0".
  fill_.AddRow({.ID = 77});
  fill_.AddRow(
      {.Url = "u", .Url2 = "v", .Ex = "html", .Date = "2024/01/02", .Size = 12, .FileName = "t"});
  EXPECT_EQ(top_.Row(0), (std::vector<std::string>{"0", "-", "-", "-", "-", "0", "-"}));
  EXPECT_EQ(top_.Row(1),
            (std::vector<std::string>{"1", "u", "v", "html", "2024/01/02", "12", "t"}));
  // This makes five rows with IDs 0 to 4. Removing row 2 leaves four, so the next row gets ID 4 as
  // well.
  for (int i = 2; i < 5; ++i) fill_.AddRow({.Url = "x"});
  top_.RemoveRow(2);
  fill_.AddRow({.Url = "x"});
  EXPECT_EQ(top_.Cell(4, kTopId), "4");  // IDs repeat after a deletion
  EXPECT_EQ(top_.RowCount(), 5u);        // duplicates are kept
  fill_.BeginList();
  fill_.AddRow({});
  EXPECT_EQ(top_.Cell(0, kTopId), "0");
}

TEST_F(TopListFillTest, PrefetchQueueingRules) {
  visited_.Add("http://seen/");
  fill_.BeginList();
  fill_.AddRow({.FileName = "the row the list selects"});
  fill_.AddRow({.Url = "HTTP://A/"});
  fill_.AddRow({.Url = "HTTP://A/"});
  fill_.AddRow({.Url = "hTtPs://b/", .Url2 = "<next>"});
  fill_.AddRow({.Url = "http://seen/"});
  fill_.AddRow({.Url = "/local/file.html"});
  fill_.AddRow({.Url = "https://c/"});
  fill_.EndList();
  EXPECT_EQ(queue_.TryPop(), "HTTP://A/");
  EXPECT_EQ(queue_.TryPop(), "https://c/");
  EXPECT_EQ(queue_.TryPop(), std::nullopt);
  EXPECT_EQ(top_.RowCount(), 7u);
}

TEST_F(TopListFillTest, StartStopsRunningWorkAndClearsFlagsAndQueue) {
  flags_ = {true, true, true};
  fill_.AddRow({.Url = "http://q/"});
  // A probe and a local walk that run until they are told to stop.
  auto until_stopped = [](const platform::StopToken& stop) {
    // The wait returns false only once a stop is requested, so these tasks never end by themselves
    // and BeginList has to stop them before joining.
    while (stop.WaitUnlessStopped(std::chrono::milliseconds(50))) {
    }
  };
  list_work_.Start("Hpchk", until_stopped);
  list_work_.Start("TSearch1", until_stopped);
  fill_.BeginList();
  EXPECT_FALSE(flags_.HistoryGoing || flags_.ListLoadGoing || flags_.FavouritesGoing);
  EXPECT_EQ(list_work_.Size(), 0u);  // both stopped and joined
  EXPECT_TRUE(top_.Empty());
  EXPECT_EQ(queue_.Size(), 0u);
}

TEST_F(TopListFillTest, HeadingCommandsMarkAndUnmarkTheSelectedRow) {
  struct Case {
    const char* before;
    bool add;  // N1 when true, N2 otherwise
    const char* after;
  };
  // Adding puts "++*" in front unless the title already holds it at some place. Removing takes out
  // each mark, so "++*a++*b" becomes "ab".
  const Case cases[] = {
      {"title", true, "++*title"}, {"++*Next", true, "++*Next"},       {"a ++* b", true, "a ++* b"},
      {"++*a++*b", false, "ab"},   {"++*D+folder", false, "D+folder"}, {"plain", false, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    fill_.BeginList();
    fill_.AddRow({.Url = "u", .FileName = c.before});
    fill_.EndList();
    // Read before the call because the commands swap the two states whatever the title was: for
    // "plain" the text stays, yet adding ends disabled and removing enabled.
    const bool n1 = commands_.Enabled(cmd::kAddHeading);
    const bool n2 = commands_.Enabled(cmd::kRemoveHeading);
    // Called directly and not through the command table, so a command that is disabled for the row
    // is exercised too.
    c.add ? fill_.AddHeading() : fill_.RemoveHeading();
    EXPECT_EQ(top_.Cell(0, kTopFileName), c.after);
    EXPECT_EQ(commands_.Enabled(cmd::kAddHeading), n2);  // the enabled states swap
    EXPECT_EQ(commands_.Enabled(cmd::kRemoveHeading), n1);
  }
}

TEST(PrefetchQueueTest, DeduplicatesWhileWaitingAndRefusesAfterClose) {
  PrefetchQueue queue;
  EXPECT_TRUE(queue.PushIfAbsent("a"));
  EXPECT_FALSE(queue.PushIfAbsent("a"));
  EXPECT_TRUE(queue.PushIfAbsent("b"));
  EXPECT_TRUE(queue.Contains("a"));
  EXPECT_EQ(queue.TryPop(), "a");
  EXPECT_FALSE(queue.Contains("a"));
  EXPECT_TRUE(queue.PushIfAbsent("a"));  // taken by a prefetch thread: may wait again
  EXPECT_EQ(queue.Size(), 2u);
  queue.Close();
  EXPECT_FALSE(queue.PushIfAbsent("c"));
  // "b" and "a" were still waiting, but a closed queue hands out nothing more.
  EXPECT_EQ(queue.TryPop(), std::nullopt);
}

}  // namespace
}  // namespace vorlane
