/*
 * Holds the main window's state and turns window events into calls on the parts built around it.
 * Crawl, resume list, slideshow, download list and download manager are reached through accessors
 * that fall back to do-nothing defaults when a part is null. Whoever alters a value calls Notify,
 * which tells the listener which area to mirror. StartUp prepares the work lists, reads the
 * settings files and starts the timers; ShutDown stops the timers and workers before it saves and
 * frees what they use. Timer callbacks and the shutdown run inside RunDiscardingErrors.
 */
#include "crawler/shell/main_window_model.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "common/date_time.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/program_home.h"
#include "common/sj.h"
#include "crawler/shell/error_guard.h"
#include "crawler/shell/power_off.h"
#include "crawler/shell/run_start_check.h"
#include "crawler/shell/settings_files.h"

namespace zarn {
namespace {

constexpr int kTimer1Ms = 60000;
constexpr int kTimer2Ms = 1000;
// What the workers get, all together, to end at their next stop check.
constexpr std::chrono::milliseconds kWorkerStopTime{500};

// Decimal megabytes, rounded down: 1,999,999 bytes give "1" and anything under 1,000,000 gives
// "0".
std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes / 1000000); }

// The local date and time as yyyymmdd-hhnnss, for names of files moved aside.
std::string StampNow() {
  // Each field is zero-padded, so month 3 becomes "03" and the names sort by time.
  const common::DateTimeParts t = common::DecodeDateTime(common::Now());
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order here. browser_
// is handed settings_ and commands_, so both must stay declared before it.
MainWindowModel::MainWindowModel(const std::filesystem::path& home, ShellPlatform platform,
                                 ShellSeams seams)
    : folders_(home),
      platform_(platform),
      seams_(seams),
      settings_(DefaultSettings(home)),
      engines_(DefaultSearchEngines()),
      browser_(platform.browser, platform.ui, settings_.address_box, commands_, settings_,
               platform.clock, platform.browser_proxy),
      caption_(RestCaption()) {
  commands_.SetOnChange([this] { Notify(ShellChange::kCommands); });
  browser_.SetChangeListener([this](ShellChange c) { Notify(c); });
  // Crawl() is resolved when the handler runs, not now, so a crawl part given later through
  // SetSeams receives these events without new wiring.
  browser_.SetDocumentCompleteHandler([this](const std::string& url, bool top_level) {
    Crawl().BrowserDocumentComplete(url, top_level);
  });
  browser_.SetFailureLog(platform.failure_log);
  browser_.SetLoadFailedHandler([this](const std::string& url) { Crawl().BrowserLoadFailed(url); });
  timer1_ = platform_.clock.CreateTimer();
  timer1_->SetInterval(kTimer1Ms);
  timer1_->SetCallback([this] {
    // Both calls share one guard: if LimitRows throws, MinuteTick is not reached in that minute,
    // but the next tick tries both again.
    RunDiscardingErrors(platform_.failure_log.get(), [this] {
      DownloadRows().LimitRows();
      Crawl().MinuteTick();
    });
  });
  timer2_ = platform_.clock.CreateTimer();
  timer2_->SetInterval(kTimer2Ms);
  timer2_->SetCallback(
      [this] { RunDiscardingErrors(platform_.failure_log.get(), [this] { Slideshow().Feed(); }); });
  // seams_ is already set by the initialiser list; this call is for the command states, which must
  // match the parts present from the start.
  SetSeams(seams);
}

void MainWindowModel::SetSeams(ShellSeams seams) {
  seams_ = seams;
  // Each group of commands follows one pointer. The download list has no command of its own, so it
  // does not appear here.
  commands_.SetAttached({Command::kFind, Command::kCollect, Command::kStop},
                        seams_.crawl != nullptr);
  commands_.SetAttached({Command::kResume, Command::kErase, Command::kResumeMenu},
                        seams_.resume != nullptr);
  commands_.SetAttached({Command::kSlideshow}, seams_.slideshow != nullptr);
  commands_.SetAttached({Command::kIrvine}, seams_.download_manager != nullptr);
}

void MainWindowModel::SetChangeListener(ShellChangeListener listener) {
  listener_ = std::move(listener);
}

void MainWindowModel::Notify(ShellChange change) {
  // Without a listener a change is simply dropped. That covers changes made during construction;
  // StartUp sends kAll after the files are read.
  if (listener_) listener_(change);
}

void MainWindowModel::StartUp() {
  Crawl().ClearRunState();
  // Errors of event handlers are discarded by the application and by RunDiscardingErrors
  // around every command the window forwards.
  ShowDriveSpace();
  // The work lists must exist before the timers are enabled below, since a tick calls into the
  // crawl.
  Crawl().CreateWorkLists();
  ReadSettingsFiles();
  Notify(ShellChange::kAll);
  Resume().LoadResumeList();
  timer1_->SetEnabled(true);
  timer2_->SetEnabled(true);
  // The home page comes from zarn.ini, so this has to follow ReadSettingsFiles; earlier it would
  // open the default one.
  browser_.Navigate(settings_.homepage);
}

void MainWindowModel::ShutDown() {
  RunDiscardingErrors(platform_.failure_log.get(), [this] {
    // From here a worker's synchronised call no longer waits for the UI thread.
    platform_.ui.BeginShutdown();
    // The timers go off first, so that no tick reaches the crawl or the slideshow while they are
    // being closed.
    timer1_->SetEnabled(false);
    timer2_->SetEnabled(false);
    Crawl().RequestStopAndEnd();
    Slideshow().CloseForShutdown();
    // The deadline is one point in time shared by all workers, not 500 ms for each. The files and
    // lists below are handled only after this wait.
    workers_left_running_ = workers_.StopAll(std::chrono::steady_clock::now() + kWorkerStopTime);
    WriteSettingsFiles();
    if (Crawl().CycleCounter() == 0) Crawl().SaveKeywordPages();
    Resume().SaveResumeList();
    // Last, because the two saves above may still need what the run has collected.
    Crawl().FreeWorkLists();
  });
}

void MainWindowModel::ShowDriveSpace() {
  if (auto space = platform_.system.Space(folders_.home)) {
    values_.disk_size_mb = Megabytes(space->total_bytes);
    values_.disk_free_mb = Megabytes(space->free_bytes);
  } else {
    // A failed query shows 0 rather than leaving figures from an earlier one.
    values_.disk_size_mb = Megabytes(0);
    values_.disk_free_mb = Megabytes(0);
  }
  Notify(ShellChange::kLabels);
}

void MainWindowModel::ReadSettingsFiles() {
  const std::filesystem::path settings_file = folders_.home / kZarnIniName;
  const common::IniFile ini(settings_file);
  // settings_ is assigned in place, so references to it or its members stay valid across a reload.
  settings_ = ReadZarnSettings(ini, folders_.home);
  if (!ini.LoadedOk()) {
    // Left in place, it would refuse every later write; moved aside, the settings of this run
    // are written at its end and the old file stays for the user to look at.
    const auto moved_to = MoveBrokenFileAside(settings_file, StampNow());
    platform_.dialogs.Message(BrokenSettingsMessage(settings_file, moved_to),
                              platform::MessageKind::kWarning, platform::DialogButtons::kOk);
  }
  engines_ = ReadSearchEngines(common::IniFile(folders_.home / kZarnSerIniName));
}

void MainWindowModel::WriteSettingsFiles() {
  // Each file is written even when another one failed; the user hears once what was lost.
  std::vector<std::filesystem::path> unwritten;
  if (!WriteSettingsFile()) unwritten.push_back(folders_.home / kZarnIniName);
  if (!WriteSearchEngineFile()) unwritten.push_back(folders_.home / kZarnSerIniName);
  if (unwritten.empty()) return;
  platform_.dialogs.Message(UnwrittenSettingsMessage(unwritten), platform::MessageKind::kError,
                            platform::DialogButtons::kOk);
}

bool MainWindowModel::WriteSettingsFile() {
  // The file is loaded again before the keys are set, so this works on what is on disk now.
  // ShutDown and PowerOffAfterRun both come through here.
  common::IniFile ini(folders_.home / kZarnIniName);
  // A file that exists but cannot be read is not replaced by one holding only these keys.
  if (!ini.LoadedOk()) return false;
  WriteZarnSettings(settings_, ini, folders_.home);
  // The file holds the FTP password: readable by the user only, from the moment it exists.
  return ini.Save(common::FileAccess::kOwnerOnly);
}

bool MainWindowModel::WriteSearchEngineFile() {
  common::IniFile ini(folders_.home / kZarnSerIniName);
  if (!ini.LoadedOk()) return false;
  WriteSearchEngines(engines_, ini);
  // No owner-only access is asked for here: WriteSearchEngines stores titles, address parts, codes
  // and the selected index, but no password.
  return ini.Save();
}

void MainWindowModel::ClearKeywordHistory() {
  // Only the list is emptied; the text in the edit field stays.
  settings_.keyword_box.items.clear();
  Notify(ShellChange::kKeywordBox);
}

void MainWindowModel::OpenDownloadFolder() {
  if (settings_.download_folder.empty()) return;
  platform_.shell.OpenPath(common::PathFromCp932(settings_.download_folder));
}

void MainWindowModel::ChooseDownloadFolder() {
  std::error_code ec;
  std::filesystem::path start = common::PathFromCp932(settings_.download_folder);
  // The dialog opens at the current folder if it still exists, otherwise at the home. The overload
  // taking ec returns false on an error instead of throwing.
  if (settings_.download_folder.empty() || !std::filesystem::is_directory(start, ec)) {
    start = folders_.home;
  }
  auto chosen = platform_.dialogs.ChooseFolder(common::Sj("フォルダの選択"), start);
  // A cancelled dialog or an empty path leaves the setting as it was.
  if (!chosen || chosen->empty()) return;
  std::string text = common::PathToCp932(*chosen);
  // A root comes back with its separator; any other folder gets one appended.
  if (text.back() != '/') text += '/';
  settings_.download_folder = text;
  Notify(ShellChange::kDownloadFolder);
}

void MainWindowModel::OfferHelp() {
  const auto answer = platform_.dialogs.Message(
      common::Sj("作者ページ(新/旧バージョン、説明、利用法等があります)へ行く  "),
      platform::MessageKind::kConfirmation, platform::DialogButtons::kYesNo);
  if (answer == platform::DialogAnswer::kYes) {
    platform_.shell.OpenUrl(common::HelpPageUrl(folders_.home));
  }
}

bool MainWindowModel::BeginRunPreparation() {
  // The keyword enters the history even if the folder check then refuses the run. The box is
  // refreshed first, so it is current while a refusal is on screen.
  AddToHistory(settings_.keyword_box);
  Notify(ShellChange::kKeywordBox);
  return PassRunStartChecks(settings_.download_folder, folders_, platform_.dialogs);
}

void MainWindowModel::PowerOffAfterRun() {
  // The lambdas may capture this because SaveAndPowerOff calls them before it returns and keeps
  // neither.
  SaveAndPowerOff([this] { return WriteSettingsFile(); },
                  [this] {
                    platform_.dialogs.Message(PowerOffRefusedMessage(folders_.home / kZarnIniName),
                                              platform::MessageKind::kError,
                                              platform::DialogButtons::kOk);
                  },
                  platform_.ui, platform_.system);
}

void MainWindowModel::Find() {
  // The state is checked here as well as in the window, because Enter in the keyword box asks for
  // a search without the button. The commands below follow the same pattern.
  if (commands_.Enabled(Command::kFind)) Crawl().Find();
}

void MainWindowModel::Collect() {
  if (commands_.Enabled(Command::kCollect)) Crawl().Collect();
}

void MainWindowModel::Stop() {
  if (commands_.Enabled(Command::kStop)) Crawl().Stop();
}

void MainWindowModel::ResumeAll() {
  if (commands_.Enabled(Command::kResume)) Resume().ResumeAll();
}

void MainWindowModel::Erase() {
  if (commands_.Enabled(Command::kErase)) Resume().Erase();
}

void MainWindowModel::SetSlideshowOpen(bool open) {
  if (commands_.Enabled(Command::kSlideshow)) Slideshow().SetOpen(open);
}

void MainWindowModel::SetDownloadManager(bool connected) {
  // The check box value is recorded even when the command is disabled; only the call to the
  // download manager depends on the state.
  values_.download_manager = connected;
  if (commands_.Enabled(Command::kIrvine)) DownloadManager().SetConnected(connected);
}

void MainWindowModel::ShowRestCaption() {
  caption_ = RestCaption();
  Notify(ShellChange::kCaption);
}

void MainWindowModel::ShowRunCaption(const std::string& keyword) {
  caption_ = RunCaption(keyword);
  Notify(ShellChange::kCaption);
}

void MainWindowModel::SetStatusPanel(int index, std::string text) {
  // Valid indexes run from 0 to kStatusPanelCount - 1. Any other is ignored, and no change is
  // reported.
  if (index < 0 || index >= kStatusPanelCount) return;
  panels_[static_cast<std::size_t>(index)] = std::move(text);
  Notify(ShellChange::kStatusPanels);
}

void MainWindowModel::SetProgress(int running) {
  // Clamped to the bar's range: -1 gives 0, 7 stays 7 and 20 gives 15.
  values_.progress = running < 0 ? 0 : (running > 15 ? 15 : running);
  Notify(ShellChange::kProgress);
}

}  // namespace zarn
