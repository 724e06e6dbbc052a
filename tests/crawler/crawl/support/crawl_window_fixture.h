#pragma once

#include <memory>

#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/support/scripted_random.h"
#include "crawler/shell/main_window_model.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_web_view.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace zarn {

// A main window model in a temporary home with fake services, a crawl state and scripted
// chances: what the steps of the crawl workers reach through their context. The test thread
// is the UI thread: workers' calls wait in the UI thread's queue until the test runs them.
class CrawlWindowFixture {
 public:
  CrawlWindowFixture()
      : window_(home_.path(), ShellPlatform{ui_, clock_, system_, dialogs_, shell_, view_}),
        context_{ui_, state_, window_, random_} {}

  platform::ManualUiThread& ui() { return ui_; }
  CrawlState& state() { return state_; }
  MainWindowModel& window() { return window_; }
  ScriptedRandom& random() { return random_; }
  const CrawlWorkerContext& context() const { return context_; }

 private:
  testing_support::TempDir home_;
  platform::ManualUiThread ui_;
  platform::FakeClock clock_;
  platform::FakeSystem system_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingShell shell_;
  platform::FakeWebView view_;
  MainWindowModel window_;
  CrawlState state_;
  ScriptedRandom random_;
  CrawlWorkerContext context_;
};

}  // namespace zarn
