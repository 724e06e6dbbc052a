#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "crawler/shell/browser_bar.h"
#include "crawler/shell/command_states.h"
#include "crawler/shell/program_folders.h"
#include "crawler/shell/search_engines.h"
#include "crawler/shell/shell_changes.h"
#include "crawler/shell/shell_seams.h"
#include "crawler/shell/window_texts.h"
#include "crawler/shell/zarn_settings.h"
#include "platform/background_task.h"
#include "platform/browser_proxy.h"
#include "platform/dialogs.h"
#include "platform/failure_log.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/ui_thread.h"
#include "platform/web_view.h"

namespace zarn {

// The platform services the main window uses. None is owned; all must outlive the model.
struct ShellPlatform {
  platform::UiThread& ui;
  platform::Clock& clock;
  platform::System& system;
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::WebView& browser;  // WebBrowser2
  // The web engine's route (the proxy the workers use); null where no engine loads pages.
  platform::BrowserProxy* browser_proxy = nullptr;
  // Where swallowed failures are written; null: standard error only.
  std::shared_ptr<platform::FailureLog> failure_log = nullptr;
};

// The parts later built on the shell (see shell_seams.h). Not owned; a null part does
// nothing, and the window's commands that it would carry out are disabled.
struct ShellSeams {
  CrawlRunSeam* crawl = nullptr;
  ResumeListSeam* resume = nullptr;
  SlideshowSeam* slideshow = nullptr;
  DownloadManagerSeam* download_manager = nullptr;
  DownloadListSeam* download_list = nullptr;
};

// Values of controls that are not stored in the INI files (CP932 texts).
struct WindowValues {
  std::string name_filters;        // Edit2 "ファイル名候補"
  bool power_off_after = false;    // CheckBox16 "終了後電源断"
  bool show_keyword_memo = false;  // CheckBox20 "見る"
  bool download_manager = false;   // CheckBox23 "aria2"
  std::string anchor_words;        // Memo7 (hidden)
  // The hidden list counters Edit1, Edit15, Edit17, Edit18, Edit19 and Edit20.
  std::array<std::string, 6> counters;
  int progress = 0;                // ProgressBar1, 0..15
  std::string disk_size_mb = "0";  // Label10
  std::string disk_free_mb = "0";  // Label12
};

// The main window TForm1 as a model: every control's value (the settings of zarn.ini and
// zarn_ser.ini and the values above), the command states, caption and status bar, the
// embedded browser bar, the start-up and shutdown sequences and the window's small
// commands. The Qt layer shows it and forwards events to it. UI thread only.
class MainWindowModel {
 public:
  MainWindowModel(const std::filesystem::path& home, ShellPlatform platform, ShellSeams seams = {});
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  void SetChangeListener(ShellChangeListener listener);
  // For the parts that change the model's values directly (the crawl sets the keyword box
  // and unchecks options): tells the Qt layer what to mirror.
  void Changed(ShellChange change) { Notify(change); }
  // The parts that need the model themselves are given to it once they exist (before
  // StartUp); they must outlive it or be replaced first.
  // The commands of a part that is missing are disabled until it is given.
  void SetSeams(ShellSeams seams);

  // FormCreate: run state cleared, drive space shown, work lists created, both INI files
  // read, the resume list loaded, the home page shown in the embedded browser.
  void StartUp();
  // FormDestroy, inside one guard: stop and end flags, slideshow closed, the workers stopped
  // (up to 500 ms for all of them), both INI files written (WriteSettingsFiles), keyword data
  // saved during a first cycle, the resume list saved, the work lists freed.
  void ShutDown();
  // The names of the workers that had not ended when the shutdown went on without them.
  const std::vector<std::string>& WorkersLeftRunning() const { return workers_left_running_; }

  // ReadZarnSettings + ReadSearchEngines from the files in the home. A zarn.ini that exists but
  // cannot be read is moved aside (zarn.ini.broken-<date>) and the user told so; the run starts
  // from the defaults.
  void ReadSettingsFiles();
  // Both files written, each whatever became of the other; the user is told once which could
  // not be written.
  void WriteSettingsFiles();
  // WriteZarnSettings / WriteSearchEngines into the files in the home; false when a file could not
  // be written.
  bool WriteSettingsFile();
  bool WriteSearchEngineFile();

  // Button10: every item of the keyword history deleted.
  void ClearKeywordHistory();
  // Button2: the download folder opened by the desktop.
  void OpenDownloadFolder();
  // Button8: a folder chosen as download folder ("フォルダの選択").
  void ChooseDownloadFolder();
  // Button1: the help page offered, and opened on Yes.
  void OfferHelp();
  // StartCycle's first steps: the keyword history updated, then the download folder checked
  // (a refusal shown). True when the run may go on.
  bool BeginRunPreparation();
  // SaveAndPowerOff with this model's settings.
  void PowerOffAfterRun();

  // The commands later parts carry out, forwarded only while enabled: BtnFind (also Enter
  // in the keyword box), Button15, Button9, Button6, Button7; CheckBox21 and CheckBox23.
  void Find();
  void Collect();
  void Stop();
  void ResumeAll();
  void Erase();
  void SetSlideshowOpen(bool open);
  void SetDownloadManager(bool connected);

  // Captions of the window at rest and during a run.
  void ShowRestCaption();
  void ShowRunCaption(const std::string& keyword);
  const std::string& Caption() const { return caption_; }

  void SetStatusPanel(int index, std::string text);
  // ProgressBar1: running worker chains or resume workers, 0..15.
  void SetProgress(int running);
  const StatusPanels& Panels() const { return panels_; }

  ZarnSettings& settings() { return settings_; }
  SearchEngineTable& engines() { return engines_; }
  WindowValues& values() { return values_; }
  CommandStates& commands() { return commands_; }
  BrowserBar& browser() { return browser_; }
  const ProgramFolders& folders() const { return folders_; }
  // The worker threads of the crawl, the downloads and the resume list register here, so that
  // the shutdown stops them all before the work lists are freed.
  platform::BackgroundTasks& workers() { return workers_; }
  // Where the parts built on the window write the failures the user is not shown; null:
  // standard error only. Set at construction and never changed, so any thread may write to it.
  platform::FailureLog* failure_log() const { return platform_.failure_log.get(); }

 private:
  void Notify(ShellChange change);
  void ShowDriveSpace();
  CrawlRunSeam& Crawl() { return seams_.crawl ? *seams_.crawl : defaults_; }
  ResumeListSeam& Resume() { return seams_.resume ? *seams_.resume : defaults_; }
  DownloadListSeam& DownloadRows() {
    return seams_.download_list ? *seams_.download_list : defaults_;
  }
  SlideshowSeam& Slideshow() { return seams_.slideshow ? *seams_.slideshow : defaults_; }
  DownloadManagerSeam& DownloadManager() {
    return seams_.download_manager ? *seams_.download_manager : defaults_;
  }

  ProgramFolders folders_;
  ShellPlatform platform_;
  ShellSeams seams_;
  DefaultSeams defaults_;
  ZarnSettings settings_;
  SearchEngineTable engines_;
  WindowValues values_;
  CommandStates commands_;
  BrowserBar browser_;
  std::string caption_;
  StatusPanels panels_;
  std::unique_ptr<platform::Timer> timer1_;  // every 60,000 ms
  std::unique_ptr<platform::Timer> timer2_;  // every 1,000 ms
  ShellChangeListener listener_;
  std::vector<std::string> workers_left_running_;
  // Last, so that its workers are asked to stop before anything they were given goes.
  platform::BackgroundTasks workers_{platform_.failure_log};
};

// The file names in the home.
inline constexpr const char* kZarnIniName = "zarn.ini";
inline constexpr const char* kZarnSerIniName = "zarn_ser.ini";

}  // namespace zarn
