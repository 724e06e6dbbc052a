/*
 * Turns one address and title into a quoted line and splits a file's bytes back into such pairs,
 * stopping at the first line with fewer than two fields.
 */
#include "browser/lists/list_file.h"

#include "common/comma_text.h"

namespace vorlane {

std::string ListFileLine(std::string_view url, std::string_view title) {
  std::string line;
  // The 7 covers the frame: one opening quote, three characters between the fields, then the
  // closing quote, CR and LF.
  line.reserve(url.size() + title.size() + 7);
  line.append("\"").append(url).append("\",\"").append(title).append("\"\r\n");
  return line;
}

ListFileRows ReadListFileRows(std::string_view bytes) {
  ListFileRows out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", at);
    const std::string_view line = bytes.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
    // CR LF counts as one end; otherwise the LF would leave an empty line, which ends the rows.
    if (end != std::string_view::npos && bytes[end] == '\r' && at < bytes.size() &&
        bytes[at] == '\n') {
      ++at;
    }
    std::vector<std::string> fields = common::ReadCommaText(line);
    if (fields.size() < 2) {
      out.complete = false;
      break;
    }
    out.rows.push_back({std::move(fields[0]), std::move(fields[1])});
  }
  return out;
}

}  // namespace vorlane
