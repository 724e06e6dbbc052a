#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xml.h"

namespace vorlane {

// Every field of one kiv site file as the site-settings editor shows it. Texts are CP932; an
// item list is the lines of its box.
struct SiteFileFields {
  // kiv/page
  std::string name;         // page/title; also the file name
  std::string site_url;     // page/link
  std::string description;  // page/description
  std::string date;         // page/date
  // usersetting/globalpage
  std::string type = "keyword";          // page/type: "keyword" or "nokeyword" (or what was typed)
  std::string encoding = "sjis";         // page/encoding: "sjis", "euc", "utf", "none"
  std::string link;                      // page/link: the query address head
  std::string taillink;                  // page/taillink
  std::vector<std::string> next_words;   // nexturl/word items
  std::string next_regexp = "noregexp";  // nexturl/link/regexp
  std::vector<std::string> next_links;   // nexturl/link items
  std::string next_pattern;              // nexturl/regexppattern
  std::string next_replace;              // nexturl/regexpreplace
  std::vector<std::string> evasion_words;
  std::string evasion_regexp = "noregexp";
  std::vector<std::string> evasion_links;
  std::vector<std::string> required_words;
  std::string required_regexp = "noregexp";
  std::vector<std::string> required_links;
  std::string pattern;  // regexppattern: rewrite of every address taken
  std::string replace;
  bool operator==(const SiteFileFields&) const = default;
};

// The editor's creation-date text of `now`: yyyy-mm-ddThh:mm:ss+09:00.
std::string SiteFileDate(const std::tm& now);

// Loads the site file into `fields`: the item lists are emptied first, then every field is
// copied in the file's order. A file that cannot be read or parsed, or an element missing,
// ends the loading there: the fields filled keep their new values, the others their old ones.
void LoadSiteFileFields(const platform::Xml& xml, const std::filesystem::path& file,
                        SiteFileFields& fields);

// What saving a site gives.
struct SavedSite {
  bool saved = false;
  std::string name;  // the cleaned name the file has
};

// Writes `fields` as "Pageif/<cleaned name>.kiv" in the program folder `home`, built from the
// template, replacing a file of that name atomically. One `item` per non-empty line. Nothing
// is written when the name cleans to nothing or the folder cannot be made.
SavedSite SaveSiteFileFields(const platform::Xml& xml, const std::filesystem::path& home,
                             const SiteFileFields& fields);

}  // namespace vorlane
