/*
 * Finds a site's kiv file by name and reads the query and rule part of it into a SiteSetting. The
 * path lookup and the reading are separate steps: a name without a file still yields a path, and
 * the failure shows when that path is loaded. Past the parsing, missing parts are not errors; they
 * turn into empty texts, empty lists and false flags.
 */
#include "browser/sites/site_file.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/cp932_text.h"
#include "common/file_io.h"

namespace vorlane {
namespace {

constexpr std::string_view kItem = "item";
constexpr std::string_view kRegexpWord = "regexp";

// The texts of the `item` children of `list`, empty ones left out.
void ReadItems(platform::XmlElement* globalpage, std::string_view list_path,
               std::vector<std::string>& items) {
  items.clear();
  platform::XmlElement* list = globalpage != nullptr ? globalpage->Find(list_path) : nullptr;
  if (list == nullptr) return;
  for (platform::XmlElement* child = list->FirstChild(); child != nullptr;
       child = child->NextSibling()) {
    // A `link` list also holds its `regexp` flag element, which must not be taken for a rule.
    if (child->Name() != kItem) continue;
    std::string text = child->Text();
    if (!text.empty()) items.push_back(std::move(text));
  }
}

// One rule group (`nexturl`, `evasion`, `required`): its regexp flag and its two lists.
void ReadRuleGroup(platform::XmlElement* globalpage, const std::string& group, bool& regexp,
                   std::vector<std::string>& links, std::vector<std::string>& words) {
  // On only for exactly "regexp"; "noregexp" or a missing element gives false.
  regexp = platform::TextAt(globalpage, group + "/link/regexp") == kRegexpWord;
  ReadItems(globalpage, group + "/link", links);
  ReadItems(globalpage, group + "/word", words);
}

}  // namespace

std::filesystem::path SiteFolder(const std::filesystem::path& home) { return home / "Pageif"; }

std::filesystem::path SiteFilePath(const std::filesystem::path& home, std::string_view name) {
  const std::string file_name = std::string(name) + ".kiv";
  const std::filesystem::path exact = SiteFolder(home) / common::PathFromCp932(file_name);
  std::error_code error;
  // The exact name wins, so on a case-sensitive file system "A.kiv" is found even beside "a.kiv".
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  for (std::filesystem::directory_iterator it(SiteFolder(home), error), end; !error && it != end;
       it.increment(error)) {
    if (common::SameTextNoCase(common::PathToCp932(it->path().filename()), file_name) &&
        it->is_regular_file(error)) {
      return it->path();
    }
  }
  // Nothing matched: the caller gets the path the file would have.
  return exact;
}

bool ReadSiteFile(const platform::Xml& xml, const std::filesystem::path& file,
                  SiteSetting& setting) {
  const std::unique_ptr<platform::XmlDocument> document = xml.Load(file);
  if (!document) return false;
  // May be null in a well-formed file without this element; the reads below then give empty values
  // and the result is still true.
  platform::XmlElement* globalpage = document->Root()->Find("usersetting/globalpage");
  SiteSetting& s = setting;
  s.keyword = platform::TextAt(globalpage, "page/type") == "keyword";
  s.encoding = platform::TextAt(globalpage, "page/encoding");
  s.link = platform::TextAt(globalpage, "page/link");
  s.taillink = platform::TextAt(globalpage, "page/taillink");
  ReadRuleGroup(globalpage, "nexturl", s.nextRegexp, s.nextLinks, s.nextWords);
  s.nextPattern = platform::TextAt(globalpage, "nexturl/regexppattern");
  s.nextReplace = platform::TextAt(globalpage, "nexturl/regexpreplace");
  ReadRuleGroup(globalpage, "evasion", s.evasionRegexp, s.evasionLinks, s.evasionWords);
  ReadRuleGroup(globalpage, "required", s.requiredRegexp, s.requiredLinks, s.requiredWords);
  // The direct child of `globalpage`, separate from the pair of the same names under `nexturl`.
  s.pattern = platform::TextAt(globalpage, "regexppattern");
  s.replace = platform::TextAt(globalpage, "regexpreplace");
  return true;
}

}  // namespace vorlane
