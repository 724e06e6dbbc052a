#include "crawler/program/zarn_model.h"

#include <chrono>

namespace zarn {
namespace {

// How long a model destroyed without its shutdown waits for its workers.
constexpr std::chrono::seconds kUnshutWorkerWait{10};

ShellPlatform WindowPlatform(const ZarnServices& s) {
  return {s.ui, s.clock, s.system, s.dialogs, s.shell, s.browser, s.browser_proxy, s.failure_log};
}

}  // namespace

ZarnModel::ZarnModel(ZarnServices services)
    : services_(std::move(services)),
      window_(services_.home, WindowPlatform(services_)),
      aria2_(
          services_.aria2
              ? std::make_unique<Aria2Manager>(
                    Aria2Services{window_, services_.aria2->rpc, services_.aria2->processes,
                                  services_.aria2->clipboard, services_.ui, services_.aria2->ports},
                    services_.aria2->timeouts)
              : nullptr),
      download_neighbours_(download_list_, nullptr, aria2_.get()),
      crawl_({.window = window_,
              .ui = services_.ui,
              .dialogs = services_.dialogs,
              .narration = narration_,
              .random = services_.random,
              .end_pause_ms = services_.run_end_pause_ms},
             &download_neighbours_),
      slideshow_(
          services_.slideshow_windows
              ? std::make_unique<Slideshow>(window_, crawl_.state(), *services_.slideshow_windows)
              : nullptr),
      download_list_commands_(download_list_, resume_list_, window_, services_.shell,
                              services_.dialogs),
      story_({services_.story_pane ? *services_.story_pane : story_pane_, window_, crawl_.state(),
              services_.random, services_.clock}),
      keyword_memo_(services_.clock, window_, crawl_.state()),
      download_steps_(
          {crawl_.state(), window_, download_list_, resume_list_, &story_, aria2_.get()}),
      http_(std::make_shared<CrawlClients>(services_.http)),
      chain_workers_(
          window_.workers(), services_.ui,
          std::make_shared<PageWorker>(
              CrawlWorkerContext{services_.ui, crawl_.state(), window_, services_.random}, http_),
          std::make_shared<DownloadWorker>(services_.ui, download_steps_, crawl_.state(), *http_,
                                           services_.ftp)),
      resume_steps_(resume_list_, window_, download_steps_),
      resume_workers_(
          window_.workers(), services_.ui,
          std::make_shared<ResumeWorker>(services_.ui, resume_steps_, crawl_.state().StopFlag,
                                         *http_, services_.ftp)),
      resume_commands_({crawl_, window_, resume_list_, download_list_, narration_, services_.random,
                        services_.dialogs, services_.shell, services_.ui, services_.clock,
                        common::Now, &resume_workers_}),
      handoff_items_(services_.front_window ? std::make_unique<HandoffItems>(HandoffItemsServices{
                                                  window_, crawl_, *services_.front_window})
                                            : nullptr) {
  // Where the graph runs in a circle, the later part is given to the earlier one here: the
  // crawl's neighbours ask the resume commands (which end runs through the crawl), the crawl
  // starts the chains' workers (which work on its state), the crawl tells the story (which
  // reads its state), and the window forwards its commands to the parts built on it.
  download_neighbours_.SetResume(&resume_commands_);
  crawl_.SetWorkers(&chain_workers_);
  narration_.Attach(&story_);
  window_.SetSeams({.crawl = &crawl_,
                    .resume = &resume_commands_,
                    .slideshow = slideshow_.get(),
                    .download_manager = aria2_.get(),
                    .download_list = &download_list_commands_});
}

ZarnModel::~ZarnModel() {
  if (shut_down_) return;
  // Without the shutdown (a test's model), the workers are still asked to end before the
  // parts they were given go.
  window_.workers().StopAll(std::chrono::steady_clock::now() + kUnshutWorkerWait);
}

void ZarnModel::StartUp() {
  window_.StartUp();
  const ZarnSettings& settings = window_.settings();
  http_->UsePoliteness(
      {.robots = settings.robots || services_.robots, .per_host = settings.host_limit});
}

void ZarnModel::ShutDown() {
  if (shut_down_) return;
  shut_down_ = true;
  window_.ShutDown();
  if (aria2_) aria2_->ShutDown();
}

}  // namespace zarn
