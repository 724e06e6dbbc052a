/*
 * Turns the selected site and the typed keyword into a query address. Choosing a site, by index or
 * by name, also reads its file into the shared site setting, and PrepareSearch reads it again
 * before it builds the address from that setting.
 */
#include "browser/sources/keyword_search.h"

#include <algorithm>

#include "browser/sites/enum_files.h"
#include "browser/sites/site_file.h"
#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/text_helpers.h"
#include "common/wire_address.h"

namespace vorlane {

void KeywordSearch::LoadSiteNames(const std::optional<std::vector<std::string>>& lines) {
  if (!lines) return;
  std::vector<std::filesystem::path> files;
  EnumFiles3(SiteFolder(p_.home), files);
  std::vector<std::string> names;
  for (const std::string& name : *lines) {
    const std::string wanted =
        common::PathToCp932(SiteFolder(p_.home) / common::PathFromCp932(name + ".kiv"));
    // Both sides are full paths in CP932, so a listed file of the same name in another folder does
    // not match.
    const bool exists = std::any_of(files.begin(), files.end(), [&](const auto& file) {
      return common::SameTextNoCase(common::PathToCp932(file), wanted);
    });
    if (exists) names.push_back(name);
  }
  p_.sites.Load(std::move(names));
}

void KeywordSearch::ChooseSite(int index) {
  p_.sites.Select(index);
  ReadSelectedSite();
}

void KeywordSearch::ReadSelectedSite() {
  // A negative index means that nothing is selected; the name is then empty instead of an access
  // outside the list.
  const int index = p_.sites.Index();
  const std::string name = index >= 0 ? p_.sites.Names()[index] : std::string();
  ReadSiteFile(p_.xml, SiteFilePath(p_.home, name), p_.site);
}

bool KeywordSearch::SelectSite(std::string_view name) {
  const std::vector<std::string>& names = p_.sites.Names();
  auto it = std::find(names.begin(), names.end(), name);
  // The exact spelling is tried first, so that names differing only in letter case can each be
  // selected.
  if (it == names.end()) {
    it = std::find_if(names.begin(), names.end(),
                      [&](const std::string& n) { return common::SameTextNoCase(n, name); });
  }
  if (it == names.end()) return false;
  ChooseSite(static_cast<int>(it - names.begin()));
  return true;
}

std::optional<std::string> KeywordSearch::PrepareSearch() {
  p_.visited.Clear();
  // Must come before the setting is used, since it decides whether a keyword is needed and how it
  // is encoded.
  ReadSelectedSite();
  const SiteSetting& site = p_.site;
  std::string keyword;
  if (site.keyword) {
    keyword = p_.keyword_box.Text();
    // Leaves before BeginList, so the current list, the series and the scroll memory stay as they
    // are; the visited addresses are already cleared.
    if (keyword.empty()) return std::nullopt;
  }
  std::erase_if(keyword, [](char c) { return c == '\r' || c == '\n'; });
  p_.keyword_box.SetText(keyword);
  const std::string encoded = EncodedKeyword(keyword, site.encoding);
  p_.fill.BeginList();
  p_.series.StartSeries();
  p_.scrolls.Clear();
  p_.keyword_box.RecordInHistory();
  return site.keyword ? site.link + encoded + site.taillink : site.link;
}

std::string EncodedKeyword(std::string_view keyword, std::string_view encoding) {
  // The comparison is exact and in lower case, so any other spelling, "UTF" for instance, means
  // CP932. The character U+3042 goes out as %E3%81%82 for "utf", %A4%A2 for "euc" and %82%A0
  // otherwise.
  const common::CodeSet code_set = encoding == "utf"   ? common::CodeSet::kUtf8
                                   : encoding == "euc" ? common::CodeSet::kEucJp
                                                       : common::CodeSet::kCp932;
  return common::EncodeQueryKeyword(keyword, code_set);
}

}  // namespace vorlane
