#include "crawler/crawl/page_analysis.h"

#include <utility>

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "crawler/crawl/lazy_image_scan.h"
#include "crawler/crawl/page_title.h"
#include "platform/failure_log.h"

namespace zarn {
namespace {

constexpr std::size_t kSizeSlack = 5;
constexpr std::size_t kMinAnalysedSize = 50;
constexpr std::size_t kMaxAnalysedSize = 100000;
constexpr std::size_t kMaxTitleBytes = 220;

bool InSizeWindow(std::size_t n) {
  return n >= kMinAnalysedSize + kSizeSlack && n <= kMaxAnalysedSize + kSizeSlack;
}

// Position just after the title marker ("itle>", else "ITLE>", both exact case), or npos.
std::size_t AfterTitleMarker(std::string_view text) {
  for (std::string_view marker : {std::string_view("itle>"), std::string_view("ITLE>")}) {
    if (std::size_t at = common::FindSjis(text, marker); at != std::string_view::npos) {
      return at + marker.size();
    }
  }
  return std::string_view::npos;
}

// Pages in the Japanese code sets other than CP932, and UTF-8 pages of today's web, are read
// in CP932 like every other text; CP932, ASCII and undecidable text stay as they are.
bool NeedsConversion(common::CodeSet set) {
  return set == common::CodeSet::kEucJp || set == common::CodeSet::kIso2022Jp ||
         set == common::CodeSet::kUtf8;
}

}  // namespace

PageRead ReadPage(std::string body, std::string_view declared_charset, const PageReadRules& rules) {
  PageRead page;
  page.text = std::move(body);
  if (!InSizeWindow(page.text.size()) || page.text.find('<') == std::string::npos) return page;
  page.analysable = true;
  page.code_set = common::DetectCodeSet(page.text, declared_charset);
  if (AfterTitleMarker(page.text) == std::string::npos) return page;

  if (NeedsConversion(page.code_set)) {
    page.text = common::ToCp932(page.text, page.code_set);
    page.text_is_cp932 = true;
  }
  // The marker is looked for again: conversion moves it (and an ISO-2022-JP marker may have
  // been the bytes of a double-byte character).
  const std::string_view text = page.text;
  const std::size_t title_from = AfterTitleMarker(text);
  if (title_from == std::string_view::npos) return page;
  std::size_t title_end = text.find('<', title_from);
  if (title_end == std::string_view::npos) title_end = text.size();
  page.links_from = std::min(title_end + 1, text.size());

  PageFacts& facts = page.facts;
  facts.title =
      CleanTitle(common::CutBytes(text.substr(title_from, title_end - title_from), kMaxTitleBytes));
  facts.link_page_title = IsLinkPageTitle(facts.title);
  facts.on_topic = IsOnTopic(facts.title, FirstKeywordWord(rules.folder_keyword));
  facts.explanation = Explanation(facts.title, rules.describe_files);
  facts.keyword_candidates = KeywordCandidates(facts.title);
  return page;
}

LinkScanResult ScanPageLinks(const PageRead& page, std::string_view page_url,
                             const PageReadRules& rules, const std::atomic<bool>* stop,
                             const LinkVerdictSink& on_link) {
  if (!page.LinksScannable()) return {LinkScanEnd::kNoMoreValues, 0};
  const bool convert_values = !page.text_is_cp932 && NeedsConversion(page.code_set);
  auto examine = [&](std::string_view value) {
    LinkVerdict verdict;
    try {
      verdict = convert_values ? ExamineLink(common::ToCp932(value, page.code_set), page_url,
                                             rules.extensions, page.code_set)
                               : ExamineLink(value, page_url, rules.extensions, page.code_set);
    } catch (const std::exception& e) {
      platform::WriteFailure(rules.failure_log, "page analysis", e.what());
      return true;  // this link only
    }
    return verdict.Dropped() || on_link(std::move(verdict));
  };
  LinkScanResult scan = ScanLinkValues(page.LinkText(), stop, examine);
  // Lazy-loaded and srcset images the value scan cannot see (or skips past with a long
  // placeholder) are examined after it; they do not count as scanned values, and a link seen
  // twice is queued once by the candidate list.
  if (scan.end == LinkScanEnd::kNoMoreValues || scan.end == LinkScanEnd::kNoValueEnd) {
    ScanLazyImages(page.LinkText(), [&](std::string_view address) {
      if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        scan.end = LinkScanEnd::kStopped;
        return false;
      }
      if (examine(address)) return true;
      scan.end = LinkScanEnd::kSinkEnded;
      return false;
    });
  }
  return scan;
}

bool ScanTeachesKeywords(const LinkScanResult& scan) {
  return (scan.end == LinkScanEnd::kNoMoreValues || scan.end == LinkScanEnd::kStopped) &&
         scan.link_count > 1;
}

}  // namespace zarn
