#include "crawler/download/cemetery_file.h"

#include <algorithm>

#include "common/comma_text.h"
#include "common/date_time.h"
#include "common/sj.h"
#include "crawler/download/download_file.h"
#include "crawler/download/percent.h"

namespace zarn {
namespace {

// The order of the fields in a line; AppendLine's callers must pass them in this same order.
enum Field : std::size_t { kName = 0, kSize, kUrl, kTime, kPath, kOnDisk, kFieldCount };

void AppendLine(std::string& out, std::initializer_list<std::string_view> fields) {
  out += CemeteryLine(fields);
  out += "\r\n";
}

}  // namespace

std::string CemeteryLine(std::initializer_list<std::string_view> fields) {
  std::string out;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += field;
    out += '"';
  }
  return out;
}

std::vector<ReportRow> ReadCemetery(std::string_view text, std::size_t first_caption,
                                    const PathCheck& path_ok, const PartCheck& part_bytes,
                                    bool journal) {
  std::vector<ReportRow> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line that cannot be read is left out; the lines after it are still read.
    const std::vector<std::string> fields = common::ReadCommaText(line);
    if (fields.size() < kFieldCount) continue;
    const auto size = CellInteger(fields[kSize]);
    auto on_disk = CellInteger(fields[kOnDisk]);
    if (!size || !on_disk || *on_disk < 0) continue;
    const std::int64_t part = part_bytes ? part_bytes(fields[kPath]) : -1;
    if (journal) {
      if (part < 0) continue;
      on_disk = part;
    }
    if (part < 0 && *on_disk >= *size) continue;  // the file is complete
    ReportRow row;
    row.caption = std::to_string(first_caption + rows.size());
    // A .part beyond its size (fetched again from the start) shows as 100 at most.
    const int percent = std::min(100, PercentOf(*on_disk, *size));
    const bool usable = path_ok(fields[kPath]);
    row.cells = {fields[kName],
                 common::FormatThousands(*size),
                 common::FormatThousands(*on_disk),
                 std::to_string(percent),
                 common::Sj(usable ? kStateWaiting : kStateError),
                 fields[kUrl],
                 fields[kTime],
                 fields[kPath]};
    rows.push_back(std::move(row));
  }
  return rows;
}

bool CutOffDownload(const ReportRow& row) {
  // The cells hold CP932, so the state word is converted before it is compared.
  if (row.cells[kDlState] != common::Sj(kStateRunning)) return false;
  const auto received = CellInteger(row.cells[kDlReceived]);
  return received && *received > 0;
}

std::string CemeteryText(const ReportList& resume, const ReportList& downloads,
                         const std::string& time_text) {
  std::string out;
  for (const ReportRow& row : resume.rows()) {
    const auto& c = row.cells;
    AppendLine(out, {c[kRsName], WithoutSeparators(c[kRsSize]), WithoutSeparators(c[kRsUrl]),
                     c[kRsMadeTime], c[kRsPath], WithoutSeparators(c[kRsOnDisk])});
  }
  for (const ReportRow& row : downloads.rows()) {
    if (!CutOffDownload(row)) continue;
    const auto& c = row.cells;
    AppendLine(out, {c[kDlName], WithoutSeparators(c[kDlSize]), WithoutSeparators(c[kDlUrl]),
                     time_text, c[kDlPath], WithoutSeparators(c[kDlReceived])});
  }
  return out;
}

}  // namespace zarn
