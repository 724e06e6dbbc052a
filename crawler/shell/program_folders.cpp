/*
 * Builds the folder texts from the home path and creates the folders on disk, reporting failures
 * as false and not by exception.
 */
#include "crawler/shell/program_folders.h"

#include <system_error>

#include "common/file_io.h"
#include "crawler/shell/zarn_settings.h"

namespace zarn {

// The later texts are built from program, so it must stay declared before them in the struct.
ProgramFolders::ProgramFolders(const std::filesystem::path& home_path)
    : home(home_path),
      program(ProgramFolderText(home_path)),
      maindata(program + "Maindata/"),
      dictionary(program + "Maindata/Dictionary/"),
      searchdata(program + "Searchdata/"),
      down(program + "Down/") {}

bool PrepareFreshHome(const std::filesystem::path& home) {
  std::error_code ec;
  // An existing zarn.ini marks a home already in use, where a Down/ the user removed is not
  // brought back.
  if (std::filesystem::exists(home / "zarn.ini", ec)) return true;
  std::filesystem::create_directories(home / "Down", ec);
  return !ec;
}

bool EnsureDataFolders(const ProgramFolders& folders) {
  for (const std::string* folder : {&folders.searchdata, &folders.maindata, &folders.dictionary}) {
    std::error_code ec;
    std::filesystem::create_directories(common::PathFromCp932(*folder), ec);
    // Stops at the first failure; folders created before it remain.
    if (ec) return false;
  }
  return true;
}

}  // namespace zarn
