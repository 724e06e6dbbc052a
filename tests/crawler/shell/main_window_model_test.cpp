/*
 * Tests the window's model without a window: the platform is faked, and one recorder stands in for
 * the crawl, the resume list, the slideshow and the download manager. Most tests call the model
 * and then look at what was recorded, at the dialogs asked and at the files left in a temporary
 * home. The main concern is order: start-up reads the settings before the parts that need them,
 * and shut-down ends the workers before it saves and frees what they share. The rest covers files
 * that cannot be read or written, and commands whose parts are absent or disabled.
 */
#include "crawler/shell/main_window_model.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>

#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/program_home.h"
#include "common/sj.h"
#include "crawler/shell/support/fake_platform.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_web_view.h"
#include "platform/fake/manual_ui_thread.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

// Records every seam call, with a look at the model where order matters.
class RecordingSeams : public CrawlRunSeam,
                       public ResumeListSeam,
                       public SlideshowSeam,
                       public DownloadManagerSeam {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string&)> on_call;
  // Returned by CycleCounter(), which records nothing, so the model may ask for it without
  // changing the expected call lists.
  int cycle_counter = 0;

  void ClearRunState() override { Record("ClearRunState"); }
  void CreateWorkLists() override { Record("CreateWorkLists"); }
  void RequestStopAndEnd() override { Record("RequestStopAndEnd"); }
  int CycleCounter() const override { return cycle_counter; }
  // The recorded name differs from the method's, so expectations on this call look for
  // "Maindatasave". The resume list likewise appears as "Cemetery2" when loaded and "Cemetery"
  // when saved.
  void SaveKeywordPages() override { Record("Maindatasave"); }
  void FreeWorkLists() override { Record("FreeWorkLists"); }
  void MinuteTick() override { Record("MinuteTick"); }
  void BrowserDocumentComplete(const std::string& url, bool) override {
    Record("DocumentComplete " + url);
  }
  void LoadResumeList() override { Record("Cemetery2"); }
  void SaveResumeList() override { Record("Cemetery"); }
  void CloseForShutdown() override { Record("CloseSlideshow"); }
  void Feed() override { Record("Feed"); }
  void Find() override { Record("Find"); }
  void Collect() override { Record("Collect"); }
  void Stop() override { Record("Stop"); }
  void ResumeAll() override { Record("ResumeAll"); }
  void Erase() override { Record("Erase"); }
  void SetOpen(bool open) override { Record(open ? "Open" : "Close"); }
  void SetConnected(bool c) override { Record(c ? "Connect" : "Release"); }

 private:
  // The call is stored before the hook runs, and the hook runs inside the model's own call. It
  // therefore sees the model and the disk exactly as they are at that step.
  void Record(const std::string& call) {
    calls.push_back(call);
    if (on_call) on_call(call);
  }
};

class ZarnWindowModelTest : public ::testing::Test {
 protected:
  ZarnWindowModelTest() {
    // Sizes are shown in millions of bytes with the rest cut off: 250,999,999,999 becomes "250999"
    // and 1,999,999 becomes "1". Rounding would give 251000 and 2.
    system_.space = platform::DriveSpace{250'999'999'999, 1'999'999};
    // The same recorder fills all four seams, so the calls to different parts land in one list and
    // their order can be compared.
    model_ = std::make_unique<MainWindowModel>(home_.path(), fakes_.Services(),
                                               ShellSeams{&seams_, &seams_, &seams_, &seams_});
  }
  std::string Home() const { return common::PathToCp932(home_.path()) + "/"; }

  testing_support::TempDir home_;
  FakePlatform fakes_;
  // These references are bound to members of fakes_, which must therefore stay declared above
  // them.
  platform::ManualUiThread& ui_ = fakes_.ui;
  platform::FakeClock& clock_ = fakes_.clock;
  platform::FakeSystem& system_ = fakes_.system;
  platform::ScriptedDialogs& dialogs_ = fakes_.dialogs;
  platform::RecordingShell& shell_ = fakes_.shell;
  platform::FakeWebView& view_ = fakes_.view;
  RecordingSeams seams_;
  // Declared last, so the model is destroyed first, while the services and seams it points to
  // still exist.
  std::unique_ptr<MainWindowModel> model_;
};

TEST_F(ZarnWindowModelTest, StartUpRunsInOrderAndShowsTheHomePage) {
  // The file has to be there before StartUp, which reads it once; the 4 in it differs from the
  // default of 10 and so shows when the reading has happened.
  ASSERT_TRUE(common::WriteFileAtomic(home_ / "zarn.ini",
                                      "[Setup]\r\nThd=4\r\nhomepage=http://127.0.0.1:1/\r\n"));
  std::vector<std::string> seen;
  seams_.on_call = [&](const std::string& call) {
    seen.push_back(call + (model_->settings().threads == 4 ? " read" : " unread") +
                   (model_->values().disk_size_mb == "250999" ? " sized" : ""));
  };
  model_->StartUp();
  // The run state is cleared first, the disk size is known before the work lists are made, and the
  // settings are read before the resume list is loaded.
  EXPECT_EQ(seen, (std::vector<std::string>{"ClearRunState unread", "CreateWorkLists unread sized",
                                            "Cemetery2 read sized"}));
  EXPECT_EQ(model_->values().disk_free_mb, "1");
  EXPECT_EQ(view_.navigations, (std::vector<std::string>{"http://127.0.0.1:1/"}));
  EXPECT_EQ(view_.DownloadControlFlags(), kEmbeddedBrowserFlags);
  EXPECT_EQ(model_->Caption(), common::Sj("ZARN　Tidecrest"));
  EXPECT_EQ(model_->engines().index, 0);
}

TEST_F(ZarnWindowModelTest, ShutDownRunsInOrderAndWritesBothFiles) {
  model_->StartUp();
  // Drops the calls of the start-up, so that calls.back() and the hook below concern the shut-down
  // only.
  seams_.calls.clear();
  // The worker's last step reaches for the UI thread, which is busy shutting down: its call
  // must return unrun instead of keeping the worker (and the shutdown) waiting.
  auto worker_ended = std::make_shared<std::atomic<bool>>(false);
  // Held through shared pointers that the worker copies, so they stay valid even if the worker
  // should run longer than this test.
  auto ui_call_ran = std::make_shared<std::atomic<bool>>(false);
  platform::UiThread& ui = ui_;
  model_->workers().Start("crawl chain",
                          [&ui, worker_ended, ui_call_ran](const platform::StopToken& stop) {
                            while (stop.WaitUnlessStopped(std::chrono::hours(1))) {
                            }
                            *ui_call_ran = ui.Call([] {});
                            *worker_ended = true;
                          });
  std::vector<std::string> seen;
  // The home starts without a zarn.ini, so " written" marks the steps that come after the settings
  // were saved, and " stopped" those after the worker's last statement.
  seams_.on_call = [&](const std::string& call) {
    seen.push_back(call + (std::filesystem::exists(home_ / "zarn.ini") ? " written" : "") +
                   (*worker_ended ? " stopped" : ""));
  };
  model_->settings().threads = 7;
  model_->ShutDown();
  // The stop is requested before anything is saved. Keyword pages and resume list are written only
  // when no worker can change them any more, and the work lists are freed last because everything
  // before may still use them.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "RequestStopAndEnd", "CloseSlideshow", "Maindatasave written stopped",
                      "Cemetery written stopped", "FreeWorkLists written stopped"}));
  EXPECT_EQ(model_->WorkersLeftRunning(), std::vector<std::string>{});
  // A call that had waited for the UI thread would have locked both sides, since that thread is
  // itself waiting for the worker here.
  EXPECT_FALSE(*ui_call_ran);
  EXPECT_EQ(ui_.paused_ms(), 0);
  EXPECT_EQ(common::IniFile(home_ / "zarn.ini").ReadInteger("Setup", "Thd", 0), 7);
  EXPECT_EQ(common::IniFile(home_ / "zarn_ser.ini").ReadSection("title").size(), 9u);
}

TEST_F(ZarnWindowModelTest, AWorkerThatDoesNotEndIsNamedAndTheShutdownGoesOn) {
  // The worker ignores the stop until released, and then still touches what it shares.
  struct Shared {
    // The worker keeps the whole struct alive through its own shared pointer. It can thus wait on
    // the future and set the promise after the model is gone.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> finished;
  };
  auto shared = std::make_shared<Shared>();
  std::future<void> finished = shared->finished.get_future();
  model_->workers().Start("download", [shared](const platform::StopToken&) {
    shared->released.wait();
    shared->finished.set_value();
  });
  // This one ends at once, which shows that only the worker still running is named.
  model_->workers().Start("resume", [](const platform::StopToken&) {});
  model_->ShutDown();
  EXPECT_EQ(model_->WorkersLeftRunning(), std::vector<std::string>{"download"});
  EXPECT_EQ(seams_.calls.back(), "FreeWorkLists");
  EXPECT_TRUE(std::filesystem::exists(home_ / "zarn.ini"));
  // From here the worker runs without the model, so it may touch only what it owns or shares;
  // finished proves that it came to its end.
  model_.reset();  // the worker outlives the model
  shared->release.set_value();
  EXPECT_EQ(finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST_F(ZarnWindowModelTest, ShutDownAfterTheFirstCycleDoesNotSaveKeywordDataAgain) {
  // Once a cycle has been counted, the shut-down skips the keyword pages but still saves the
  // resume list.
  seams_.cycle_counter = 1;
  model_->ShutDown();
  EXPECT_EQ(std::count(seams_.calls.begin(), seams_.calls.end(), "Maindatasave"), 0);
  EXPECT_EQ(std::count(seams_.calls.begin(), seams_.calls.end(), "Cemetery"), 1);
}

TEST_F(ZarnWindowModelTest, UnwritableHomeLosesNothingAndStillShutsDown) {
  // The test relies on the directory's permissions, which do not hold root back.
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  ASSERT_TRUE(
      common::WriteFileAtomic(home_ / "zarn.ini", "[Setup]\r\nThd=4\r\n[Form2]\r\nTop=9\r\n"));
  model_->StartUp();
  model_->settings().threads = 12;
  ::chmod(home_.path().c_str(), 0500);
  // Without write permission on the directory no new file can be put in place there. The old file
  // must survive whole, so Thd stays 4 instead of 12 and the foreign section [Form2] is still
  // there.
  model_->ShutDown();
  ::chmod(home_.path().c_str(), 0700);
  EXPECT_EQ(seams_.calls.back(), "FreeWorkLists");
  common::IniFile ini(home_ / "zarn.ini");
  EXPECT_EQ(ini.ReadInteger("Setup", "Thd", 0), 4);
  EXPECT_EQ(ini.ReadInteger("Form2", "Top", 0), 9);
}

TEST(ZarnWindowModelHomeTest, HomeGoneAtShutdownSaysOnceWhatWasLost) {
  testing_support::TempDir dir;
  const auto home = dir / "home";
  std::filesystem::create_directory(home);
  FakePlatform fakes;
  platform::ScriptedDialogs& dialogs = fakes.dialogs;
  RecordingSeams seams;
  MainWindowModel model(home, fakes.Services(), {&seams, &seams, &seams, &seams});
  model.StartUp();
  EXPECT_EQ(model.values().disk_size_mb, "0");  // no drive size to read
  std::filesystem::remove_all(home);
  // A direct call reports the failure by its result alone. The one dialog counted below comes from
  // ShutDown.
  EXPECT_FALSE(model.WriteSettingsFile());
  model.ShutDown();
  EXPECT_EQ(seams.calls.back(), "FreeWorkLists");
  // Saving must not bring back a home that was removed.
  EXPECT_FALSE(std::filesystem::exists(home));
  ASSERT_EQ(dialogs.asked.size(), 1u);  // once, naming both files
  EXPECT_EQ(dialogs.asked[0].kind, platform::MessageKind::kError);
  EXPECT_EQ(dialogs.asked[0].text,
            common::Sj("次のファイルに設定を保存できませんでした。変更は失われます。\n") +
                common::PathToCp932(home / "zarn.ini") + "\n" +
                common::PathToCp932(home / "zarn_ser.ini"));
}

TEST_F(ZarnWindowModelTest, UnreadableSettingsFileIsMovedAsideAndThisRunsSettingsWritten) {
  // A directory that is not empty stands in the file's place, so it can neither be read as a
  // settings file nor be replaced by one.
  std::filesystem::create_directories(home_ / "zarn.ini" / "inside");
  model_->StartUp();
  EXPECT_EQ(model_->settings().threads, 10);
  // Moved aside, whole, and the user told where to.
  std::vector<std::filesystem::path> moved;
  // The end of the new name is not fixed, so the entry is found by its beginning; rfind with
  // position 0 matches only at the start.
  for (const auto& entry : std::filesystem::directory_iterator(home_.path())) {
    if (entry.path().filename().string().rfind("zarn.ini.broken-", 0) == 0) {
      moved.push_back(entry.path());
    }
  }
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(moved[0] / "inside"));
  // Moving it aside frees the name, which is why the shut-down below can write a normal file
  // there.
  EXPECT_FALSE(std::filesystem::exists(home_ / "zarn.ini"));
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].kind, platform::MessageKind::kWarning);
  EXPECT_NE(dialogs_.asked[0].text.find(common::PathToCp932(moved[0])), std::string::npos);

  model_->settings().threads = 7;
  model_->ShutDown();
  EXPECT_EQ(common::IniFile(home_ / "zarn.ini").ReadInteger("Setup", "Thd", 0), 7);
  EXPECT_EQ(common::IniFile(home_ / "zarn_ser.ini").ReadSection("Urlf").size(), 9u);
  EXPECT_EQ(seams_.calls.back(), "FreeWorkLists");
  EXPECT_EQ(dialogs_.asked.size(), 1u);  // everything was written
}

TEST_F(ZarnWindowModelTest, FileThatCannotBeWrittenDoesNotStopTheOther) {
  // Only the second file is blocked. The first must still be written, and the message names just
  // the one that was lost.
  std::filesystem::create_directories(home_ / "zarn_ser.ini" / "inside");
  model_->StartUp();
  model_->settings().threads = 6;
  model_->ShutDown();
  EXPECT_EQ(common::IniFile(home_ / "zarn.ini").ReadInteger("Setup", "Thd", 0), 6);
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text,
            common::Sj("次のファイルに設定を保存できませんでした。変更は失われます。\n") +
                common::PathToCp932(home_ / "zarn_ser.ini"));
}

TEST_F(ZarnWindowModelTest, RunPreparationRecordsTheKeywordEvenWhenRefused) {
  model_->StartUp();  // Down/ does not exist in this home
  model_->settings().keyword_box = {{"old"}, "new"};
  EXPECT_FALSE(model_->BeginRunPreparation());
  // The keyword goes to the front of the history before the folder is checked, so a refused start
  // does not lose what the user typed.
  EXPECT_EQ(model_->settings().keyword_box.items, (std::vector<std::string>{"new", "old"}));
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text, common::Sj("DL先フォルダが存在しません"));

  std::filesystem::create_directory(home_ / "Down");
  // With the folder in place the same call succeeds and asks nothing more.
  EXPECT_TRUE(model_->BeginRunPreparation());
  EXPECT_EQ(dialogs_.asked.size(), 1u);
}

TEST_F(ZarnWindowModelTest, ChooseFolderAppendsOneSeparator) {
  // The cases run on one model and build on each other. The root already ends in a separator and
  // gets no second one, and the cancelled choice keeps the "/" left by the case before.
  const struct {
    std::optional<std::filesystem::path> chosen;
    std::string folder_after;
  } cases[] = {
      {std::filesystem::path("/data/pics"), "/data/pics/"},
      {std::filesystem::path("/ab"), "/ab/"},
      {std::filesystem::path("/"), "/"},
      {std::nullopt, "/"},  // cancelled: unchanged
  };
  for (const auto& c : cases) {
    dialogs_.path_answers.push_back(c.chosen);
    model_->ChooseDownloadFolder();
    EXPECT_EQ(model_->settings().download_folder, c.folder_after);
  }
  EXPECT_EQ(dialogs_.asked[0].caption, common::Sj("フォルダの選択"));
}

TEST_F(ZarnWindowModelTest, SmallCommands) {
  model_->settings().keyword_box.items = {"a", "b"};
  model_->ClearKeywordHistory();
  EXPECT_TRUE(model_->settings().keyword_box.items.empty());

  model_->settings().download_folder = Home() + "Down/";
  model_->OpenDownloadFolder();
  ASSERT_EQ(shell_.opened_paths.size(), 1u);
  // The setting holds the path as CP932 text, and the shell must receive the real path on disk.
  EXPECT_EQ(shell_.opened_paths[0], home_.path() / "Down/");

  // The answers are used up in order: the first offer is declined and opens nothing, the second is
  // accepted.
  dialogs_.answers = {platform::DialogAnswer::kNo, platform::DialogAnswer::kYes};
  model_->OfferHelp();
  EXPECT_TRUE(shell_.opened_urls.empty());
  model_->OfferHelp();
  EXPECT_EQ(shell_.opened_urls, (std::vector<std::string>{common::HelpPageUrl(home_.path())}));
  EXPECT_EQ(dialogs_.asked[0].text,
            common::Sj("作者ページ(新/旧バージョン、説明、利用法等があります)へ行く  "));
  EXPECT_EQ(dialogs_.asked[0].buttons, platform::DialogButtons::kYesNo);
}

// The settings are on disk before the power goes, with 1500 ms of waiting in between. When the
// system then refuses to switch off, the user is not asked or told anything.
TEST_F(ZarnWindowModelTest, PowerOffWritesSettingsWaitsAndFailsSilently) {
  model_->settings().threads = 2;
  system_.power_off_result = false;
  model_->PowerOffAfterRun();
  EXPECT_EQ(system_.power_off_calls, 1);
  EXPECT_EQ(ui_.paused_ms(), 1500);
  EXPECT_EQ(common::IniFile(home_ / "zarn.ini").ReadInteger("Setup", "Thd", 0), 2);
  EXPECT_TRUE(dialogs_.asked.empty());
}

// Switching off would lose the settings for good, so a failed write keeps the machine running and
// says why.
TEST_F(ZarnWindowModelTest, PowerOffIsRefusedWhenTheSettingsCannotBeWritten) {
  std::filesystem::create_directories(home_ / "zarn.ini" / "inside");
  model_->PowerOffAfterRun();
  EXPECT_EQ(system_.power_off_calls, 0);
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text,
            common::PathToCp932(home_ / "zarn.ini") +
                common::Sj(" に設定を保存できなかったため、電源を切りませんでした。"));
}

TEST_F(ZarnWindowModelTest, TimersReachTheirSeams) {
  model_->StartUp();
  // One minute brings 60 feeds, one a second, and a single minute tick.
  clock_.Advance(60000);
  EXPECT_EQ(std::count(seams_.calls.begin(), seams_.calls.end(), "Feed"), 60);
  EXPECT_EQ(std::count(seams_.calls.begin(), seams_.calls.end(), "MinuteTick"), 1);
}

TEST_F(ZarnWindowModelTest, CommandsReachLaterPartsOnlyWhileEnabled) {
  auto press_all = [&] {
    model_->Find();
    model_->Collect();
    model_->Stop();
    model_->ResumeAll();
    model_->Erase();
    model_->SetDownloadManager(true);
  };
  // Keyboard shortcuts can call these methods even when a button is greyed out, so the methods
  // check the command state themselves. During a run only Stop and Erase get through, and
  // connecting the download manager is dropped as well.
  model_->commands().EnterCrawling();  // a run is going: Enter in the keyword box does nothing
  press_all();
  EXPECT_EQ(seams_.calls, (std::vector<std::string>{"Stop", "Erase"}));
  seams_.calls.clear();
  model_->commands().LeaveCrawling();
  press_all();
  EXPECT_EQ(seams_.calls,
            (std::vector<std::string>{"Find", "Collect", "Stop", "ResumeAll", "Erase", "Connect"}));
}

TEST(ZarnWindowModelPartsTest, CommandsOfMissingPartsStayDisabledUntilAttached) {
  testing_support::TempDir home;
  FakePlatform fakes;
  // No seams are given, so just the four browser commands are available.
  MainWindowModel model(home.path(), fakes.Services());
  const struct {
    Command command;
    bool without_parts;
  } cases[] = {
      {Command::kFind, false},   {Command::kCollect, false},   {Command::kStop, false},
      {Command::kResume, false}, {Command::kErase, false},     {Command::kResumeMenu, false},
      {Command::kIrvine, false}, {Command::kSlideshow, false}, {Command::kBack, true},
      {Command::kForward, true}, {Command::kReload, true},     {Command::kGo, true},
  };
  // LeaveCrawling switches commands back on after a run, but a command whose part is absent must
  // stay off.
  model.commands().LeaveCrawling();  // the end of a run does not switch them on either
  for (const auto& c : cases) {
    EXPECT_EQ(model.commands().Enabled(c.command), c.without_parts) << static_cast<int>(c.command);
  }
  RecordingSeams parts;
  // Each seam switches on its own commands, so Find works while Resume stays disabled.
  model.SetSeams({&parts, nullptr, nullptr, nullptr});  // only the crawl driver so far
  EXPECT_TRUE(model.commands().Enabled(Command::kFind));
  EXPECT_FALSE(model.commands().Enabled(Command::kResume));
  model.Find();
  // The seams behind these two calls are null; the calls must return without using them and leave
  // no record.
  model.ResumeAll();
  model.SetSlideshowOpen(true);
  EXPECT_EQ(parts.calls, std::vector<std::string>{"Find"});
  // Seams can be replaced at any later time, and with all four present every command in the table
  // is enabled.
  model.SetSeams({&parts, &parts, &parts, &parts});
  for (const auto& c : cases) EXPECT_TRUE(model.commands().Enabled(c.command));
}

TEST_F(ZarnWindowModelTest, SettingsFileIsForTheUserOnly) {
  ASSERT_TRUE(model_->WriteSettingsFile());
  const auto perms = std::filesystem::status(home_ / "zarn.ini").permissions();
  // The mask covers read, write and execute for group and others, so a single bit left set fails
  // the test.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST_F(ZarnWindowModelTest, RunCaptionTurnsIdeographicSpacesIntoBlanks) {
  model_->ShowRunCaption(common::Sj("猫　犬"));
  // The wide space between the words becomes one ordinary blank. The caption shown at rest keeps
  // its own wide space, so the change applies to the run's text only.
  EXPECT_EQ(model_->Caption(), common::Sj("猫 犬") + "   ZARN Tidecrest");
  model_->ShowRestCaption();
  EXPECT_EQ(model_->Caption(), common::Sj("ZARN　Tidecrest"));
}

}  // namespace
}  // namespace zarn
