/*
 * Drives list navigation, the slide show and list sorting with fake pages, host, clock and UI
 * thread. TopListFill fills the Top list and refreshes the commands; ListNavigation changes the
 * selection and passes the row's address to the page navigator or a folder to the host, and the
 * fakes record both. SlideShow steps forward through the same command table, driven by the fake
 * clock. Several tests let UI events run in the middle of a move, to show that a vanished row is
 * not read.
 */
#include "browser/lists/navigation/list_navigation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "browser/lists/keep_going_flags.h"
#include "browser/lists/navigation/list_sort.h"
#include "browser/lists/navigation/slide_show.h"
#include "browser/lists/prefetch_queue.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/visited_urls.h"
#include "common/sj.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/manual_ui_thread.h"

namespace vorlane {
namespace {

// Stands in for the browser pages: it loads nothing and keeps the addresses in the order they were
// opened.
class RecordingPages : public PageNavigator {
 public:
  void UrlNav(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// Plays both the window around the lists and the observer of list walks. Tests set its public
// fields as input, such as ctrl and the widths, and read the recorded calls from the others.
class FakeNavHost : public ListNavigationHost, public ListWalkObserver {
 public:
  void ScrollIntoView(ListId list, std::size_t row) override { scrolled.push_back({list, row}); }
  bool CtrlHeld() const override { return ctrl; }
  int PaneWidth() const override { return pane_width; }
  int TopColumnWidth(int column) const override { return top_widths[column]; }
  // Keeps the applied widths, because the next step of the pane cycle is chosen from what
  // PaneWidth and TopColumnWidth then report.
  void ApplyLayout(const ListLayout& layout) override {
    pane_width = layout.pane_width;
    top_widths = layout.top;
    ++layouts;
  }
  void SetPaneWidth(int width) override { pane_width = width; }
  // Only records the folder and adds no rows, so after a listing the Top list is as the navigation
  // left it.
  void FolderToList(const std::string& folder) override { listed.push_back(folder); }
  void FavouriteOpened(const std::string& name) override { visits.push_back(name); }
  std::string Today() const override { return "2026/12/22"; }

  struct Scrolled {
    ListId list;
    std::size_t row;
    bool operator==(const Scrolled&) const = default;
  };
  std::vector<Scrolled> scrolled;
  bool ctrl = false;
  int pane_width = 185;
  std::array<int, 7> top_widths = CompactLayout().top;
  int layouts = 0;
  std::vector<std::string> listed;
  std::vector<std::string> visits;
};

class ListNavigationTest : public ::testing::Test {
 protected:
  ListNavigationTest()
      : top(TopListColumns()),
        mid(MidListColumns()),
        btm(BtmListColumns()),
        commands(VorlaneCommands()),
        fill({top, queue, visited, flags, commands, ui, list_work}),
        nav({top, mid, btm, fill, commands, pages, url_box, host, ui}),
        slides(commands, clock, ui) {
    // Binds the commands to nav, so a command executed through the table acts on this object and
    // not on another ListNavigation that a test creates.
    nav.AttachCommands();
    nav.Subscribe(host);
  }

  // n rows "u<i>"; odd rows have a second URL "v<i>"; the given rows are headings.
  void FillTop(int n, std::vector<int> headings = {}, std::string odd_url2 = "v") {
    fill.BeginList();
    for (int i = 0; i < n; ++i) {
      TopRow r;
      r.Url = "u" + std::to_string(i);
      // Even rows have no second URL; the list shows the empty value as "-", and opening by second
      // URL then falls back to Url.
      r.Url2 = (i % 2 == 1) ? odd_url2 + std::to_string(i) : "";
      r.FileName = std::find(headings.begin(), headings.end(), i) != headings.end()
                       ? "++*H" + std::to_string(i)
                       : "t" + std::to_string(i);
      fill.AddRow(r);
    }
    fill.EndList();
  }
  // Selecting on the model alone is followed by a command refresh, since the move commands depend
  // on which rows exist around the selection.
  void Select(std::size_t row) {
    top.Select(row);
    fill.UpdateListCommands();
  }
  // No selection reads as 999, a row none of these tests has, so a comparison fails plainly
  // instead of reading an empty optional.
  std::size_t Selected() const { return top.Selected().value_or(999); }

  ListModel top, mid, btm;
  PrefetchQueue queue;
  VisitedUrls visited;
  KeepGoingFlags flags;
  CommandTable commands;
  platform::ManualUiThread ui;
  platform::BackgroundTasks list_work;
  platform::FakeClock clock;
  RecordingPages pages;
  HistoryBoxModel url_box;
  FakeNavHost host;
  // These three come last because they are built from the members above: they must be constructed
  // after them and destroyed before them.
  TopListFill fill;
  ListNavigation nav;
  SlideShow slides;
};

// The four moves through the commands (which are enabled only when the target exists), with
// the Ctrl key and CheckBox5 choosing the second URL.
TEST_F(ListNavigationTest, MovesAsATable) {
  struct Case {
    int rows;
    std::size_t from;
    std::string_view command;
    bool ctrl;
    bool check_box5;
    std::size_t to;
    const char* opens;  // nullptr: nothing opened
  };
  // A move needs its exact target. From row 0, 30 forward is row 30, which exists among 31 rows
  // but not among 30, where the last is 29; from row 29, 30 back would be -1. Such moves are not
  // shortened to the nearest row: nothing changes and nothing opens.
  const Case cases[] = {
      {31, 0, cmd::kListForward30, false, false, 30, "u30"},
      {30, 0, cmd::kListForward30, false, false, 0, nullptr},
      {31, 30, cmd::kListBack30, false, false, 0, "u0"},
      {31, 29, cmd::kListBack30, false, false, 29, nullptr},
      {5, 2, cmd::kListForward, false, false, 3, "u3"},
      {5, 2, cmd::kListForward, true, false, 3, "v3"},
      {5, 1, cmd::kListForward, false, true, 2, "u2"},  // Url2 "-": its Url
      {5, 2, cmd::kListForward, false, true, 3, "v3"},
      {5, 3, cmd::kListBack, true, false, 2, "u2"},
      {5, 4, cmd::kListForward, false, false, 4, nullptr},
      {1, 0, cmd::kListBack, false, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    FillTop(c.rows);
    Select(c.from);
    // Both ways of asking for the second URL are set for every case, so neither carries over from
    // the one before.
    host.ctrl = c.ctrl;
    nav.SetOpensSecondUrl(c.check_box5);
    pages.opened.clear();
    commands.Execute(c.command);
    EXPECT_EQ(Selected(), c.to) << c.command << " from " << c.from << " of " << c.rows;
    if (c.opens) {
      EXPECT_EQ(pages.opened, std::vector<std::string>{c.opens}) << c.command;
    } else {
      EXPECT_TRUE(pages.opened.empty()) << c.command;
    }
  }
}

// Commands that let pending UI events run while the list is cleared ("リストをクリア" from a
// menu) or the window closes: nothing may be read from a row that has gone. A command that
// only pauses (the command update's 2 ms) lets no event run and opens its row.
TEST_F(ListNavigationTest, AListClearedOrAWindowClosedMeanwhileOpensNothing) {
  struct Case {
    const char* what;
    int rows;
    std::size_t from;
    std::function<void(ListNavigation&)> act;
    bool close_window;  // the navigation itself is destroyed instead of the list cleared
    const char* opens = nullptr;
  };
  // The cases that close the window call the object they are given, since it is the one destroyed.
  // Those that use a command reach nav through the table and ignore the argument.
  const Case cases[] = {
      {"30 rows forward", 31, 0, [this](ListNavigation&) { commands.Execute(cmd::kListForward30); },
       false},
      {"30 rows back", 31, 30, [this](ListNavigation&) { commands.Execute(cmd::kListBack30); },
       false},
      {"30 rows forward, window closed", 31, 0, [](ListNavigation& n) { n.Move(30); }, true},
      {"one row forward", 5, 2, [this](ListNavigation&) { commands.Execute(cmd::kListForward); },
       false, "u3"},
      {"click", 5, 0, [](ListNavigation& n) { n.TopClick(3); }, false},
      {"click, window closed", 5, 0, [](ListNavigation& n) { n.TopClick(3); }, true},
      {"double click", 5, 0, [](ListNavigation& n) { n.TopDoubleClick(3); }, false, "v3"},
      {"heading below", 5, 0, [](ListNavigation& n) { n.NextHeading(); }, false},
      {"heading below, window closed", 5, 0, [](ListNavigation& n) { n.NextHeading(); }, true},
      {"slide show tick", 5, 0, [this](ListNavigation&) { slides.Tick(); }, false},
  };
  for (const Case& c : cases) {
    // Refilled each time, because the previous case may have emptied the list. Row 4 is the
    // heading that the heading cases jump to.
    FillTop(c.rows, {4});
    Select(c.from);
    pages.opened.clear();
    // On the heap, so that the interruption can destroy it while one of its own methods is still
    // running.
    auto own = std::make_unique<ListNavigation>(
        ListNavigation::Parts{top, mid, btm, fill, commands, pages, url_box, host, ui});
    ListNavigation& navigation = *own;
    auto interrupt = [&] {
      if (c.close_window) {
        own.reset();
      } else {
        // The commands are refreshed along with the clearing, as they would otherwise still
        // reflect the rows that are gone.
        top.Clear();
        fill.UpdateListCommands();
      }
    };
    ui.SetOnProcessEvents(interrupt);
    c.act(c.close_window ? navigation : nav);
    // The callback refers to variables of this loop pass, so it must be removed before they go out
    // of scope.
    ui.SetOnProcessEvents({});
    if (c.opens) {
      EXPECT_EQ(pages.opened, std::vector<std::string>{c.opens}) << c.what;
      // A full list shows that the interruption never ran, so this action let no event in before
      // opening its row.
      EXPECT_EQ(top.RowCount(), static_cast<std::size_t>(c.rows)) << c.what;
    } else {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // vector.
      EXPECT_TRUE(pages.opened.empty()) << c.what << ": " << pages.opened.front();
    }
  }
}

TEST_F(ListNavigationTest, SecondUrlSkipsMarkers) {
  for (const char* marker : {"<fv>", "<next>", "<Rss>"}) {
    // Row 1 gets the marker with its number attached, such as "<fv>1". Only a cell that equals a
    // marker exactly is skipped; this one still counts as an address.
    FillTop(3, {}, marker);
    EXPECT_EQ(nav.SecondUrl(1), std::string(marker) + "1") << "a marker followed by text";
    top.SetCell(1, kTopUrl2, marker);
    EXPECT_EQ(nav.SecondUrl(1), "u1") << marker;
  }
}

TEST_F(ListNavigationTest, HeadingJumps) {
  FillTop(7, {1, 4});
  // Row 5 lies below the last heading. If the mark counted anywhere in a name, the third jump
  // would land here instead of staying on row 4.
  top.SetCell(5, kTopFileName, "x++*y");  // painted as a heading, not one for jumps
  nav.NextHeading();
  EXPECT_EQ(Selected(), 1u);
  nav.NextHeading();
  EXPECT_EQ(Selected(), 4u);
  pages.opened.clear();
  nav.NextHeading();  // no heading below the last one
  EXPECT_EQ(Selected(), 4u);
  EXPECT_TRUE(pages.opened.empty());
  nav.PreviousHeading();
  EXPECT_EQ(Selected(), 1u);
  EXPECT_EQ(pages.opened, std::vector<std::string>{"u1"});
  // Row 1 has a row above it, so a jump must leave the back command enabled, just as a single step
  // would.
  EXPECT_TRUE(commands.Enabled(cmd::kListBack));
}

TEST_F(ListNavigationTest, ClicksOpenUrlOrSecondUrlAndCountFavouriteVisits) {
  FillTop(4);
  nav.TopClick(3);
  EXPECT_EQ(Selected(), 3u);
  nav.TopDoubleClick(3);
  EXPECT_EQ(pages.opened, (std::vector<std::string>{"u3", "v3"}));

  // This marker makes the row a favourite. Clicking it counts a visit: the size cell goes from "9"
  // to "10" as a number, the date becomes the host's today, and the observer is told the row's
  // name.
  top.SetCell(2, kTopUrl2, "<fv>");
  top.SetCell(2, kTopSize, "9");
  nav.TopClick(2);
  EXPECT_EQ(top.Cell(2, kTopSize), "10");
  EXPECT_EQ(top.Cell(2, kTopDate), "2026/12/22");
  EXPECT_EQ(host.visits, std::vector<std::string>{"t2"});

  // Toggling opens the selected row again at once, by its second URL when switched on and by its
  // Url when switched off.
  nav.SecondUrlToggled(true);
  EXPECT_EQ(pages.opened.back(), "u2");  // Url2 is "<fv>"
  nav.TopClick(1);
  nav.SecondUrlToggled(true);
  EXPECT_EQ(pages.opened.back(), "v1");
  nav.SecondUrlToggled(false);
  EXPECT_EQ(pages.opened.back(), "u1");
}

// A row listed without an address holds the empty mark "-" in its Url: every way of opening
// a row selects it but opens nothing, since "-" would reach the engine as a host name.
TEST_F(ListNavigationTest, RowsWithoutAnAddressOpenNothing) {
  const struct {
    const char* name;
    std::function<void()> open;
    std::size_t selected;
  } cases[] = {
      {"next row", [&] { commands.Execute(cmd::kListForward); }, 1},
      {"next row by its second URL",
       [&] {
         nav.SetOpensSecondUrl(true);
         commands.Execute(cmd::kListForward);
       },
       1},
      {"click", [&] { nav.TopClick(2); }, 2},
      {"double-click", [&] { nav.TopDoubleClick(2); }, 2},
      {"CheckBox5", [&] { nav.SecondUrlToggled(true); }, 0},
      {"next heading", [&] { nav.NextHeading(); }, 2},
      {"wheel", [&] { nav.TopWheel(true); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding the list puts the selection back on row 0, the start that the expected rows are
    // counted from.
    fill.BeginList();
    fill.AddRow({.FileName = "t0"});
    fill.AddRow({.Url2 = "<fv>"});
    fill.AddRow({.FileName = "++*H2"});
    fill.EndList();
    // Guards the premise: if the missing address were stored as something other than "-", the
    // checks below would not test the mark.
    ASSERT_EQ(top.Cell(1, kTopUrl), "-");
    // Two of the cases switch this on, and it would otherwise stay on for those after them.
    nav.SetOpensSecondUrl(false);
    pages.opened.clear();
    c.open();
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(pages.opened, std::vector<std::string>{});
  }
  mid.Append({"0", "-", "t"});
  nav.MidClick(0);
  EXPECT_TRUE(pages.opened.empty());
}

TEST_F(ListNavigationTest, WheelRulesWithTheScrollFiveAhead) {
  FillTop(20);
  Select(6);
  host.scrolled.clear();
  nav.TopWheel(true);
  EXPECT_EQ(Selected(), 7u);
  // The scroll runs five rows ahead of the new selection in the direction of travel: 7 + 5 = 12
  // going down, and 6 - 5 = 1 coming back up.
  EXPECT_EQ(host.scrolled.back(), (FakeNavHost::Scrolled{ListId::kTop, 12}));
  nav.TopWheel(false);
  EXPECT_EQ(Selected(), 6u);
  EXPECT_EQ(host.scrolled.back(), (FakeNavHost::Scrolled{ListId::kTop, 1}));
  Select(16);
  host.scrolled.clear();
  nav.TopWheel(true);  // 16 + 6 is past the end: no look-ahead scroll
  // Only the newly selected row itself is scrolled to, since row 22 does not exist in a list of
  // 20.
  EXPECT_EQ(host.scrolled, (std::vector<FakeNavHost::Scrolled>{{ListId::kTop, 17}}));

  for (int i = 0; i < 3; ++i) mid.Append({std::to_string(i), "m" + std::to_string(i), "t"});
  mid.Select(2);
  pages.opened.clear();
  nav.MidWheel(true);  // at the last row
  EXPECT_TRUE(pages.opened.empty());
  nav.MidWheel(false);
  EXPECT_EQ(mid.Selected(), 1u);
  EXPECT_EQ(pages.opened, std::vector<std::string>{"m1"});

  // Btm rows hold a type before the address, so the wheel and the click must read the third cell
  // here and the second in a Mid row.
  btm.Append({"0", "html", "b0", "a"});
  btm.Append({"1", "html", "b1", "b"});
  btm.Select(0);
  nav.BtmWheel(true);
  EXPECT_EQ(pages.opened.back(), "b1");
  nav.BtmClick(0);
  EXPECT_EQ(pages.opened.back(), "b0");
  nav.MidClick(0);
  EXPECT_EQ(pages.opened.back(), "m0");
}

TEST_F(ListNavigationTest, UpAndDownALevel) {
  // Going up cuts the last part of the address and writes the result back to the box, so the
  // second call starts from the shortened one.
  url_box.SetText("http://a/b/c.html");
  nav.LevelUp();
  EXPECT_EQ(url_box.Text(), "http://a/b/");
  nav.LevelUp();
  EXPECT_EQ(pages.opened, (std::vector<std::string>{"http://a/b/", "http://a/"}));
  EXPECT_TRUE(host.listed.empty());

  // A local list shown once: UP relists the parent even while the Top list holds web rows.
  nav.SetCurrentLocalFolder("/home/u/docs/");
  FillTop(3);
  // With no address in the box, the remembered local folder decides where up leads.
  url_box.SetText("");
  nav.LevelUp();
  EXPECT_EQ(host.listed, std::vector<std::string>{"/home/u/"});
  EXPECT_EQ(nav.CurrentLocalFolder(), "/home/u/");
  // The web rows are dropped when the parent is listed, and the fake host adds none in their
  // place.
  EXPECT_TRUE(top.Empty());
  nav.SetCurrentLocalFolder("/");
  nav.LevelUp();  // the root has no parent
  EXPECT_EQ(host.listed.size(), 1u);

  nav.SetCurrentLocalFolder("/home/u/");
  // A folder row is entered itself, while a file row leads to the folder that holds it: a.txt in
  // docs lists docs.
  TopRow folder{0, "/home/u/docs/sub/", "", "", "", 0, "++*D+sub"};
  TopRow file{0, "/home/u/docs/a.txt", "", "", "", 0, "a.txt"};
  fill.AddRow(folder);
  fill.AddRow(file);
  top.Select(0);
  nav.LevelDown();
  EXPECT_EQ(host.listed.back(), "/home/u/docs/sub/");
  // The listing just made emptied the Top list, so this row becomes row 0.
  fill.AddRow(file);
  top.Select(0);
  nav.LevelDown();
  EXPECT_EQ(host.listed.back(), "/home/u/docs/");

  fill.AddRow({0, "http://a/b/c.html", "", "", "", 0, "web"});
  top.Select(0);
  const std::size_t listed = host.listed.size();
  nav.LevelDown();  // a web row names no local folder
  EXPECT_EQ(host.listed.size(), listed);
}

TEST_F(ListNavigationTest, SlideShowOpensRowsOneSecondApartAndStaysAtTheEnd) {
  FillTop(3);
  slides.SetIntervalSeconds(1);
  slides.SetRunning(true);
  EXPECT_FALSE(commands.Enabled(cmd::kEditMode));
  // The first row is not opened at the start. The first tick comes after a full interval: nothing
  // at 999 ms, row 1 at 1000 ms.
  clock.Advance(999);
  EXPECT_TRUE(pages.opened.empty());
  clock.Advance(1);
  EXPECT_EQ(pages.opened, std::vector<std::string>{"u1"});
  clock.Advance(1000);
  EXPECT_EQ(pages.opened, (std::vector<std::string>{"u1", "u2"}));
  // Further intervals pass at the last row without reopening it or starting over, and the show
  // keeps running until it is switched off.
  clock.Advance(5000);
  EXPECT_EQ(pages.opened.size(), 2u);
  EXPECT_EQ(Selected(), 2u);
  EXPECT_TRUE(slides.Running());
  slides.SetRunning(false);
  EXPECT_FALSE(slides.Running());
  EXPECT_TRUE(commands.Enabled(cmd::kEditMode));
}

TEST_F(ListNavigationTest, ListPaneCycle) {
  nav.CycleListPane();  // compact -> hidden
  EXPECT_EQ(host.pane_width, 1);
  nav.CycleListPane();  // hidden -> full
  EXPECT_EQ(host.pane_width, 400);
  EXPECT_EQ(host.top_widths, FullLayout().top);
  nav.CycleListPane();  // full -> compact
  EXPECT_EQ(host.pane_width, 185);
  // The pane is as wide as in the full layout, so only the column widths tell the two apart: full
  // goes on to compact, feed to hidden.
  host.top_widths = FeedLayout().top;
  host.pane_width = 400;
  nav.CycleListPane();  // feed -> hidden
  EXPECT_EQ(host.pane_width, 1);
}

// One sorter serves both lists and keeps one direction flag per column number. The first click on
// a column sorts ascending, and each completed sort flips the flag for the next click, whichever
// list it is on.
TEST(ListSortTest, SharedDirectionsNumericColumnsAndBadNumbers) {
  ListModel top(TopListColumns());
  ListModel mid(MidListColumns());
  ListSorter sorter;
  auto row = [](std::string id, std::string url2, std::string date, std::string size,
                std::string name) {
    return std::vector<std::string>{id, "u", url2, "-", date, size, name};
  };
  top.Append(row("0", "p", "2026/01/02", "9", "b"));
  top.Append(row("1", "r", "2026/01/10", "10", "A"));
  top.Append(row("2", "q", "2025/12/31", "100", "a"));
  top.Select(1);

  // Sizes compare as numbers; as text the order would be 10, 100, 9.
  sorter.ColumnClick(top, kTopSize, true);
  EXPECT_EQ(top.Cell(0, kTopSize), "9");
  EXPECT_EQ(top.Cell(1, kTopSize), "10");
  EXPECT_EQ(top.Cell(2, kTopSize), "100");
  EXPECT_EQ(top.Selected(), 1u);  // the selected row moved with its content

  sorter.ColumnClick(top, kTopDate, true);
  EXPECT_EQ(top.Cell(0, kTopDate), "2025/12/31");

  // Letter case does not decide the order: by character code "A" would come before "a", but here
  // "a" stays first, as the date sort had left it.
  sorter.ColumnClick(top, kTopFileName, true);
  EXPECT_EQ(top.Cell(0, kTopFileName), "a");
  EXPECT_EQ(top.Cell(1, kTopFileName), "A");

  // Sorting the Mid list by column 2 flips the flag the Top list uses next.
  mid.Append({"0", "m", "z"});
  sorter.ColumnClick(mid, 2, false);
  sorter.ColumnClick(top, kTopUrl2, true);
  EXPECT_EQ(top.Cell(0, kTopUrl2), "r");
  EXPECT_EQ(top.Cell(2, kTopUrl2), "p");
  EXPECT_FALSE(sorter.SortDescending()[2]);
  sorter.ColumnClick(mid, 2, false);
  EXPECT_TRUE(sorter.SortDescending()[2]);

  sorter.ColumnClick(top, kTopId, true);
  EXPECT_EQ(top.Cell(0, kTopId), "0");
  sorter.ColumnClick(top, kTopId, true);  // descending now
  EXPECT_EQ(top.Cell(0, kTopId), "2");

  // A size that is no number stops the sort: the row keeps its place, and the direction is not
  // flipped for a sort that did not happen.
  top.SetCell(0, kTopSize, "many");
  const bool before = sorter.SortDescending()[kTopSize];
  sorter.ColumnClick(top, kTopSize, true);
  EXPECT_EQ(top.Cell(0, kTopSize), "many");
  EXPECT_EQ(sorter.SortDescending()[kTopSize], before);
}

}  // namespace
}  // namespace vorlane
