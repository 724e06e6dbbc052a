#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/codeset.h"
#include "crawler/crawl/examine_link.h"
#include "crawler/crawl/link_scan.h"

namespace platform {
class FailureLog;
}  // namespace platform

namespace zarn {

// What a page worker knows of the run while it reads pages. Read-only; any thread.
struct PageReadRules {
  std::string folder_keyword;
  bool describe_files = false;  // "ファイルに説明を付ける"
  ExtensionSet extensions;
  // Where a link that fails to be examined is written; null: standard error only.
  platform::FailureLog* failure_log = nullptr;
};

// The facts of one page that the sorting of its links depends on.
struct PageFacts {
  std::string title;               // cleaned; empty when the page has none
  std::string explanation;         // title + "-", or empty
  std::string keyword_candidates;  // words to learn, or empty
  bool on_topic = false;
  bool link_page_title = false;
};

// A page read up to its links: the text in CP932 (converted when it came in another code set)
// and where the link scan starts.
struct PageRead {
  bool analysable = false;  // inside the size window and holding "<"
  std::string text;
  bool text_is_cp932 = false;                          // converted from `code_set`
  common::CodeSet code_set = common::CodeSet::kCp932;  // the page's own (its links' queries)
  std::size_t links_from = 0;
  PageFacts facts;

  // The text the link scan reads: what follows the title, or the whole page.
  std::string_view LinkText() const { return std::string_view(text).substr(links_from); }
  bool LinksScannable() const { return analysable && LinkText().size() <= kMaxScannedText; }
};

// Reads the title of a fetched page and derives its facts. A page is analysed only when its
// size minus 5 lies between 50 and 100,000 and it holds "<". When it has a title marker, a page
// in EUC-JP, ISO-2022-JP or UTF-8 is converted to CP932 first (`declared_charset` is the
// charset the server named, may be empty), and the title runs from the marker to the next "<",
// cut to 220 bytes. Pure; any thread.
PageRead ReadPage(std::string body, std::string_view declared_charset, const PageReadRules& rules);

// Called with each examined link that was not dropped; returning false ends the scan.
using LinkVerdictSink = std::function<bool(LinkVerdict verdict)>;

// Scans the page's links and examines each value (read in CP932 also on a page that was not
// converted); a kept link is in its wire form (common/wire_address.h), its query in the page's
// code set; the count covers every examined value,
// dropped or not. A value that fails to be examined is dropped alone. After the values, the
// lazy-loaded, srcset and og:image addresses of the page are examined too (not counted).
LinkScanResult ScanPageLinks(const PageRead& page, std::string_view page_url,
                             const PageReadRules& rules, const std::atomic<bool>* stop,
                             const LinkVerdictSink& on_link);

// True when a finished scan lets the page teach the keyword's words: it was read to its end
// or stopped, and more than one value was examined.
bool ScanTeachesKeywords(const LinkScanResult& scan);

}  // namespace zarn
