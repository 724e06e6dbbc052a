#pragma once

#include <memory>

#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/support/scripted_random.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/support/fake_platform.h"
#include "support/temp_dir.h"

namespace zarn {

// A main window model in a temporary home with fake services, a crawl state and scripted
// chances: what the steps of the crawl workers reach through their context. The test thread
// is the UI thread: workers' calls wait in the UI thread's queue until the test runs them.
class CrawlWindowFixture {
 public:
  CrawlWindowFixture()
      : window_(home_.path(), fakes_.Services()), context_{fakes_.ui, state_, window_, random_} {}

  platform::ManualUiThread& ui() { return fakes_.ui; }
  CrawlState& state() { return state_; }
  MainWindowModel& window() { return window_; }
  ScriptedRandom& random() { return random_; }
  const CrawlWorkerContext& context() const { return context_; }

 private:
  testing_support::TempDir home_;
  FakePlatform fakes_;
  MainWindowModel window_;
  CrawlState state_;
  ScriptedRandom random_;
  CrawlWorkerContext context_;
};

}  // namespace zarn
