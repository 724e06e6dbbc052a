#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// What comes back at the next start: the three lists' rows with every cell, their selected
// rows, and the page that was shown. Cells are CP932 as the lists hold them.
struct SessionSnapshot {
  struct List {
    std::vector<std::vector<std::string>> rows;
    std::optional<std::size_t> selected;
    bool operator==(const List&) const = default;
  };
  std::array<List, 3> lists;  // Top, Mid, Btm
  std::string open_page;      // "" when none was shown
  bool operator==(const SessionSnapshot&) const = default;
};

// The session file "Vn_session.dat": a first line naming the format, then "page", and for each
// list a line "list" with its selected row (or "-") followed by one line per row, cells
// separated by tabs; tab, line breaks and "\" inside a cell are written "\t", "\n", "\r", "\\".
std::string WriteSession(const SessionSnapshot& session);
// nullopt when the text is not a session file; a file cut short gives what it holds whole.
std::optional<SessionSnapshot> ReadSession(std::string_view text);

}  // namespace vorlane
