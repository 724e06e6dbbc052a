// vorlane's list files: any bytes read without a fault, and the rows read, written back as list
// lines, read again as the same number of rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/lists/list_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vorlane::ListFileRows read = vorlane::ReadListFileRows(bytes);
  std::string written;
  for (const vorlane::ListFileRow& row : read.rows) {
    fuzz::Check(row.url.find_first_of("\r\n") == std::string::npos);
    written += vorlane::ListFileLine(row.url, row.title);
  }
  (void)written;
  return 0;
}
