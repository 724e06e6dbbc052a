/*
 * Formats one row as a list-file line and splits a whole file's bytes back into rows; both
 * directions pass the address through WireWebAddress.
 */
#include "browser/lists/list_file.h"

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/wire_address.h"

namespace vorlane {

std::string ListFileLine(std::string_view url_text, std::string_view title) {
  const std::string url = common::WireWebAddress(url_text);
  std::string line;
  // The 7 extra bytes are what the format adds: the opening quote (1), the `","` between the
  // fields (3) and the closing quote with CR LF (3).
  line.reserve(url.size() + title.size() + 7);
  line.append("\"").append(url).append("\",\"").append(title).append("\"\r\n");
  return line;
}

ListFileRows ReadListFileRows(std::string_view file_bytes) {
  const std::string text = common::TextFileToCp932(file_bytes);
  const std::string_view bytes = text;
  ListFileRows out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", at);
    const std::string_view line = bytes.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
    // CR LF counts as one line end. Without this skip, the LF would start an empty line, which has
    // too few fields and would end the reading.
    if (end != std::string_view::npos && bytes[end] == '\r' && at < bytes.size() &&
        bytes[at] == '\n') {
      ++at;
    }
    std::vector<std::string> fields = common::ReadCommaText(line);
    if (fields.size() < 2) {
      out.complete = false;
      break;
    }
    out.rows.push_back({common::WireWebAddress(fields[0]), std::move(fields[1])});
  }
  return out;
}

}  // namespace vorlane
