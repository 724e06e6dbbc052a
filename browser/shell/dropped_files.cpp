#include "browser/shell/dropped_files.h"

#include <exception>

#include "common/cp932_text.h"
#include "common/url.h"
#include "platform/failure_log.h"

namespace vorlane {
namespace {

constexpr std::string_view kUrlMarker = "http;``";

void ReplaceAll(std::string& text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
}

}  // namespace

TopRow DroppedFileRow(std::string_view path) {
  const std::size_t marker = common::FindNoCase(path, kUrlMarker);
  if (marker == std::string_view::npos) {
    return TopRow{.Url = std::string(path), .FileName = std::string(path)};
  }
  // The file name: after the last separator before the marker.
  const std::size_t separator = marker == 0 ? std::string_view::npos : path.rfind('/', marker - 1);
  const std::size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  std::string title(path.substr(name_start, marker - name_start));
  std::erase(title, '_');
  std::string url;
  if (const std::size_t dash = path.find('-', marker); dash != std::string_view::npos) {
    url.assign(path.substr(marker, dash - marker));
    ReplaceAll(url, '`', '/');
    ReplaceAll(url, ';', ':');
    ReplaceAll(url, '\'', '-');
  }
  return TopRow{.Url = std::move(url), .FileName = std::move(title)};
}

bool DroppedFiles::IsListFile(std::string_view name) { return common::FileExt(name) == "csv"; }

void DroppedFiles::WMDropFiles(const std::vector<DroppedItem>& items) {
  try {
    fill_.BeginList();
    for (const DroppedItem& item : items) {
      if (item.web_address) {
        fill_.AddRow(TopRow{.Url = item.name, .FileName = item.name});
        continue;
      }
      if (IsListFile(item.name)) {
        files_.ListFileOpen(item.name);
        return;
      }
      fill_.AddRow(DroppedFileRow(item.name));
    }
    fill_.EndList();
  } catch (const std::exception& e) {
    // The drop ends here; the rows added so far stay.
    platform::WriteFailure(log_, "dropped files", e.what());
  }
}

}  // namespace vorlane
