#pragma once

#include <filesystem>
#include <string>

namespace zarn {

// The folders the program keeps in its home, as text with native separators and a trailing
// separator (CP932), the form the run-start checks compare. Plain data; any thread.
struct ProgramFolders {
  explicit ProgramFolders(const std::filesystem::path& home);

  std::filesystem::path home;
  std::string program;     // the home itself
  std::string maindata;    // Maindata/
  std::string dictionary;  // Maindata/Dictionary/
  std::string searchdata;  // Searchdata/
  std::string down;        // Down/, the default download folder
};

// Gives a new home what a fresh install ships: an empty Down/ when the home has no zarn.ini
// yet. The download folder is never created otherwise. False when it could not be created.
bool PrepareFreshHome(const std::filesystem::path& home);

// Creates Searchdata/, Maindata/ and Maindata/Dictionary/ where missing (run preparation).
// False when any of them cannot be created.
bool EnsureDataFolders(const ProgramFolders& folders);

}  // namespace zarn
