/*
 * Turns clicks, wheel turns and list commands into a selected row and an opened address. The usual
 * path is to check the row, select it and scroll it into view, refresh the list commands, then
 * open the row's first or second address. Folder moves empty the Top list and tell the observers
 * which folder to list; they supply the rows. Pending UI events run inside some of these steps and
 * may change the lists or destroy the object, so a row index is checked again before it is used.
 */
#include "browser/lists/navigation/list_navigation.h"

#include <algorithm>
#include <charconv>

#include "browser/core/command_ids.h"
#include "browser/lists/top_row.h"
#include "common/cp932_text.h"

namespace vorlane {

namespace {

constexpr char kSeparator = '/';  // the native path separator
constexpr std::size_t kUpUrlKeep = 1000;

// The text up to and including its last `sep` after its final character is dropped: a page
// address gives its folder, a folder its parent.
std::string ParentOf(const std::string& text, char sep) {
  // For example "/a/b/" gives "/a/", "/a/b.txt" also gives "/a/", and "/" gives an empty string,
  // which callers read as having no parent.
  if (text.empty()) return {};
  std::string cut = text.substr(0, text.size() - 1);
  const std::size_t at = cut.rfind(sep);
  return at == std::string::npos ? std::string() : cut.substr(0, at + 1);
}

}  // namespace

ListNavigation::ListNavigation(Parts parts) : p_(parts) {}

void ListNavigation::AttachCommands() {
  p_.commands.SetHandler(cmd::kListBack30, [this] { Move(-30); });
  p_.commands.SetHandler(cmd::kListBack, [this] { Move(-1); });
  p_.commands.SetHandler(cmd::kListForward, [this] { Move(1); });
  p_.commands.SetHandler(cmd::kListForward30, [this] { Move(30); });
  p_.commands.SetHandler(cmd::kFolderUp, [this] { LevelUp(); });
  p_.commands.SetHandler(cmd::kFolderDown, [this] { LevelDown(); });
  p_.commands.SetHandler(cmd::kPreviousHeading, [this] { PreviousHeading(); });
  p_.commands.SetHandler(cmd::kNextHeading, [this] { NextHeading(); });
  p_.commands.SetHandler(cmd::kToggleLists, [this] { CycleListPane(); });
}

std::string ListNavigation::SecondUrl(std::size_t row) const {
  const std::string& url2 = p_.top.Cell(row, kTopUrl2);
  if (url2.empty() || url2 == kEmptyMark || url2 == kFavouriteMark || url2 == kSeriesMark ||
      url2 == kRssMark) {
    return p_.top.Cell(row, kTopUrl);
  }
  return url2;
}

bool ListNavigation::LetEventsRun() {
  // The watch is taken before the events run, because afterwards this object may be gone and its
  // members must not be touched.
  const common::LivenessWatch alive = liveness_.Watch();
  p_.ui.ProcessEvents();
  return alive.Alive();
}

void ListNavigation::OpenRowUrl(const std::string& url) {
  // A row without an address shows the empty mark "-", which the engine would take for a host.
  if (url == kEmptyMark) return;
  p_.pages.UrlNav(url);
}

void ListNavigation::SelectAndShow(ListId id, ListModel& list, std::size_t row) {
  list.Select(row);
  p_.host.ScrollIntoView(id, row);
}

void ListNavigation::Move(int k) {
  const std::optional<std::size_t> s = p_.top.Selected();
  if (!s) return;
  // The target is computed signed so that a step above the first row shows as negative. A step
  // that leaves the list is dropped, not clamped: from row 15 of 40 rows, +30 gives 45 and nothing
  // moves.
  const long t = static_cast<long>(*s) + k;
  if (t < 0 || t >= static_cast<long>(p_.top.RowCount())) return;
  const auto row = static_cast<std::size_t>(t);
  SelectAndShow(ListId::kTop, p_.top, row);
  p_.fill.UpdateListCommands();
  // Only the thirty-row moves let events run before opening; single steps go straight on to the
  // address.
  if (k == 30 || k == -30) {
    if (!LetEventsRun() || row >= p_.top.RowCount()) return;  // the list changed meanwhile
  }
  if (p_.host.CtrlHeld() || open_second_url_) {
    OpenRowUrl(SecondUrl(row));
  } else {
    OpenRowUrl(p_.top.Cell(row, kTopUrl));
  }
}

void ListNavigation::TopClick(std::size_t row) {
  // After the selection the row is tested once more, since the events run below may have shortened
  // the list.
  if (p_.top.Empty() || row >= p_.top.RowCount()) return;
  SelectAndShow(ListId::kTop, p_.top, row);
  p_.fill.UpdateListCommands();
  if (!LetEventsRun() || row >= p_.top.RowCount()) return;  // the list changed meanwhile
  if (p_.top.Cell(row, kTopUrl2) == kFavouriteMark) {
    // The name is copied because an observer may change the list while it is being told, which
    // could invalidate a reference to the cell.
    const std::string file_name = p_.top.Cell(row, kTopFileName);
    Tell([&](ListWalkObserver& o) { o.FavouriteOpened(file_name); });
    if (row >= p_.top.RowCount()) return;  // the record changed the list
    const std::string& count = p_.top.Cell(row, kTopSize);
    long visits = 0;  // a count that is no number counts from nothing
    // The leading digits are enough: "12" becomes 13, while the empty mark or an overflowing count
    // fails to parse and becomes 1.
    if (std::from_chars(count.data(), count.data() + count.size(), visits).ec != std::errc()) {
      visits = 0;
    }
    p_.top.SetCell(row, kTopSize, std::to_string(visits + 1));
    p_.top.SetCell(row, kTopDate, p_.host.Today());
  }
  OpenRowUrl(p_.top.Cell(row, kTopUrl));
}

// A double-click opens the second address whatever open_second_url_ says; that flag and the Ctrl
// key matter to Move.
void ListNavigation::TopDoubleClick(std::size_t row) {
  if (row >= p_.top.RowCount()) return;
  SelectAndShow(ListId::kTop, p_.top, row);
  p_.fill.UpdateListCommands();
  OpenRowUrl(SecondUrl(row));
}

void ListNavigation::MidClick(std::size_t row) {
  if (row >= p_.mid.RowCount()) return;
  SelectAndShow(ListId::kMid, p_.mid, row);
  OpenRowUrl(p_.mid.Cell(row, kMidUrl));
}

void ListNavigation::BtmClick(std::size_t row) {
  if (row >= p_.btm.RowCount()) return;
  SelectAndShow(ListId::kBtm, p_.btm, row);
  OpenRowUrl(p_.btm.Cell(row, kBtmUrl));
}

void ListNavigation::SecondUrlToggled(bool ticked) {
  // The flag is stored even when no row is selected, so it applies to later moves; with a
  // selection the row is reopened at once under the new choice.
  open_second_url_ = ticked;
  const std::optional<std::size_t> s = p_.top.Selected();
  if (p_.top.Empty() || !s) return;
  OpenRowUrl(ticked ? SecondUrl(*s) : p_.top.Cell(*s, kTopUrl));
}

void ListNavigation::TopWheel(bool down) {
  const std::optional<std::size_t> sel = p_.top.Selected();
  if (!sel) return;
  // Position and count are taken before the command runs, so the scrolling below counts from the
  // old row. Wheeling down from row 10 selects row 11 and then scrolls row 16 into view, keeping
  // five further rows visible ahead of the selection.
  const long s = static_cast<long>(*sel);
  const long n = static_cast<long>(p_.top.RowCount());
  if (down) {
    if (p_.commands.Enabled(cmd::kListForward) && s < n - 1) {
      p_.commands.Execute(cmd::kListForward);
      if (s + 6 < n) p_.host.ScrollIntoView(ListId::kTop, static_cast<std::size_t>(s + 6));
    }
  } else if (p_.commands.Enabled(cmd::kListBack) && s > 0) {
    p_.commands.Execute(cmd::kListBack);
    if (s >= 6) p_.host.ScrollIntoView(ListId::kTop, static_cast<std::size_t>(s - 6));
  }
}

// The Mid and Btm lists have no commands to go through, so the bounds are checked here: at the
// first or last row the wheel does nothing. The look-ahead of six rows from the old position is
// the same as in TopWheel.
void ListNavigation::SideWheel(ListId id, ListModel& list, int url_column, bool down) {
  const std::optional<std::size_t> sel = list.Selected();
  if (!sel) return;
  const long s = static_cast<long>(*sel);
  const long n = static_cast<long>(list.RowCount());
  if (down && s < n - 1) {
    const auto row = static_cast<std::size_t>(s + 1);
    OpenRowUrl(list.Cell(row, url_column));
    SelectAndShow(id, list, row);
    if (s + 6 < n) p_.host.ScrollIntoView(id, static_cast<std::size_t>(s + 6));
  } else if (!down && s > 0) {
    const auto row = static_cast<std::size_t>(s - 1);
    OpenRowUrl(list.Cell(row, url_column));
    SelectAndShow(id, list, row);
    if (s >= 6) p_.host.ScrollIntoView(id, static_cast<std::size_t>(s - 6));
  }
}

void ListNavigation::MidWheel(bool down) { SideWheel(ListId::kMid, p_.mid, kMidUrl, down); }
void ListNavigation::BtmWheel(bool down) { SideWheel(ListId::kBtm, p_.btm, kBtmUrl, down); }

void ListNavigation::JumpToHeading(bool down) {
  const std::optional<std::size_t> sel = p_.top.Selected();
  if (!sel) return;
  const long n = static_cast<long>(p_.top.RowCount());
  const long step = down ? 1 : -1;
  // The search starts beside the selected row, so a selected heading does not find itself. If it
  // runs off either end, the selection stays where it was.
  for (long r = static_cast<long>(*sel) + step; r >= 0 && r < n; r += step) {
    const auto row = static_cast<std::size_t>(r);
    if (IsHeading(p_.top.Cell(row, kTopFileName))) {
      SelectAndShow(ListId::kTop, p_.top, row);
      OpenRowUrl(p_.top.Cell(row, kTopUrl));
      p_.fill.UpdateListCommands();
      return;
    }
    // Events run after each row that is no heading, so a long search does not block the UI. A
    // changed row count ends the search, because the remaining indices may then mean other rows.
    if (!LetEventsRun() || static_cast<long>(p_.top.RowCount()) != n) return;
  }
}

void ListNavigation::NextHeading() { JumpToHeading(true); }
void ListNavigation::PreviousHeading() { JumpToHeading(false); }

template <typename Fn>
void ListNavigation::Tell(Fn fn) {
  // Observers may subscribe or unsubscribe while being told, so the loop walks a copy. The look-up
  // in the live list skips one that has left meanwhile; one that joined is first told next time.
  const std::vector<ListWalkObserver*> snapshot = observers_;
  for (ListWalkObserver* observer : snapshot) {
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
      fn(*observer);
    }
  }
}

// The order matters: BeginList empties the Top list before observers add rows to it, and the
// folder is stored before they are told, so CurrentLocalFolder already answers with the new one.
void ListNavigation::ListFolder(const std::string& folder) {
  p_.fill.BeginList();
  current_local_folder_ = folder;
  Tell([&](ListWalkObserver& o) { o.FolderToList(folder); });
}

void ListNavigation::LevelUp() {
  // The local folder and the address box are handled independently, so one call can both list a
  // parent folder and open a parent address.
  if (!current_local_folder_.empty()) {
    // At the root there is no parent to list.
    const std::string parent = ParentOf(current_local_folder_, kSeparator);
    if (!parent.empty()) ListFolder(parent);
  }
  const std::string box = p_.url_box.Text();
  if (box.find('/') != std::string::npos && box.size() > 5) {
    std::string up = ParentOf(box, '/');
    if (up.size() > kUpUrlKeep) up = up.substr(up.size() - kUpUrlKeep);
    p_.url_box.SetText(up);
    p_.pages.UrlNav(up);
  }
}

void ListNavigation::LevelDown() {
  if (current_local_folder_.empty()) return;
  const std::optional<std::size_t> sel = p_.top.Selected();
  if (!sel) return;
  const std::string& url = p_.top.Cell(*sel, kTopUrl);
  // Only a local path names a folder; a web address holds the separator too.
  if (url.empty() || url[0] != kSeparator) return;
  const std::size_t at = url.rfind(kSeparator);
  // For "/a/b/c.txt" this lists "/a/b/", and a path that ends in the separator is taken whole. The
  // substring is a copy made before ListFolder clears the list that `url` refers into.
  ListFolder(url.substr(0, at + 1));
}

void ListNavigation::CycleListPane() {
  // The state is read from the widgets, not stored: a visible pane with a zero-width Url column is
  // hidden, a hidden one gets the full layout, and any other gets the compact one.
  const int pane = p_.host.PaneWidth();
  if (pane > kHiddenPaneWidth && p_.host.TopColumnWidth(kTopUrl) == 0) {
    p_.host.SetPaneWidth(kHiddenPaneWidth);
  } else if (pane <= kHiddenPaneWidth) {
    p_.host.ApplyLayout(FullLayout());
  } else {
    p_.host.ApplyLayout(CompactLayout());
  }
}

}  // namespace vorlane
