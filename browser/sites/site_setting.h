#pragma once

#include <string>
#include <vector>

namespace vorlane {

// `siteSetting`: the active site's rules as its kiv file gives them (the elements below
// `usersetting/globalpage`). Texts are CP932. It starts empty and keeps the values of the last
// file read until the next one.
struct SiteSetting {
  std::vector<std::string> nextWords;      // nexturl/word items: words of a next-page link
  std::vector<std::string> nextLinks;      // nexturl/link items: its address patterns
  std::vector<std::string> evasionWords;   // evasion/word items: link texts left out
  std::vector<std::string> evasionLinks;   // evasion/link items: addresses left out
  std::vector<std::string> requiredWords;  // required/word items: every one in the text
  std::vector<std::string> requiredLinks;  // required/link items: every one in the address
  bool keyword = false;                    // page/type is "keyword"
  bool nextRegexp = false;                 // nexturl/link/regexp is "regexp"
  bool evasionRegexp = false;
  bool requiredRegexp = false;
  std::string encoding;     // page/encoding: "sjis", "euc", "utf" or "none"
  std::string link;         // page/link: the query address up to the keyword
  std::string taillink;     // page/taillink: the part after the keyword
  std::string nextPattern;  // nexturl/regexppattern: rewrite of the next-page address
  std::string nextReplace;
  std::string pattern;  // regexppattern: rewrite of every address taken into the Top list
  std::string replace;
  bool operator==(const SiteSetting&) const = default;
};

}  // namespace vorlane
