#include "browser/lists/prefetch_window.h"

#include <algorithm>

#include "browser/lists/top_row.h"
#include "common/cp932_text.h"

namespace vorlane {

void PrefetchWindow::Start() {
  queue_.Clear();
  handed_.clear();
}

std::size_t PrefetchWindow::First() const {
  const std::optional<std::size_t> selected = top_.Selected();
  return selected ? *selected + 1 : 0;
}

void PrefetchWindow::Offer(std::size_t row) {
  const std::string& url = top_.Cell(row, kTopUrl);
  if (!common::ContainsNoCase(url, "http") || top_.Cell(row, kTopUrl2) == kSeriesMark ||
      visited_.Contains(url) || handed_.contains(url)) {
    return;
  }
  if (stored_ && stored_(url)) return;
  if (queue_.PushIfAbsent(url)) handed_.insert(url);
}

void PrefetchWindow::RowAppended(std::size_t row) {
  // While a list fills nothing is selected yet: its end selects a row and aims the window.
  if (!top_.Selected()) return;
  const std::size_t first = First();
  if (row >= first && row < first + rows_) Offer(row);
}

void PrefetchWindow::Reaim() {
  // What still waits was never fetched: it may be queued again when it comes back into view.
  for (const std::string& url : queue_.TakeAll()) handed_.erase(url);
  const std::size_t first = First();
  const std::size_t end = std::min(top_.RowCount(), first + rows_);
  for (std::size_t row = first; row < end; ++row) Offer(row);
}

}  // namespace vorlane
