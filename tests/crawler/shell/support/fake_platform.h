#pragma once

#include <memory>

#include "crawler/shell/main_window_model.h"
#include "platform/failure_log.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_web_view.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/recording_browser_proxy.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"

namespace zarn {

// The fake services of a main window model made by a test. The thread that makes it is the
// UI thread of its ManualUiThread.
struct FakePlatform {
  ShellPlatform Services() {
    return {ui, clock, system, dialogs, shell, view, &browser_proxy, failure_log};
  }
  platform::ManualUiThread ui;
  platform::FakeClock clock;
  platform::FakeSystem system;
  platform::ScriptedDialogs dialogs;
  platform::RecordingShell shell;
  platform::FakeWebView view;
  platform::RecordingBrowserProxy browser_proxy;
  // Standard error only until a test opens a file for it.
  std::shared_ptr<platform::FailureLog> failure_log = std::make_shared<platform::FailureLog>();
};

}  // namespace zarn
