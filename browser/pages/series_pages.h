#pragma once

#include <cstdint>
#include <string>

#include "browser/core/history_box_model.h"
#include "browser/lists/list_filter.h"
#include "browser/lists/list_model.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/visited_urls.h"
#include "browser/sites/site_setting.h"
#include "platform/failure_log.h"
#include "platform/regex.h"
#include "platform/web_view.h"

namespace vorlane {

class PageWindow;

// What series processing works on. Borrowed; all must outlive it.
struct SeriesParts {
  ListModel& top;                               // ListView3
  TopListFill& fill;                            // AddRow, UpdateListCommands
  VisitedUrls& visited;                         // `VisitedUrls`
  const ListFilter& filter;                     // the Top list's rules
  const SiteSetting& site;                      // the active site's rules
  const platform::Regex& regex;                 // RegexTest, RegexReplace
  const HistoryBoxModel& keyword_box;           // ComboBox3: the words of a root row
  ListNavigationHost& host;                     // scrolls the Top list
  platform::FailureLog* failure_log = nullptr;  // rules that took too long; null: stderr
};

// Series mode: a completed result page feeds the Top list with its links and a "next" row for
// the page after it, so that walking down the list walks through the result pages. The
// keyword search sets `SeriesPending`; the next completed page starts a series with its root
// row, and each opened "next" row continues it. UI thread only.
class SeriesPages {
 public:
  explicit SeriesPages(SeriesParts parts) : p_(parts) {}

  // Set by the keyword search: the next completed top-level page starts a series.
  bool SeriesPending = false;
  // The keyword search starts a new series: `SeriesPending` set, and a page that completed
  // before is no longer part of a series when its document arrives.
  void StartSeries() {
    SeriesPending = true;
    ++generation_;
  }
  // Which series is the current one; it changes with every StartSeries.
  int Generation() const { return generation_; }

  // Whether a completed page is processed as a series page: `SeriesPending` is set, or the
  // Top list's selected row is a "next" row.
  bool Applies() const;
  // The address of the selected row when it is a "next" row whose page has not been taken
  // yet; empty otherwise.
  std::string SelectedUntakenNextRow() const;
  // Series processing of the page `window` completed at `completed_url` (its location
  // `location`, `last_nav_url` the address last opened through `UrlNav`), with its document
  // as read after completion. True when the page's links were taken (`Get` and `Owari` ran),
  // false when it was left alone (processed before, or not the selected row's page).
  bool Process(PageWindow& window, const std::string& completed_url, const std::string& location,
               const std::string& last_nav_url, const platform::DocumentSnapshot& page);

  // Matching steps the site's rules may take over one page's links together (about a third of
  // a second): a pattern that backtracks at every link cannot hold the window longer.
  static constexpr std::uint64_t kPageRuleSteps = 20'000'000;

  // `Get`: the links of the page and of up to 10 of its frames into the Top list, and the
  // next-page link into `NextPageUrl`. The site's rules over all of them share kPageRuleSteps;
  // once spent, no further pattern matches on that page.
  void Get(PageWindow& window, const platform::DocumentSnapshot& page);
  // `Owari`: the "next" row, the selection of `SeriesRow`, the Top-list commands.
  void Owari(PageWindow& window);

 private:
  // The anchors of one document, with the counter K of that document.
  void ScanDocument(PageWindow& window, const platform::DocumentSnapshot& document);
  bool IsNextPageLink(const platform::AnchorSnapshot& anchor) const;
  bool Takes(const platform::AnchorSnapshot& anchor) const;
  // The regular expressions of the page being taken: its budget while Get runs.
  const platform::Regex& Rx() const { return page_regex_ ? *page_regex_ : p_.regex; }

  SeriesParts p_;
  const platform::Regex* page_regex_ = nullptr;
  int generation_ = 0;
};

}  // namespace vorlane
