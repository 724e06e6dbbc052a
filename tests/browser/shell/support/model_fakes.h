#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/pages/page_fixture.h"
#include "browser/shell/main_window_view.h"
#include "browser/shell/vorlane_model.h"
#include "browser/shell/web_engine_controls.h"
#include "browser/sources/favourites_list.h"
#include "platform/core/libxml2_xml.h"
#include "platform/core/pcre2_regex.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_history_store.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/recording_clipboard.h"
#include "platform/fake/recording_shell.h"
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

struct CountingErrorHandler : EscapedErrorHandler {
  void InstallErrorHandler() override { ++installed; }
  int installed = 0;
};

// An add-favourite dialog answered from a script: the queued choices in turn, nullopt
// (cancelled) when none is left; it records the names it was offered.
struct ScriptedFavouritePrompt : FavouritePrompt {
  std::optional<FavouriteChoice> Ask(const std::string& name,
                                     const std::vector<std::string>& subfolders) override {
    offered.push_back(name);
    offered_subfolders = subfolders;
    if (answers.empty()) return std::nullopt;
    FavouriteChoice choice = answers.front();
    answers.erase(answers.begin());
    return choice;
  }
  std::vector<FavouriteChoice> answers;
  std::vector<std::string> offered;
  std::vector<std::string> offered_subfolders;
};

// A main window without widgets: it keeps the geometry the model shows it and records what
// it was asked.
struct FakeView : MainWindowView {
  explicit FakeView(VorlaneModel& model) : model(model) {}
  void PrepareWindow() override { calls.push_back("PrepareWindow"); }
  void ShowSettings() override {
    calls.push_back("ShowSettings");
    layout = model.StoredLayout();
  }
  void ShowBars() override { ++bars_shown; }
  WindowLayout CurrentLayout() const override { return layout; }
  std::vector<Band> CurrentBands() const override { return DefaultBands(); }
  void CloseWindow() override { calls.push_back("CloseWindow"); }
  void SetWindowEnabled(bool enabled) override { window_enabled.push_back(enabled); }
  bool ListHasFocus() const override { return list_focus || mid_focus; }
  bool MidListHasFocus() const override { return mid_focus; }
  void ScrollIntoView(ListId, std::size_t) override {}
  bool CtrlHeld() const override { return false; }
  int PaneWidth() const override { return layout.list_pane_width; }
  int TopColumnWidth(int) const override { return 0; }
  void ApplyLayout(const ListLayout& l) override {
    layout.list_pane_width = l.pane_width;
    applied = l;
  }
  void SetPaneWidth(int width) override { layout.list_pane_width = width; }
  std::string Today() const override { return "2026/12/22"; }

  VorlaneModel& model;
  WindowLayout layout;
  bool list_focus = false;
  bool mid_focus = false;
  std::optional<ListLayout> applied;  // the layout applied last
  int bars_shown = 0;
  std::vector<std::string> calls;
  std::vector<bool> window_enabled;  // every SetWindowEnabled, in order
};

// What a window on the real engine brings of its own instead of the fakes.
struct RealWindowParts {
  platform::UiThread& ui;
  platform::Clock& clock;
  WebEngineControls& engine;
  PageFrameFactory& page_frames;
  platform::HttpClientFactory& http;
};

// The services of a model made of fakes; the home doubles as the working directory.
struct ModelFakes {
  VorlaneServices Services(const std::filesystem::path& home,
                           std::vector<std::string> arguments = {}) {
    return Services(home, {ui, clock, engine, frames, real_http ? *real_http : http},
                    std::move(arguments));
  }
  // The same with the window's real parts in place of their fakes.
  VorlaneServices Services(const std::filesystem::path& home, const RealWindowParts& real,
                           std::vector<std::string> arguments = {}) {
    return {.home = home,
            .working_dir = home,
            .system = system,
            .dialogs = dialogs,
            .shell = shell,
            .ui = real.ui,
            .clock = real.clock,
            .engine = real.engine,
            .errors = errors,
            .page_frames = real.page_frames,
            .xml = xml,
            .regex = regex,
            .clipboard = clipboard,
            .history = history,
            .http = real.http,
            .favourite_prompt = favourite_prompt,
            .arguments = std::move(arguments),
            .failure_log = failure_log};
  }
  // The addresses the page windows were asked to open, window by window.
  std::vector<std::string> Navigations(int window = 0) const {
    if (window >= static_cast<int>(frames.live.size())) return {};
    return frames.live[window]->view.navigations;
  }

  platform::FakeSystem system;
  platform::ScriptedDialogs dialogs;
  platform::RecordingShell shell;
  platform::ManualUiThread ui;
  platform::FakeClock clock;
  CountingEngine engine;
  CountingErrorHandler errors;
  testing::FakeFrames frames;
  platform::Libxml2Xml xml;
  platform::Pcre2Regex regex;
  platform::RecordingClipboard clipboard;
  platform::FakeHistoryStore history;
  std::shared_ptr<platform::FakeHttpScript> web = std::make_shared<platform::FakeHttpScript>();
  platform::FakeHttpClientFactory http{web};
  platform::HttpClientFactory* real_http = nullptr;  // instead of the fake, when set
  ScriptedFavouritePrompt favourite_prompt;
  std::shared_ptr<platform::FailureLog> failure_log;  // null: standard error only
};

// A model with its fake view, as the program builds them, on one home.
struct HeadlessVorlane {
  HeadlessVorlane(ModelFakes& fakes, const std::filesystem::path& home,
                  std::vector<std::string> arguments = {})
      : fakes(fakes), model(fakes.Services(home, std::move(arguments))), view(model) {
    model.AttachView(view);
    fakes.frames.registry = &model.Pages();
  }
  ~HeadlessVorlane() {
    model.FormDestroy();
    model.DetachView();
    fakes.frames.registry = nullptr;
  }
  // Creation and the first show, as the window's construction and show run them.
  void Start() {
    model.FormCreate();
    model.FormShow();
  }

  ModelFakes& fakes;
  VorlaneModel model;
  FakeView view;
};

// Runs the UI thread's queue, the calls of the model's workers among them, until `done` holds;
// false when it did not within `timeout`.
template <typename Done>
bool PumpUntil(platform::ManualUiThread& ui, Done done,
               std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ui.WaitForPending(std::chrono::milliseconds(10));
    ui.RunPending();
  }
  return true;
}

// Pumps until the model's list workers (the probe, the local walk) have all ended.
inline bool PumpUntilListWorkEnded(VorlaneModel& model, platform::ManualUiThread& ui) {
  return PumpUntil(ui, [&] {
    model.ListWork().RemoveEnded();
    return model.ListWork().Size() == 0;
  });
}

}  // namespace vorlane::testing_fakes
