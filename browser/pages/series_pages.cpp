#include "browser/pages/series_pages.h"

#include <algorithm>

#include "browser/lists/top_row.h"
#include "browser/pages/document_source.h"
#include "browser/pages/page_window.h"
#include "browser/sites/site_rules.h"

namespace vorlane {
namespace {

// At most this many frames of a page are scanned after the page itself.
constexpr int kMaxFrames = 10;

}  // namespace

bool SeriesPages::Applies() const {
  if (SeriesPending) return true;
  const std::optional<std::size_t> selected = p_.top.Selected();
  // A root row carries the same series mark, so the file name must be checked as well.
  return selected && p_.top.Cell(*selected, kTopUrl2) == kSeriesMark &&
         p_.top.Cell(*selected, kTopFileName) == kNextMark;
}

std::string SeriesPages::SelectedUntakenNextRow() const {
  // Past this test a row is known to be selected, since Applies can then be true only through the
  // selection.
  if (SeriesPending || !Applies()) return {};
  const std::string& url = p_.top.Cell(*p_.top.Selected(), kTopUrl);
  return p_.visited.Contains(url) ? std::string() : url;
}

bool SeriesPages::Process(PageWindow& window, const std::string& completed_url,
                          const std::string& location, const std::string& last_nav_url,
                          const platform::DocumentSnapshot& page) {
  if (!SeriesPending) {
    if (p_.visited.Contains(completed_url)) return false;  // processed before
    p_.visited.Add(completed_url);
  }
  if (p_.top.Empty()) {
    window.SeriesRow = 0;
    p_.visited.Add(location);
    p_.fill.AddRow({.Url = location,
                    .Url2 = std::string(kSeriesMark),
                    .FileName = std::string(kRootMark) + p_.keyword_box.Text()});
  } else {
    const std::optional<std::size_t> selected = p_.top.Selected();
    // A page that is not the selected row's page is not part of the series.
    if (!selected || p_.top.Cell(*selected, kTopUrl) != last_nav_url) return false;
    window.SeriesRow = static_cast<int>(*selected);
  }
  Get(window, page);
  Owari(window);
  SeriesPending = false;
  return true;
}

void SeriesPages::Get(PageWindow& window, const platform::DocumentSnapshot& page) {
  window.NextPageUrl.clear();
  if (!page.has_document) return;
  platform::BudgetedRegex page_regex(p_.regex, kPageRuleSteps);
  page_regex_ = &page_regex;
  struct Reset {
    const platform::Regex*& regex;
    ~Reset() { regex = nullptr; }
  } reset{page_regex_};
  ScanDocument(window, page);
  const int frames = std::min<int>(static_cast<int>(page.frames.size()), kMaxFrames);
  for (int i = 0; i < frames; ++i) {
    const platform::DocumentSnapshot* frame = GetFrame(page, i);
    if (frame == nullptr) break;
    ScanDocument(window, *frame);
  }
  if (page_regex.Spent()) {
    platform::WriteFailure(p_.failure_log, "series pages",
                           "the site's rules took too long on " + page.url +
                               "; the rest of its links were judged without them");
  }
}

void SeriesPages::ScanDocument(PageWindow& window, const platform::DocumentSnapshot& document) {
  int k = 0;
  for (const platform::AnchorSnapshot& anchor : document.anchors) {
    if (anchor.href.empty()) continue;
    ++k;
    // The row the previous anchor made links on to this one.
    if (!p_.top.Empty() && k == 0) p_.top.SetCell(p_.top.RowCount() - 1, kTopUrl2, anchor.href);
    if (window.NextPageUrl.empty() && IsNextPageLink(anchor)) {
      const SiteSetting& s = p_.site;
      window.NextPageUrl =
          s.nextPattern.empty()
              ? anchor.href
              : platform::RegexReplace(Rx(), s.nextPattern, anchor.href, s.nextReplace);
      continue;
    }
    if (!Takes(anchor)) continue;
    TopRow row{.Url = anchor.href, .FileName = anchor.text};
    if (!p_.site.pattern.empty()) {
      row.Url = platform::RegexReplace(Rx(), p_.site.pattern, anchor.href, p_.site.replace);
    }
    k = -1;
    p_.fill.AddRow(row);
  }
}

bool SeriesPages::IsNextPageLink(const platform::AnchorSnapshot& anchor) const {
  const SiteSetting& s = p_.site;
  const bool has_words = !s.nextWords.empty();
  const bool has_links = !s.nextLinks.empty();
  const bool w = has_words && ContainsAny(s.nextWords, anchor.text);
  const bool l = has_links && MatchesAny(Rx(), s.nextRegexp, s.nextLinks, anchor.href);
  return has_words && has_links ? w && l : w || l;
}

bool SeriesPages::Takes(const platform::AnchorSnapshot& anchor) const {
  const SiteSetting& s = p_.site;
  const std::string& url = anchor.href;
  const std::string& text = anchor.text;
  if (ContainsAny(s.evasionWords, text)) return false;
  if (MatchesAny(Rx(), s.evasionRegexp, s.evasionLinks, url)) return false;
  if (!ContainsAll(s.requiredWords, text)) return false;
  if (!MatchesAll(Rx(), s.requiredRegexp, s.requiredLinks, url)) return false;
  const ListFilter& f = p_.filter;
  const FilterRules& rules = f.Rules();
  const AvoidRules& top = rules.Of(FilteredList::kTop);
  if (rules.required_urls_on && !f.HasRequiredPart(url)) return false;
  if (top.avoid_types_on && f.AvoidedExtension(FilteredList::kTop, url)) return false;
  if (top.avoid_urls_on && f.AvoidedUrl(FilteredList::kTop, url)) return false;
  if (top.avoid_words_on && f.AvoidedWord(FilteredList::kTop, text)) return false;
  return true;
}

void SeriesPages::Owari(PageWindow& window) {
  if (p_.top.Empty()) return;
  if (!window.NextPageUrl.empty()) {
    p_.fill.AddRow({.Url = window.NextPageUrl,
                    .Url2 = std::string(kSeriesMark),
                    .FileName = std::string(kNextMark)});
  }
  const auto row = static_cast<std::size_t>(window.SeriesRow);
  p_.top.Select(row);
  p_.host.ScrollIntoView(ListId::kTop, row);
  p_.fill.UpdateListCommands();
}

}  // namespace vorlane
