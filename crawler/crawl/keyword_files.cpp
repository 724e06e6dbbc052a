/*
 * Builds the per-keyword file paths and moves lists of lines between memory and disk.
 */
#include "crawler/crawl/keyword_files.h"

#include "common/file_io.h"
#include "crawler/shell/memo_lines.h"

namespace zarn {

std::filesystem::path MaindataFile(const ProgramFolders& folders, const std::string& keyword,
                                   const std::string& language_tag) {
  return folders.home / "Maindata" / common::PathFromCp932(keyword + "." + language_tag);
}

std::filesystem::path DictionaryFile(const ProgramFolders& folders, const std::string& keyword) {
  return folders.home / "Maindata" / "Dictionary" / common::PathFromCp932(keyword + ".txt");
}

std::filesystem::path SearchdataFile(const ProgramFolders& folders, const std::string& keyword) {
  return folders.home / "Searchdata" / common::PathFromCp932(keyword + ".csv");
}

std::optional<std::vector<std::string>> LoadLines(const std::filesystem::path& path) {
  auto bytes = common::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return SplitMemoLines(*bytes);
}

bool SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  // The whole text is built first because the write replaces the file; an empty list leaves an
  // empty file.
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return common::WriteFileAtomic(path, text);
}

void TrimStoredList(std::vector<std::string>& lines, std::size_t over, std::size_t keep) {
  // A `keep` of 0 would make `keep - 1` wrap around, and a list no longer than `keep` has nothing
  // to lose even when `over` is smaller.
  if (lines.size() <= over || keep == 0 || lines.size() <= keep) return;
  // With `over` 4 and `keep` 3, a b c d e loses c and d and becomes a b e.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(keep - 1), lines.end() - 1);
}

}  // namespace zarn
