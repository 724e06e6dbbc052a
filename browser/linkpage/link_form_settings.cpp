/*
 * Loads and stores the link page window's boxes and geometry as an ini file with one section for
 * the texts and one for the window. The two functions mirror each other key by key, crossed names
 * included, so a change to one needs the same change in the other.
 */
#include "browser/linkpage/link_form_settings.h"

#include "common/ini_file.h"

namespace vorlane {
namespace {

constexpr const char* kSetup = "Setup";
constexpr const char* kForm = "Form";

}  // namespace

LinkFormSettings ReadLinkFormSettings(const std::filesystem::path& file) {
  const common::IniFile ini(file);
  LinkFormSettings s;
  s.author_url = ini.ReadString(kSetup, "YourpageName", "");
  s.author_title = ini.ReadString(kSetup, "YourpageUrl", "");
  s.collection1_url = ini.ReadString(kSetup, "FvName", "");
  s.collection1_title = ini.ReadString(kSetup, "FvUrl", "");
  s.collection2_url = ini.ReadString(kSetup, "FvName2", "");
  s.collection2_title = ini.ReadString(kSetup, "FvUrl2", "");
  s.home_url = ini.ReadString(kSetup, "HomeUrl", "");
  // The struct's own default is the fallback, so a missing Width leaves 780.
  s.width = ini.ReadInteger(kForm, "Width", s.width);
  s.height = ini.ReadInteger(kForm, "Height", s.height);
  s.left = ini.ReadInteger(kForm, "Left", s.left);
  s.top = ini.ReadInteger(kForm, "Top", s.top);
  return s;
}

bool WriteLinkFormSettings(const std::filesystem::path& file, const LinkFormSettings& s) {
  common::IniFile ini(file);
  ini.WriteString(kSetup, "YourpageName", s.author_url);
  ini.WriteString(kSetup, "YourpageUrl", s.author_title);
  ini.WriteString(kSetup, "FvName", s.collection1_url);
  ini.WriteString(kSetup, "FvUrl", s.collection1_title);
  ini.WriteString(kSetup, "FvName2", s.collection2_url);
  ini.WriteString(kSetup, "FvUrl2", s.collection2_title);
  // An empty address writes nothing: a HomeUrl already in the file stays as it was.
  if (!s.home_url.empty()) ini.WriteString(kSetup, "HomeUrl", s.home_url);
  ini.WriteInteger(kForm, "Width", s.width);
  ini.WriteInteger(kForm, "Height", s.height);
  ini.WriteInteger(kForm, "Left", s.left);
  ini.WriteInteger(kForm, "Top", s.top);
  return ini.Save();
}

}  // namespace vorlane
