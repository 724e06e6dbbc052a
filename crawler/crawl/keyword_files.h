#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "crawler/crawl/case_folded_list.h"
#include "crawler/shell/program_folders.h"

namespace zarn {

// The files kept per keyword in the program folder: "Maindata/" + FolderKeyword + "." +
// LanguageTag (good pages), "Maindata/Dictionary/" + FolderKeyword + ".txt" (learned words)
// and "Searchdata/" + FolderKeyword + ".csv" (accepted file URLs). Names are CP932.
std::filesystem::path MaindataFile(const ProgramFolders& folders, const std::string& keyword,
                                   const std::string& language_tag);
std::filesystem::path DictionaryFile(const ProgramFolders& folders, const std::string& keyword);
std::filesystem::path SearchdataFile(const ProgramFolders& folders, const std::string& keyword);

// The lines of a text file (CR LF, LF or CR; a final line break adds no empty line); nullopt
// when it cannot be read.
std::optional<std::vector<std::string>> LoadLines(const std::filesystem::path& path);
// Writes `lines`, each ended by CR LF, replacing the file atomically. False on failure.
bool SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// A stored list longer than `over` entries is cut to `keep`: the entry at position `keep`
// (1-based) is deleted until `keep` remain, so the first keep - 1 and the last entry stay.
void TrimStoredList(std::vector<std::string>& lines, std::size_t over, std::size_t keep);

}  // namespace zarn
