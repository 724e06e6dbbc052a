/*
 * Records visited pages at the end of the Mid list and selects the newest row. Record first drops
 * the visits that the focus, the title or the avoid rules exclude. The set of known addresses then
 * decides whether a row is added or the page's old row is looked for and moved. That search lets
 * events run between rows, so the list may change or the recorder may go before it returns.
 */
#include "browser/pages/mid_list_recorder.h"

#include <algorithm>

#include "browser/core/command_ids.h"
#include "browser/lists/top_row.h"
#include "browser/pages/page_window.h"
#include "common/cp932_text.h"

namespace vorlane {

void MidListRecorder::TitleChanged(PageWindow& window, const std::string& title) {
  Record(window.View().LocationUrl(), title);
}

void MidListRecorder::Record(const std::string& location, std::string title) {
  if (p_.focus.MidListHasFocus()) return;
  if (common::ContainsNoCase(title, "http 404")) return;
  // A page without a title is listed under its address, as the engine names it.
  if (title.empty()) title = location;
  const ListFilter& f = p_.filter;
  const AvoidRules& rules = f.Rules().Of(FilteredList::kMid);
  if (rules.avoid_types_on && f.AvoidedExtension(FilteredList::kMid, location)) return;
  if (rules.avoid_urls_on && f.AvoidedUrl(FilteredList::kMid, location)) return;
  // An untitled page is tested by its address here, and a title still has its commas.
  if (rules.avoid_words_on && f.AvoidedWord(FilteredList::kMid, title)) return;

  // The selected row moves first, so that the visited page lands right behind it: with rows A, B,
  // C and B selected, a visit to D gives A, C, B, D.
  MoveSelectedToEnd();
  std::erase(title, ',');
  if (!mid_urls_.contains(location)) {
    Append(std::to_string(p_.mid.RowCount()), location, title);
    mid_urls_.insert(location);
  } else {
    const common::LivenessWatch alive = liveness_.Watch();
    const bool moved = MoveToEnd(location, title);
    // MoveToEnd returns false both for a missing row and for a recorder destroyed meanwhile, so
    // this test must come before the append, which uses members.
    if (!alive.Alive()) return;
    // A row removed from the list since is recorded again rather than lost.
    if (!moved) Append(std::to_string(p_.mid.RowCount()), location, title);
  }
  if (p_.mid.Empty()) return;
  p_.mid.Select(p_.mid.RowCount() - 1);
  p_.host.ScrollIntoView(ListId::kMid, p_.mid.RowCount() - 1);
  for (std::string_view name : {cmd::kSaveMidList, cmd::kMidAllToTop, cmd::kMidAllAddToTop,
                                cmd::kMidToCrawler, cmd::kTopFromMid}) {
    p_.commands.SetEnabled(name, true);
  }
}

void MidListRecorder::RememberListed() {
  for (std::size_t row = 0; row < p_.mid.RowCount(); ++row) {
    // Without this, the next visit to a restored page would add a second row instead of moving the
    // old one.
    mid_urls_.insert(p_.mid.Cell(row, kMidUrl));
  }
}

void MidListRecorder::Append(const std::string& caption, const std::string& url,
                             const std::string& title) {
  p_.mid.Append(std::vector<std::string>{caption, url, title});
}

void MidListRecorder::MoveSelectedToEnd() {
  const std::optional<std::size_t> selected = p_.mid.Selected();
  if (!selected || *selected + 1 >= p_.mid.RowCount()) return;
  std::vector<std::string> row = p_.mid.Row(*selected);
  p_.mid.RemoveRow(*selected);
  p_.mid.Append(std::move(row));
}

bool MidListRecorder::MoveToEnd(const std::string& url, const std::string& title) {
  const common::LivenessWatch alive = liveness_.Watch();
  // The list may change while events run: its size and rows are read again each time.
  for (std::size_t row = 0; row < p_.mid.RowCount(); ++row) {
    if (p_.mid.Cell(row, kMidUrl) == url) {
      const std::string caption = p_.mid.Cell(row, kMidId);
      p_.mid.RemoveRow(row);
      Append(caption, url, title);
      return true;
    }
    p_.ui.ProcessEvents();
    if (!alive.Alive()) return false;
  }
  return false;
}

}  // namespace vorlane
