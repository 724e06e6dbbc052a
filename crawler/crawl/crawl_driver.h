#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/date_time.h"
#include "common/liveness.h"
#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/crawl_sources.h"
#include "crawler/crawl/crawl_state.h"
#include "crawler/crawl/narration.h"
#include "crawler/crawl/random_source.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/shell_seams.h"
#include "platform/dialogs.h"
#include "platform/ui_thread.h"

namespace zarn {

// What the run asks of parts built beside the crawl: the download list view, the external
// download manager and the resume list. Each default does nothing. Main thread only.
class CrawlNeighbours {
 public:
  virtual ~CrawlNeighbours() = default;
  // ListView1 emptied at the start of each cycle.
  virtual void EmptyDownloadList() {}
  // The first cycle of a run with "aria2" checked: the keyword on the clipboard and a new
  // folder requested from the download manager (the part decides whether its box is checked).
  virtual void RequestDownloadManagerFolder(const std::string& /*keyword*/) {}
  // Resume workers running now (the stop command acts while any does).
  virtual int RunningResumeWorkers() const { return 0; }
};

// The services of the driver. None is owned; all must outlive it.
struct CrawlDriverServices {
  MainWindowModel& window;
  platform::UiThread& ui;
  platform::Dialogs& dialogs;
  Narration& narration;
  RandomSource& random;
  // The local date and time ("Url_" keywords of collect runs).
  std::function<common::DateTime()> now = common::Now;
  // How long a run's end lets the window's events run before its buttons come back; a run
  // without a window has nothing to settle and ends at once.
  int end_pause_ms = 40;
};

// The crawl driver: turns a keyword, the page on screen or a handed-over list into a run of
// worker chains, walks on to the next results page or batch, repeats the crawl over the sites
// found for the overdrive cycles and ends the run. It owns the crawl state and is the
// window's crawl seam. Every step runs on the main thread; worker end events arrive there
// through ChainWorkers.
class CrawlDriver : public CrawlRunSeam {
 public:
  explicit CrawlDriver(CrawlDriverServices services, CrawlNeighbours* neighbours = nullptr);
  CrawlDriver(const CrawlDriver&) = delete;
  CrawlDriver& operator=(const CrawlDriver&) = delete;

  CrawlState& state() { return state_; }
  CrawlSources& sources() { return sources_; }
  // The chains' workers; without them a chain ends at once (nothing is crawled).
  void SetWorkers(ChainWorkers* workers) { workers_ = workers; }

  // The steps of a run, in the order they come.
  // 検索 (the seam's Find): a keyword run from the keyword box; nothing when it is empty.
  void Find() override;
  // From Find: the results address of the chosen engine; the cycle starts at once when the
  // search goes straight to download or a handed list waits, else the results page is shown.
  void StartKeywordSearch();
  // 収集 (the seam's Collect): a run over the page in the address box; nothing when empty.
  void Collect() override;
  // From Collect: the keyword box named after the page (or "Url_" and the time); the cycle
  // starts.
  void StartAddressCollect();
  // Each cycle's start (first and overdrive cycles): folders checked, stored lists read, the
  // first pages fetched from their source.
  void StartCycle();
  // A page source filled CrawlList: the chains start, or the running chains take the pages.
  void OnPagesReady();
  // A page worker of `chain` ended: its download worker follows.
  void OnPageWorkerEnded(ChainRoster::Ticket chain);
  // A download worker of `chain` ended, or the chain was woken: the chain's next work (pages,
  // files, the next results page or batch), parked, or its end.
  void ContinueChain(ChainRoster::Ticket chain);
  // A chain ended: once none runs, the next overdrive cycle starts or the run ends.
  void EndCycle();
  // The run's end: lists emptied, commands enabled, the closing story, power-off if asked.
  // Also called by the resume commands when their last worker ended.
  void EndRun();
  // S (the seam's Stop): while a run goes, every worker is asked to stop and the run is
  // reset to rest.
  void Stop() override;

  // CrawlRunSeam
  void ClearRunState() override;
  void CreateWorkLists() override;
  void RequestStopAndEnd() override;
  int CycleCounter() const override { return state_.CycleCounter; }
  void SaveKeywordPages() override;
  void FreeWorkLists() override;
  void BrowserDocumentComplete(const std::string& url, bool top_level) override;
  void BrowserLoadFailed(const std::string& url) override;

 private:
  ZarnSettings& settings() { return window_.settings(); }
  void ResetRunStatistics();
  void ReadRunLists();
  // FolderKeyword, DisplayKeyword and LanguageTag from the keyword box.
  void CleanKeyword();
  void AskUserName();
  void TellStories(std::initializer_list<int> slots);
  void TellEitherStory(int first, int second);
  // Whether a run is going: harvesting or chains running, or resume workers running.
  bool RunGoing() const;
  // A worker's end event: `step` for `chain`, unless the driver is gone by then.
  std::function<void()> WhileAlive(void (CrawlDriver::*step)(ChainRoster::Ticket),
                                   ChainRoster::Ticket chain);
  void StartPageWorker(ChainRoster::Ticket chain);
  void StartDownloadWorker(ChainRoster::Ticket chain);
  // Parked chains look for work again: a page worker ended or new pages came.
  void WakeParkedChains();
  // The chain ends; once no chain is left the cycle ends.
  void EndChain(ChainRoster::Ticket chain);
  void EmptyAllLists();
  // A failed folder creation leaves no chain to end the run: back to rest.
  void AbandonPreparation();

  MainWindowModel& window_;
  platform::UiThread& ui_;
  int end_pause_ms_;
  platform::Dialogs& dialogs_;
  Narration& narration_;
  RandomSource& random_;
  std::function<common::DateTime()> now_;
  CrawlNeighbours* neighbours_;
  CrawlNeighbours no_neighbours_;
  ChainWorkers* workers_ = nullptr;
  CrawlState state_;
  CrawlSources sources_;
  // The chain that went for the next results page or batch (NextPageLoading).
  ChainRoster::Ticket fetching_chain_;
  // Worker end events arrive later; a driver destroyed meanwhile must not be reached.
  common::Liveness liveness_;
};

}  // namespace zarn
