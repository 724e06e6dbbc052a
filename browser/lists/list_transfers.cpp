/*
 * Moves rows from the Mid and Btm lists into the Top list, and clears the Top list or deletes
 * single rows from it together with their files. Moved rows go through the shared list fill, which
 * EndList closes; clearing and deleting change the model directly and then refresh the commands
 * and the menu themselves. Moving a whole list and asking a question both let events run that may
 * change the lists or destroy this object, so liveness and row numbers are checked again
 * afterwards.
 */
#include "browser/lists/list_transfers.h"

#include <system_error>

#include "browser/core/command_ids.h"
#include "browser/lists/url_title_columns.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/sj.h"

namespace vorlane {
namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Observes the two source lists for their selection. The lists outlive this object, so the
// destructor must unsubscribe or they would call into freed memory.
ListTransfers::ListTransfers(Parts parts) : p_(std::move(parts)) {
  p_.lists.mid.AddObserver(this);
  p_.lists.btm.AddObserver(this);
}

ListTransfers::~ListTransfers() {
  p_.lists.mid.RemoveObserver(this);
  p_.lists.btm.RemoveObserver(this);
}

void ListTransfers::AttachCommands() {
  CommandTable& c = p_.commands;
  c.SetHandler(cmd::kTopFromMid, [this] { MoveAll(ListId::kMid, true); });
  c.SetHandler(cmd::kMidAllToTop, [this] { MoveAll(ListId::kMid, true); });
  c.SetHandler(cmd::kTopFromBtm, [this] { MoveAll(ListId::kBtm, true); });
  c.SetHandler(cmd::kBtmAllToTop, [this] { MoveAll(ListId::kBtm, true); });
  c.SetHandler(cmd::kMidAllAddToTop, [this] { MoveAll(ListId::kMid, false); });
  c.SetHandler(cmd::kBtmAllAddToTop, [this] { MoveAll(ListId::kBtm, false); });
  c.SetHandler(cmd::kMidRowToTop, [this] { MoveSelected(ListId::kMid); });
  c.SetHandler(cmd::kBtmRowToTop, [this] { MoveSelected(ListId::kBtm); });
  c.SetHandler(cmd::kClearTopList, [this] { ClearTopList(); });
  c.SetHandler(cmd::kDeleteTopRow, [this] { DeleteFocusedRow(); });
}

// The notice does not say which list changed, so both commands are set from the current
// selections.
void ListTransfers::SelectionChanged() {
  p_.commands.SetEnabled(cmd::kMidRowToTop, p_.lists.mid.Selected().has_value());
  p_.commands.SetEnabled(cmd::kBtmRowToTop, p_.lists.btm.Selected().has_value());
}

void ListTransfers::AppendRowOf(const ListModel& list, ListId from, std::size_t row) {
  const UrlTitleColumns columns = UrlTitleColumnsOf(from);
  p_.fill.AddRow(
      TopRow{.Url = list.Cell(row, columns.url), .FileName = list.Cell(row, columns.title)});
}

// Any `from` other than kMid reads the Btm list. With `replace` false BeginList is skipped, and
// the rows are added to those already in the Top list.
void ListTransfers::MoveAll(ListId from, bool replace) {
  const ListModel& list = from == ListId::kMid ? p_.lists.mid : p_.lists.btm;
  if (replace) p_.fill.BeginList();
  const common::LivenessWatch alive = liveness_.Watch();
  // The events let through may change the source list: its size is read again for every row.
  for (std::size_t row = 0; row < list.RowCount(); ++row) {
    AppendRowOf(list, from, row);
    p_.ui.ProcessEventsNowAndThen();
    // Must come straight after the events: the next loop step and EndList both reach through
    // members.
    if (!alive.Alive()) return;
  }
  p_.fill.EndList();
}

void ListTransfers::MoveSelected(ListId from) {
  const ListModel& list = from == ListId::kMid ? p_.lists.mid : p_.lists.btm;
  const std::optional<std::size_t> row = list.Selected();
  // A selection past the end counts as none. EndList runs even when no row was added.
  if (row && *row < list.RowCount()) AppendRowOf(list, from, *row);
  p_.fill.EndList();
}

void ListTransfers::ClearTopList() {
  p_.lists.top.Clear();
  p_.fill.UpdateListCommands();
  p_.fill.UpdateTopListMenu();
}

std::filesystem::path ListTransfers::Resolve(const std::string& path) const {
  const std::filesystem::path p = common::PathFromCp932(path);
  return p.is_absolute() ? p : p_.working_dir / p;
}

// False covers a "no", a failed deletion, a file already gone and the destruction of this object
// during the question. The caller then keeps the row, so a row whose file could not be deleted
// stays in the list.
bool ListTransfers::ConfirmAndDelete(const std::filesystem::path& file) {
  const common::LivenessWatch alive = liveness_.Watch();
  const platform::DialogAnswer answer =
      p_.dialogs.Message(common::Sj("このファイルを消去しますか"),
                         platform::MessageKind::kInformation, platform::DialogButtons::kYesNo);
  // Liveness is tested first, so that a "yes" deletes nothing once this object is gone.
  if (!alive.Alive() || answer != platform::DialogAnswer::kYes) return false;
  std::error_code error;
  return std::filesystem::remove(file, error);
}

// Looks for what the row stands for in this order: the address as a file, the favourite named
// after its title, then that favourite's path without the below-root mark. The first one found is
// the one asked about.
void ListTransfers::DeleteFocusedRow() {
  ListModel& top = p_.lists.top;
  const std::optional<std::size_t> selected = top.Selected();
  if (top.Empty() || !selected || *selected >= top.RowCount()) return;
  const std::size_t row = *selected;
  // A copy, not a reference: the cell may change or move while the question is open, and this text
  // is compared with it afterwards.
  const std::string url = top.Cell(row, kTopUrl);
  const common::LivenessWatch alive = liveness_.Watch();
  bool remove = false;
  if (const std::filesystem::path file = Resolve(url); IsFile(file)) {
    remove = ConfirmAndDelete(file);
  } else {
    // With the favourites folder "C:/Fav" and the title "News" this is "C:/Fav/News.url".
    const std::string favourite =
        common::PathToCp932(p_.favorites) + "/" + top.Cell(row, kTopFileName) + ".url";
    const std::string unmarked = common::ReplaceAllNoCase(favourite, kBelowRootMark, "");
    if (IsFile(common::PathFromCp932(favourite))) {
      remove = ConfirmAndDelete(common::PathFromCp932(favourite));
    } else if (IsFile(common::PathFromCp932(unmarked))) {
      remove = ConfirmAndDelete(common::PathFromCp932(unmarked));
    } else {
      remove = true;  // neither a file nor a favourite: the row goes without asking
    }
  }
  // The question let the user act meanwhile: the row must still be the one asked about.
  if (!remove || !alive.Alive() || row >= top.RowCount() || top.Cell(row, kTopUrl) != url) return;
  RemoveTopRow(row);
}

// Keeps a selection near the removed row, so that repeated deletions walk through the list. The
// commands and the menu are refreshed even when no row is left.
void ListTransfers::RemoveTopRow(std::size_t row) {
  ListModel& top = p_.lists.top;
  top.RemoveRow(row);
  const std::size_t left = top.RowCount();
  if (left > 0) {
    if (row == 0 && left == 1) {
      // Removing the first of two rows leaves nothing selected, whereas removing the second
      // selects the one that remains.
      top.Select(std::nullopt);
    } else {
      // The row that moved up into the gap is selected, or the new last row when the end was
      // removed: of 3 rows, removing row 1 selects row 1, and removing row 2 selects row 1 as
      // well.
      const std::size_t at = row < left ? row : left - 1;
      top.Select(at);
      p_.window.ScrollIntoView(ListId::kTop, at);
    }
  }
  p_.fill.UpdateListCommands();
  p_.fill.UpdateTopListMenu();
}

}  // namespace vorlane
