#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "browser/core/page_navigator.h"
#include "browser/shell/ui/tform1.h"
#include "browser/shell/web_engine_controls.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/scripted_dialogs.h"

namespace vorlane::testing_fakes {

// Web-engine controls that count what they were asked to do.
struct CountingEngine : WebEngineControls {
  void ClearCache() override { ++cache; }
  void ClearCookies() override { ++cookies; }
  void ClearVisitedLinks() override { ++visited; }
  bool UsesSystemProxy() const override { return system_proxy; }
  void SetUseSystemProxy(bool use) override { system_proxy = use; }
  int cache = 0;
  int cookies = 0;
  int visited = 0;
  bool system_proxy = true;
};

// A navigator that records every address it is asked to show.
struct RecordingNavigator : PageNavigator {
  void UrlNav(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

// The services of a main window made of fakes; the home doubles as the working directory.
struct FormFakes {
  TForm1Services Services(const std::filesystem::path& home) {
    return {.home = home,
            .working_dir = home,
            .system = system,
            .dialogs = dialogs,
            .ui = ui,
            .engine = engine,
            .install_error_handler = {},
            .arguments = {}};
  }
  platform::FakeSystem system;
  platform::ScriptedDialogs dialogs;
  platform::ManualUiThread ui;
  CountingEngine engine;
  RecordingNavigator navigator;
};

}  // namespace vorlane::testing_fakes
