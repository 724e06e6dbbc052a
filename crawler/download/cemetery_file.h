#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "crawler/download/report_list.h"

namespace zarn {

// The resume list's file in the home.
inline constexpr const char* kCemeteryFileName = "Cemetery.csv";

// Decides whether a local path read from the file may be written and deleted (it resolves
// inside the download folder).
using PathCheck = std::function<bool(const std::string& path_cp932)>;

// The resume-list rows of the text of Cemetery.csv (CP932, lines ended by CR LF or LF), their
// captions counted on from `first_caption`. Each line holds six quoted fields: display name,
// size, URL, time, local path, bytes on disk. A line whose bytes on disk reach its size is a
// complete file and is skipped. A line whose fields or numbers cannot be read is skipped, and
// every well-formed line after it is read. A row whose path fails `path_ok` is "Error" instead
// of "待機".
// Bytes of the ".part" a row's download left at its local path, -1 when it left none.
using PartCheck = std::function<std::int64_t(const std::string& path_cp932)>;

// With `part_bytes`, a row whose ".part" is there is never taken for complete. A journal's
// lines (`journal`, see download_journal.h) become rows only while their ".part" is there, with
// its bytes as the bytes on disk: a line without one began nothing or has ended.
std::vector<ReportRow> ReadCemetery(std::string_view text, std::size_t first_caption,
                                    const PathCheck& path_ok, const PartCheck& part_bytes = {},
                                    bool journal = false);

// One line of the file, without its line end: the fields between double quotes, "," between.
std::string CemeteryLine(std::initializer_list<std::string_view> fields);

// The text of Cemetery.csv for the resume list followed by the downloads of the download list
// that are running with bytes received (cut off if the program ends now), those stamped with
// `time_text`. Every field between double quotes, "," between them, CR LF after each line.
std::string CemeteryText(const ReportList& resume, const ReportList& downloads,
                         const std::string& time_text);

// Whether a download-list row is running with bytes received (it goes into the file).
bool CutOffDownload(const ReportRow& row);

}  // namespace zarn
