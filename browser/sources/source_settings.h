#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/ini_keys.h"

namespace vorlane {

// The stock-quote service's query head (path /q, key s).
inline constexpr const char* kDefaultKabuurl1 = "https://quote.yahoo.co.jp/q?s=";

// What the list sources keep: the search box and site selector ("Vn_set1.ini", section Setup),
// the feed list ("Rssurl.csv") and the site names ("Vn_sheng.csv"). Texts are CP932.
struct SourceSettings {
  std::string quote_url_head = kDefaultKabuurl1;  // stock-quote address, head and tail
  std::string quote_url_tail = "&d=c&k=c3&z=m&h=on";
  int site_index = 0;                        // selected entry of the site selector
  std::vector<std::string> keyword_entries;  // entries of the keyword box
  std::vector<std::string> rss_urls;
  // Written from the site selector; nullopt while nothing filled the selector, so that a file
  // the program never loaded is not overwritten.
  std::optional<std::vector<std::string>> site_names;
  bool operator==(const SourceSettings&) const = default;
};
const common::IniKeyTable<SourceSettings>& SourceSetupKeys();

}  // namespace vorlane
