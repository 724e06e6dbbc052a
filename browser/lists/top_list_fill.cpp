/*
 * Fills the Top list and keeps the prefetch window and the enabled commands in line with it. A
 * fill runs as BeginList, AddRow for each row, then EndList, which selects the first row.
 * Registered as an observer of the list, the object re-aims the window and sets the heading and
 * delete commands when told that the selection changed. Commands that depend on position are
 * refreshed separately by UpdateListCommands, which callers run after moving the selection.
 */
#include "browser/lists/top_list_fill.h"

#include <array>
#include <charconv>

#include "browser/core/command_ids.h"
#include "common/cp932_text.h"

namespace vorlane {
namespace {

std::string_view OrEmptyMark(std::string_view text) { return text.empty() ? kEmptyMark : text; }

// A number as decimal text in a caller's buffer, so that a row costs no allocation.
template <typename Number>
std::string_view Decimal(Number value, std::array<char, 24>& buffer) {
  // The buffer's 24 characters hold any 64-bit integer, which needs at most 20 with its sign. The
  // returned view is valid only as long as the buffer.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

}  // namespace

TopListFill::TopListFill(TopListParts parts)
    : parts_(parts),
      window_(parts.top, parts.prefetch_queue, parts.visited),
      popmenu_on_rows_{
          parts.commands.IdOf(cmd::kSaveTopList), parts.commands.IdOf(cmd::kTopToWebPage),
          parts.commands.IdOf(cmd::kTopToCrawler), parts.commands.IdOf(cmd::kClearTopList)} {
  parts_.top.AddObserver(this);
}

TopListFill::~TopListFill() { parts_.top.RemoveObserver(this); }

void TopListFill::BeginList() {
  parts_.flags.ClearAll();
  // List work is stopped, with a deadline, before the list and the prefetch window are reset for
  // the new rows.
  parts_.list_work.StopAll(std::chrono::steady_clock::now() + kListWorkStopWait);
  parts_.top.Clear();
  window_.Start();
}

void TopListFill::AddRow(const TopRow& r) {
  // Each number needs its own buffer, since both views are in use in the same Append call.
  std::array<char, 24> id;
  std::array<char, 24> size;
  // The row count before the append serves as the ID, so IDs start at 0.
  parts_.top.Append({Decimal(parts_.top.RowCount(), id), OrEmptyMark(r.Url), OrEmptyMark(r.Url2),
                     OrEmptyMark(r.Ex), OrEmptyMark(r.Date), Decimal(r.Size, size),
                     OrEmptyMark(r.FileName)});
  window_.RowAppended(parts_.top.RowCount() - 1);
  UpdateTopListMenu();
}

void TopListFill::EndList() {
  if (!parts_.top.Empty()) parts_.top.Select(0);
  UpdateListCommands();
}

void TopListFill::UpdateListCommands() {
  parts_.ui.Pause(2);
  CommandTable& c = parts_.commands;
  const ListModel& top = parts_.top;
  const bool has_rows = !top.Empty();
  for (std::string_view name : {cmd::kFolderUp, cmd::kFolderDown, cmd::kPreviousHeading,
                                cmd::kNextHeading, cmd::kQuickSave, cmd::kSlideShow}) {
    c.SetEnabled(name, has_rows);
  }
  if (!has_rows) {
    for (std::string_view name : {cmd::kListBack30, cmd::kListBack, cmd::kListForward,
                                  cmd::kListForward30, cmd::kProbePages}) {
      c.SetEnabled(name, false);
    }
    return;
  }
  const long n = static_cast<long>(top.RowCount());
  // With rows but none selected, no move has a row to start from.
  const std::optional<std::size_t> selected = top.Selected();
  const bool has_selection = selected.has_value();
  // The thirty-row commands are enabled only when the full step fits: with 40 rows, forward works
  // up to row 9 and back from row 30. This matches Move, which ignores a step that leaves the
  // list.
  const long s = has_selection ? static_cast<long>(*selected) : 0;
  c.SetEnabled(cmd::kListBack, has_selection && s >= 1);
  c.SetEnabled(cmd::kListForward, has_selection && n > 1 && s < n - 1);
  c.SetEnabled(cmd::kListBack30, has_selection && s - 30 >= 0);
  c.SetEnabled(cmd::kListForward30, has_selection && s + 30 < n);
  const std::string& first_ex = top.Cell(0, kTopEx);
  c.SetEnabled(cmd::kProbePages, !first_ex.empty());
}

void TopListFill::UpdateTopListMenu() {
  CommandTable& c = parts_.commands;
  const bool has_rows = !parts_.top.Empty();
  for (CommandTable::Id id : popmenu_on_rows_) c.SetEnabled(id, has_rows);
  if (!has_rows) {
    for (std::string_view name : {cmd::kAddHeading, cmd::kRemoveHeading, cmd::kDeleteTopRow})
      c.SetEnabled(name, false);
  }
}

void TopListFill::SelectionChanged() {
  CommandTable& c = parts_.commands;
  const std::optional<std::size_t> selected = parts_.top.Selected();
  if (!selected) {
    for (std::string_view name : {cmd::kAddHeading, cmd::kRemoveHeading, cmd::kDeleteTopRow})
      c.SetEnabled(name, false);
    return;
  }
  // The window starts just below the selected row, so each new selection withdraws waiting
  // addresses and queues the rows now ahead.
  window_.Reaim();
  const bool heading = IsHeading(parts_.top.Cell(*selected, kTopFileName));
  c.SetEnabled(cmd::kAddHeading, !heading);
  c.SetEnabled(cmd::kRemoveHeading, heading);
  c.SetEnabled(cmd::kDeleteTopRow, true);
}

void TopListFill::AddHeading() {
  const std::optional<std::size_t> row = parts_.top.Selected();
  if (!row) return;
  const std::string& name = parts_.top.Cell(*row, kTopFileName);
  // A name that already holds the mark anywhere is left unchanged, so marks do not pile up.
  if (name.find(kHeadingMark) == std::string::npos) {
    parts_.top.SetCell(*row, kTopFileName, std::string(kHeadingMark) + name);
  }
  CommandTable& c = parts_.commands;
  // The two heading commands swap their states here, because changing a cell does not move the
  // selection.
  const bool n1 = c.Enabled(cmd::kAddHeading);
  c.SetEnabled(cmd::kAddHeading, c.Enabled(cmd::kRemoveHeading));
  c.SetEnabled(cmd::kRemoveHeading, n1);
}

void TopListFill::RemoveHeading() {
  const std::optional<std::size_t> row = parts_.top.Selected();
  if (!row) return;
  // Works on a copy, which is written back once every mark found has been cut. The search resumes
  // where the cut was made, so marks standing side by side are all removed.
  std::string name = parts_.top.Cell(*row, kTopFileName);
  for (std::size_t at = name.find(kHeadingMark); at != std::string::npos;
       at = name.find(kHeadingMark, at)) {
    name.erase(at, kHeadingMark.size());
  }
  parts_.top.SetCell(*row, kTopFileName, name);
  CommandTable& c = parts_.commands;
  const bool n1 = c.Enabled(cmd::kAddHeading);
  c.SetEnabled(cmd::kAddHeading, c.Enabled(cmd::kRemoveHeading));
  c.SetEnabled(cmd::kRemoveHeading, n1);
}

}  // namespace vorlane
