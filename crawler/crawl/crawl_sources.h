#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/liveness.h"
#include "crawler/crawl/crawl_state.h"
#include "crawler/crawl/narration.h"
#include "crawler/crawl/random_source.h"
#include "crawler/shell/main_window_model.h"
#include "platform/ui_thread.h"
#include "platform/web_view.h"

namespace zarn {

// Where the pages to crawl come from: a handed-over or overdrive list given out in batches of
// 100 (TakeHandedBatch), the stored page lists of earlier runs (TakeStoredPages), or a results page
// shown in the embedded browser and harvested when its document completes (ShowResultsPage,
// SortLink). Each source fills CrawlList and then calls `pages_ready` (the driver's OnPagesReady):
// at once for the lists, on document completion for a results page. Main thread only; it does not
// own what it is given, all of which must outlive it.
class CrawlSources {
 public:
  CrawlSources(CrawlState& state, MainWindowModel& window, platform::UiThread& ui,
               Narration& narration, RandomSource& random, std::function<void()> pages_ready);

  // The pages for the chains from their source: the next batch of a handed-over or overdrive
  // list, the next batch of the stored page lists ("独自リストの利用"), or the results page shown.
  void FetchPages();
  // Shows ResultsUrl in the embedded browser; the harvest follows on completion.
  void ShowResultsPage();
  // A document of the embedded browser completed: while CrawlActive, the top-level document
  // ShowResultsPage asked for is read (one snapshot) and harvested.
  void DocumentComplete(bool top_level);
  // The browser could not load `url`: when it is the page ShowResultsPage asked for, the failure is
  // shown and counted, and the run goes on as after a page without links (the end of the
  // results).
  void PageLoadFailed(const std::string& url);
  // The harvest of one read results page: SortLink for the anchors, then the images, of the
  // document and then of each frame; the next page; OnPagesReady.
  void Harvest(const platform::DocumentSnapshot& snapshot);
  // Sorts one link of a results page into CandidateList or CrawlList, or finds in it the next
  // results page.
  void SortLink(const std::string& url, const std::string& anchor_text);
  // The next 100 entries of StartList into CrawlList; the last batch ends the handed list.
  void TakeHandedBatch();
  // StartList filled once from the keyword's stored pages, or the pages of the dictionaries
  // related to the keyword; then its next batch into CrawlList, the last one ending the run's
  // results.
  void TakeStoredPages();

 private:
  void HarvestDocument(const platform::DocumentSnapshot& document);
  // The page file of a dictionary file name: "Maindata/" + name without ".txt" + "." + tag.
  std::filesystem::path PageFileOf(const std::string& dictionary_name) const;
  // Appends the lines of a page file to StartList; false once StartList holds more than
  // 14,999 entries (nothing appended then).
  bool AppendPageFile(const std::filesystem::path& file);
  bool IsRelated(const std::vector<std::string>& dictionary) const;
  const ZarnSettings& settings() { return window_.settings(); }

  CrawlState& state_;
  MainWindowModel& window_;
  platform::UiThread& ui_;
  Narration& narration_;
  RandomSource& random_;
  std::function<void()> pages_ready_;
  // ShowResultsPage sent the browser to ResultsUrl and its document has not completed yet.
  bool page_awaited_ = false;
  // Snapshots arrive later; a source destroyed meanwhile must not be reached.
  common::Liveness liveness_;
};

// Whether `text` contains, letter case ignored, one of the non-empty `lines`.
bool ContainsAnyLine(const std::string& text, const std::vector<std::string>& lines);

}  // namespace zarn
