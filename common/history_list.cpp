/*
 * Keeps a list of texts with the latest on top, dropping at most one entry per call.
 */
#include "common/history_list.h"

#include <algorithm>

#include "common/cp932_text.h"

namespace common {

HistoryChange AddToHistoryList(std::vector<std::string>& entries, std::string_view text,
                               const HistoryRule& rule) {
  if (text.empty()) return HistoryChange::kNone;
  std::string clean(text);
  if (rule.strip_line_breaks) std::erase_if(clean, [](char c) { return c == '\r' || c == '\n'; });
  if (entries.size() >= rule.limit) {
    // This runs before the search, so a listed text at this very position is dropped and then
    // reported as inserted.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(rule.limit - 1));
  }
  auto known = std::find_if(entries.begin(), entries.end(),
                            [&](const std::string& entry) { return SameTextNoCase(entry, clean); });
  if (known == entries.end()) {
    entries.insert(entries.begin(), std::move(clean));
    return HistoryChange::kInserted;
  }
  // The text is taken out first, because the erase destroys the entry.
  std::string top = rule.known_takes_new_spelling ? std::move(clean) : std::move(*known);
  entries.erase(known);
  entries.insert(entries.begin(), std::move(top));
  return HistoryChange::kMoved;
}

}  // namespace common
