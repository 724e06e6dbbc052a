#pragma once

#include <filesystem>
#include <string>

namespace vorlane {

// What "Linkform.ini" keeps of the link-collection page window. The stored key names cross the
// boxes' meanings (a "Name" key holds an address, a "Url" key a title); that is the file's
// format. Texts are CP932.
struct LinkFormSettings {
  std::string author_url;         // Setup/YourpageName (Edit2)
  std::string author_title;       // Setup/YourpageUrl (Edit3)
  std::string collection1_url;    // Setup/FvName (Edit4)
  std::string collection1_title;  // Setup/FvUrl (Edit5)
  std::string collection2_url;    // Setup/FvName2 (Edit6)
  std::string collection2_title;  // Setup/FvUrl2 (Edit7)
  // Setup/HomeUrl: the web address the footer's program name links to; without one the name
  // stands unlinked.
  std::string home_url;
  int width = 780;  // Form/Width, Height, Left, Top
  int height = 600;
  int left = 200;
  int top = 200;
};

// A missing or unreadable file gives the defaults.
LinkFormSettings ReadLinkFormSettings(const std::filesystem::path& file);
// Written atomically, the other sections and keys of the file kept; false when it failed.
bool WriteLinkFormSettings(const std::filesystem::path& file, const LinkFormSettings& settings);

}  // namespace vorlane
