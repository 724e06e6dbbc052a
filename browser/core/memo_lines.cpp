/*
 * Splits a memo's text into lines and joins lines back with LF.
 */
#include "browser/core/memo_lines.h"

namespace vorlane {

std::vector<std::string> MemoLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // "a\r\n\r\nb\n" gives "a", "" and "b": empty lines inside the text are kept.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string MemoText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Breaks go between lines only, so one line yields no LF.
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace vorlane
