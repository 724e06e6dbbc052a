#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The history rule of an editable drop-down box. The programs' boxes share the rule and differ
// only in these parameters.
struct HistoryRule {
  // The most entries the list holds after a text is added; at least 1.
  std::size_t limit = 1;
  // Carriage returns and line feeds are removed from the text before it is recorded.
  bool strip_line_breaks = false;
  // A text already listed (letter case ignored) moves to the top in its new spelling; when
  // false, the listed entry moves up as it was stored.
  bool known_takes_new_spelling = false;
};

// What AddToHistoryList did with a text.
enum class HistoryChange {
  kNone,      // the text was empty
  kInserted,  // a new entry at the top
  kMoved,     // a listed entry moved to the top; the box shows the top entry
};

// Records `text` at the top of `entries` (CP932): an empty text does nothing; with `limit` or
// more entries, the entry at position `limit - 1` is dropped first (so a list that was never
// longer stays within the limit); a text not yet listed (letter case ignored, CP932-aware) is
// inserted at the top, a listed one moves to the top. Pure.
HistoryChange AddToHistoryList(std::vector<std::string>& entries, std::string_view text,
                               const HistoryRule& rule);

}  // namespace common
