#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/core/history_box_model.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/visited_urls.h"
#include "browser/pages/scroll_memory.h"
#include "browser/pages/series_pages.h"
#include "browser/sites/site_setting.h"
#include "browser/sources/site_selector.h"
#include "platform/xml.h"

namespace vorlane {

// What the keyword search works on. Borrowed; all must outlive it.
struct KeywordSearchParts {
  std::filesystem::path home;    // the program folder, which holds "Pageif"
  const platform::Xml& xml;      // reads the site files
  SiteSelector& sites;           // ComboBox2
  SiteSetting& site;             // `siteSetting`, which series processing reads too
  HistoryBoxModel& keyword_box;  // ComboBox3
  VisitedUrls& visited;          // `VisitedUrls`
  TopListFill& fill;             // the new Top list
  SeriesPages& series;           // `SeriesPending`
  ScrollMemory& scrolls;         // `ScrollUrls`, `ScrollTops`
};

// The search box: the site selector, its site files and the keyword search that builds the
// selected site's query address from the keyword. UI thread only. CP932 texts.
class KeywordSearch {
 public:
  explicit KeywordSearch(KeywordSearchParts parts) : p_(std::move(parts)) {}

  // `LoadSiteNames`: the selector's names become those lines of "Vn_sheng.csv" (`lines`; nullopt
  // when the file does not exist, which leaves the selector empty) whose site file is among
  // the kiv files of "Pageif", letter case ignored; the first is selected.
  void LoadSiteNames(const std::optional<std::vector<std::string>>& lines);
  // The user chose the site at `index` of the selector.
  void ChooseSite(int index);
  // The selected site's file read into `siteSetting` (a missing or broken file
  // keeps what was read before).
  void ReadSelectedSite();
  // Selects the site called `name`, letter case ignored, and reads its file; false when the
  // selector has no such site.
  bool SelectSite(std::string_view name);

  // The keyword search up to the settings save: the series visits cleared, the site read,
  // the keyword taken from the keyword box without line breaks and encoded as the site wants
  // it, a new Top list started for the series, the scroll memory cleared, the keyword added
  // to the history. Returns the query address to open; nullopt when the site takes a keyword
  // and the box is empty.
  std::optional<std::string> PrepareSearch();

 private:
  KeywordSearchParts p_;
};

// The keyword as the query address carries it: percent-encoded (spaces as "+") as UTF-8 for
// "utf", as EUC-JP for "euc", and as the CP932 bytes for every other encoding. Pure.
std::string EncodedKeyword(std::string_view keyword, std::string_view encoding);

}  // namespace vorlane
