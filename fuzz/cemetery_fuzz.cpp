// Cemetery.csv and the download journal: any text reads without a fault, every row read has
// eight cells and a percent from 0 to 100, and the rows written out read back as many rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "crawler/download/cemetery_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> parts = fuzz::Parts(data, size, 2);
  const auto any_path = [](const std::string&) { return true; };
  // A ".part" of as many bytes as the path is long, for paths that start with "p".
  const auto part = [](const std::string& path) -> std::int64_t {
    return !path.empty() && path[0] == 'p' ? static_cast<std::int64_t>(path.size()) : -1;
  };
  for (const bool journal : {false, true}) {
    const std::vector<zarn::ReportRow> rows = zarn::ReadCemetery(
        parts[0], 0, any_path, journal ? zarn::PartCheck(part) : nullptr, journal);
    zarn::ResumeList list;
    for (const zarn::ReportRow& row : rows) {
      const auto percent = zarn::CellInteger(row.cells[zarn::kRsPercent]);
      fuzz::Check(percent && *percent >= 0 && *percent <= 100);
      list.Append(row);
    }
    if (journal) continue;
    // Written back, the rows read as as many rows (a line is never split or joined).
    const zarn::DownloadList none;
    const std::string text = zarn::CemeteryText(list, none, std::string(parts[1]));
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    fuzz::Check(lines == rows.size());
  }
  return 0;
}
