#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "crawler/crawl/case_folded_list.h"
#include "crawler/crawl/chain_roster.h"
#include "crawler/crawl/exact_text_set.h"
#include "crawler/crawl/site_key.h"

namespace zarn {

// The crawl's working lists and run scalars, under the names the crawl rules use. One object,
// owned by the crawl driver, used on the main thread only: workers reach it through calls that
// run on the main thread, one short step each. The two flags workers read while they work are
// atomics shared by pointer, so that a worker let go at shutdown never reads freed memory.
// Texts are CP932. The heroine's name is the setting User_name (ZarnSettings::user_name).
struct CrawlState {
  CrawlState();

  // Lists (none sorted; membership ignores letter case).
  CaseFoldedList StartList;      // start URLs: handed list, stored pages or an overdrive cycle
  CaseFoldedList CrawlList;      // pages waiting for a page worker; taken from the front
  CaseFoldedList CandidateList;  // "URL,explanation" files waiting for a download worker
  CaseFoldedList FoundFiles;     // file links queued since the last results page
  CaseFoldedList OverdriveList;  // pages gathered for the next overdrive cycle
  CaseFoldedList SiteKeysShort;  // site keys seen, under 40 bytes
  CaseFoldedList SiteKeysMid;    // 40 to 79 bytes
  CaseFoldedList SiteKeysLong;   // 80 bytes and more
  CaseFoldedList ResultPages;    // results pages recognised as next pages
  CaseFoldedList KeywordPages;   // good pages of the keyword (the Maindata file)
  CaseFoldedList KeywordWords;   // learned words of the keyword (the Dictionary file)
  CaseFoldedList DownloadSubfolders;
  CaseFoldedList ExtensionList;  // extensions collected in this run
  CaseFoldedList NameFilters;    // file-name filter words of this run
  CaseFoldedList DictionaryFiles;
  CaseFoldedList RelatedDictionaries;
  // Every file URL queued for download in this run (exact text): a file linked from several
  // pages, batches or cycles is fetched, and named, once.
  ExactTextSet QueuedFileUrls;

  // Scalars.
  std::string FolderKeyword;   // the keyword cleaned for file and folder names
  std::string DisplayKeyword;  // the keyword as typed, ideographic spaces made blanks
  std::string LanguageTag;     // language part of the Maindata file name: "all"
  std::string ResultsUrl;      // results page (or collect page) being harvested
  std::string NextPageUrl;
  std::string NextPageCandidate;
  std::string DownloadFolder;  // Edit14 at run start, as typed
  std::string HandedList;      // comma text of the last hand-off
  int ThreadCount = 0;         // worker chains of the run
  ChainRoster RunningChains;   // the chains of the run; reads as the number not ended
  bool CrawlActive = false;    // results-page harvesting is on
  bool EndReached = false;     // no further results page or batch
  bool NextPageLoading = false;
  bool ExternalListMode = false;  // the start list is a hand-off or an overdrive cycle
  int CycleCounter = 0;           // cycles finished in this run
  std::int64_t FilesThisRun = 0;
  std::int64_t VolumeKB = 0;
  // Files not written because the download folder had no space left or could not be written
  // (read-only, gone): the run's end tells it apart from other failures.
  std::int64_t DiskFullFiles = 0;
  int MilestoneStage = 0;
  int SlideIndex = 0;   // next crawl-list entry the slideshow shows
  int BatchOffset = 0;  // next batch of the stored-list source
  int BatchSpan = 0;    // batch size minus one of the stored-list source
  // Results pages (or the collect page) the embedded browser could not load in this run.
  int FailedPageLoads = 0;

  // Stop requested; read by every worker. Stays set until the next run clears it.
  std::shared_ptr<std::atomic<bool>> StopFlag;
  // The window is closing: set once, never cleared.
  std::shared_ptr<std::atomic<bool>> EndFlag;

  bool Stopped() const { return StopFlag->load() || EndFlag->load(); }
  // The site-key list a key belongs in.
  CaseFoldedList& SiteKeys(SiteKeyLength length);
  CaseFoldedList& SiteKeysFor(std::string_view key) { return SiteKeys(SiteKeyLengthOf(key)); }
};

}  // namespace zarn
