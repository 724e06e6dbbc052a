#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crawler/companion/aria2_manager.h"
#include "crawler/companion/handoff_items.h"
#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/crawl/narration.h"
#include "crawler/crawl/page_worker.h"
#include "crawler/crawl/random_source.h"
#include "crawler/download/download_list_commands.h"
#include "crawler/download/download_neighbours.h"
#include "crawler/download/download_steps.h"
#include "crawler/download/download_worker.h"
#include "crawler/download/report_list.h"
#include "crawler/download/resume_commands.h"
#include "crawler/download/resume_steps.h"
#include "crawler/download/resume_worker.h"
#include "crawler/program/crawl_clients.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/slideshow/slideshow.h"
#include "crawler/story/keyword_memo.h"
#include "crawler/story/story_pane.h"
#include "crawler/story/story_pane_slot.h"
#include "crawler/story/story_teller.h"
#include "platform/browser_proxy.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/failure_log.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "platform/loopback_ports.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/ui_thread.h"
#include "platform/web_view.h"

namespace zarn {

// What the hand-off to aria2 needs of the program besides the model.
struct Aria2Platform {
  platform::HttpClientFactory& rpc;  // the JSON-RPC calls
  platform::ProcessLauncher& processes;
  platform::Clipboard& clipboard;
  platform::LoopbackPorts& ports;
  Aria2Timeouts timeouts = {};
};

// What the model borrows from the program; all must outlive it. The optional parts are left
// out by a program without them (a headless run has no slideshow, no aria2, no hand-off).
struct ZarnServices {
  std::filesystem::path home;
  platform::UiThread& ui;
  platform::Clock& clock;
  platform::System& system;
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::WebView& browser;  // WebBrowser2, or the fetched pages of a headless run
  RandomSource& random;
  // The clients of the page, download and resume workers (made polite by the model).
  std::shared_ptr<platform::HttpClientFactory> http;
  platform::FtpClientFactory& ftp;
  // The web engine's route (the proxy the workers use); null where no engine loads pages.
  platform::BrowserProxy* browser_proxy = nullptr;
  // The slideshow window 閃光ブラウザ; null: no slideshow.
  SlideshowWindowFactory* slideshow_windows = nullptr;
  // CheckBox23 "aria2"; nullopt: no external download manager.
  std::optional<Aria2Platform> aria2 = std::nullopt;
  // The window brought forward by the browser's hand-off; null: no hand-off items.
  FrontWindow* front_window = nullptr;
  // Where the story is told from the start; null: the window attaches its pane later.
  StoryPane* story_pane = nullptr;
  // Honour the sites' robots.txt whatever zarn.ini says (--robots).
  bool robots = false;
  // Where swallowed failures are written; null: standard error only.
  std::shared_ptr<platform::FailureLog> failure_log = nullptr;
  // The pause a run's end gives the window's events (0: no window, the run ends at once).
  int run_end_pause_ms = 40;
};

// zarn as a model: the main window's model and every part built on it — the crawl driver and
// its worker chains, the download and resume lists with their commands, steps and workers,
// the story and the keyword memo, the slideshow, the aria2 hand-off and the browser's
// hand-off items — connected to each other, with the start-up and the shutdown. It owns and
// connects; the parts do the work. The Qt window shows the parts (and attaches the story's
// pane); a headless run drives them. UI thread only.
class ZarnModel {
 public:
  explicit ZarnModel(ZarnServices services);
  // Without ShutDown first (a test's model), the workers are still stopped (bounded wait).
  ~ZarnModel();
  ZarnModel(const ZarnModel&) = delete;
  ZarnModel& operator=(const ZarnModel&) = delete;

  // The pane the story is told in, once the window holding it exists; what was told before
  // (the prologue) is handed over. Detached before the pane goes.
  void AttachStoryPane(StoryPane& pane) { story_pane_.Attach(pane); }
  void DetachStoryPane() { story_pane_.Detach(); }

  // FormCreate: the window's start-up (settings read, resume list loaded, home page shown);
  // the crawl's requests follow the politeness of zarn.ini as read now.
  void StartUp();
  // FormDestroy: the window's shutdown (workers stopped with one bounded wait, everything
  // written), then an aria2c zarn started is stopped. Once.
  void ShutDown();
  // The names of the workers that had not ended when the shutdown went on without them.
  const std::vector<std::string>& WorkersLeftRunning() const {
    return window_.WorkersLeftRunning();
  }

  MainWindowModel& window() { return window_; }
  CrawlDriver& crawl() { return crawl_; }
  CrawlState& state() { return crawl_.state(); }
  DownloadList& downloads() { return download_list_; }
  ResumeList& resumes() { return resume_list_; }
  ResumeCommands& resume_commands() { return resume_commands_; }
  DownloadListCommands& download_list_commands() { return download_list_commands_; }
  StoryTeller& story() { return story_; }
  KeywordMemo& keyword_memo() { return keyword_memo_; }
  // Null when the program has none.
  Slideshow* slideshow() { return slideshow_.get(); }
  Aria2Manager* aria2() { return aria2_.get(); }
  HandoffItems* handoff_items() { return handoff_items_.get(); }

 private:
  ZarnServices services_;
  MainWindowModel window_;
  // The crawl tells the story, which reads the crawl's state: built after the crawl, it is
  // reached through the relay.
  NarrationRelay narration_;
  StoryPaneSlot story_pane_;
  DownloadList download_list_;
  ResumeList resume_list_;
  std::unique_ptr<Aria2Manager> aria2_;
  DownloadNeighbours download_neighbours_;
  CrawlDriver crawl_;
  std::unique_ptr<Slideshow> slideshow_;
  DownloadListCommands download_list_commands_;
  StoryTeller story_;
  KeywordMemo keyword_memo_;
  DownloadSteps download_steps_;
  std::shared_ptr<CrawlClients> http_;
  ThreadedChainWorkers chain_workers_;
  ResumeSteps resume_steps_;
  ThreadedResumeWorkers resume_workers_;
  ResumeCommands resume_commands_;
  std::unique_ptr<HandoffItems> handoff_items_;
  bool shut_down_ = false;
};

}  // namespace zarn
