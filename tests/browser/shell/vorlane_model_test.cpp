#include "browser/shell/vorlane_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <sstream>
#include <thread>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// The members outlive the HeadlessVorlane objects, which are locals of the test bodies. The save
// that happens when such an object is destroyed therefore still finds the folder and the fakes.
class VorlaneModelTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  ModelFakes fakes_;
};

TEST_F(VorlaneModelTest, FirstStartRunsCreationInOrderAndWritesEverySettingsFileAtTheEnd) {
  {
    HeadlessVorlane vorlane(fakes_, dir_.path());
    vorlane.Start();
    EXPECT_EQ(fakes_.errors.installed, 1);
    EXPECT_EQ(vorlane.view.calls, (std::vector<std::string>{"PrepareWindow", "ShowSettings"}));
    EXPECT_EQ(vorlane.view.layout, WindowLayout{});  // 780 x 600 at (200, 200), pane 185
    EXPECT_EQ(vorlane.model.Slides().IntervalMs(), 5000);
    EXPECT_EQ(vorlane.model.CurrentSettings().lists.list_font_size, 9);
    EXPECT_EQ(vorlane.model.Pages().Modes().FirstCheckedMode(), 0);
    EXPECT_EQ(fakes_.Navigations(), std::vector<std::string>{"about:blank"});  // offline

    vorlane.model.FormClose();
    const std::vector<std::string> left = vorlane.model.FormDestroy();
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(vorlane.model.Pages().TabCount(), 0);  // the page windows went with the window
    EXPECT_FALSE(vorlane.model.Lists().prefetch_queue.PushIfAbsent("http://127.0.0.1/"));
  }
  for (const char* file : {"Vn_set1.ini", "Vn_set2.ini", "Vn_bandpos.ini", "Vn_barset.dat"}) {
    EXPECT_TRUE(std::filesystem::exists(dir_ / file)) << file;
  }
  const common::IniFile set1(dir_ / "Vn_set1.ini");
  EXPECT_EQ(set1.ReadInteger("Form", "Width", 0), 780);
  EXPECT_EQ(set1.ReadInteger("Form", "P1Width", 0), 185);
  EXPECT_EQ(set1.ReadString("Setup", "Kabuurl2", ""), "&d=c&k=c3&z=m&h=on");
  EXPECT_EQ(common::IniFile(dir_ / "Vn_bandpos.ini").ReadInteger("Bar", "Band3ID", -1), 3);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Favorites"));
  // Nothing loaded the site names: their file is left alone.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Vn_sheng.csv"));
}

TEST_F(VorlaneModelTest, ShowOpensHomeWhenOnlineThenTheFirstArgument) {
  struct Case {
    bool online;
    std::string homepage;
    std::vector<std::string> arguments;
    std::vector<std::string> opened;  // the first page window's navigations
    std::string homepage_after;
  };
  const Case cases[] = {
      {true, "file:///h/help.html", {}, {"file:///h/help.html"}, "file:///h/help.html"},
      {false, "file:///h/help.html", {}, {"about:blank"}, "file:///h/help.html"},
      {true, "", {"/tmp/a.html", "b"}, {"about:blank", "/tmp/a.html"}, "about:blank"},
      {false, "http://x/", {"http://arg/"}, {"about:blank", "http://arg/"}, "http://x/"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir home;
    ASSERT_TRUE(common::WriteFileAtomic(home / "Vn_set1.ini",
                                        "[Setup]\r\nHomepage=" + c.homepage + "\r\n"));
    ModelFakes fakes;
    fakes.system.online = c.online;
    HeadlessVorlane vorlane(fakes, home.path(), c.arguments);
    vorlane.Start();
    EXPECT_EQ(fakes.Navigations(), c.opened) << c.homepage;
    EXPECT_EQ(vorlane.model.CurrentSettings().shell.home_page, c.homepage_after);
  }
}

TEST_F(VorlaneModelTest, RestartsWithWhatItWrote) {
  {
    HeadlessVorlane vorlane(fakes_, dir_.path());
    vorlane.Start();
    vorlane.model.UrlBox().SetText("http://127.0.0.1/a");
    EXPECT_TRUE(vorlane.model.Commands().Execute(cmd::kGo));  // Go records the address
    vorlane.model.SetSldshow(7);
    vorlane.model.Pages().ModeButtonClick(2);
    vorlane.view.layout.list_pane_width = 1;  // the pane hidden
    vorlane.model.SetListfont(11);
    vorlane.model.SetHarfonly(false);
  }
  HeadlessVorlane vorlane(fakes_, dir_.path());
  vorlane.Start();
  EXPECT_EQ(vorlane.model.UrlBox().Entries(), std::vector<std::string>{"http://127.0.0.1/a"});
  EXPECT_EQ(vorlane.model.Slides().IntervalMs(), 7000);
  EXPECT_EQ(vorlane.model.Pages().Modes().FirstCheckedMode(), 2);
  EXPECT_EQ(vorlane.view.layout.list_pane_width, 1);
  EXPECT_EQ(vorlane.model.CurrentSettings().lists.list_font_size, 11);
  EXPECT_FALSE(vorlane.model.CurrentSettings().harvest.href_only);
}

// The stored mode buttons are taken as radio buttons take them, one after another.
TEST_F(VorlaneModelTest, StoredModeButtonsReadAsRadioButtons) {
  struct Case {
    const char* stored;  // RadioButton1..5
    std::array<bool, 5> states;
    std::optional<int> mode;  // the browsing mode new page windows take; none: "普"
  };
  // Checking a button unchecks the others, so the last stored 1 wins. With "10100" button 1 is
  // checked first, then button 3 takes over and leaves only the third state true. The mode is not
  // the button's position: button 3 stands for mode 4 and button 5 for mode 3.
  const Case cases[] = {
      {"10000", {true, false, false, false, false}, 0},
      {"10100", {false, false, true, false, false}, 4},  // RadioButton3 "文" is the last
      {"11001", {false, false, false, false, true}, 3},  // RadioButton5 "固"
      {"00000", {false, false, false, false, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    testing_support::TempDir home;
    std::string ini = "[Setup]\r\n";
    for (int i = 0; i < 5; ++i) {
      ini += "RadioButton" + std::to_string(i + 1) + "=" + c.stored[i] + "\r\n";
    }
    ASSERT_TRUE(common::WriteFileAtomic(home / "Vn_set1.ini", ini));
    ModelFakes fakes;
    HeadlessVorlane vorlane(fakes, home.path());
    // Creation and showing are called apart here, because the buttons must already be read after
    // FormCreate, before FormShow opens the page window that takes its mode from them.
    vorlane.model.FormCreate();
    EXPECT_EQ(vorlane.model.Pages().Modes().RadioButtons(), c.states) << c.stored;
    EXPECT_EQ(vorlane.model.Pages().Modes().FirstCheckedMode(), c.mode) << c.stored;
    vorlane.model.FormShow();
    ASSERT_EQ(vorlane.model.Pages().TabCount(), 1);
    // With no button checked FirstCheckedMode reports nothing, yet the new tab gets mode 0, the
    // same as with the first button.
    EXPECT_EQ(vorlane.model.Pages().Tab(0).BrowseMode, c.mode.value_or(0)) << c.stored;
  }
}

// Commands whose subsystem is there can be used; the others stay disabled whatever their rules
// say until their subsystem attaches a handler.
TEST_F(VorlaneModelTest, OnlyCommandsOfAttachedSubsystemsAreUsable) {
  HeadlessVorlane vorlane(fakes_, dir_.path());
  vorlane.Start();
  const CommandTable& commands = vorlane.model.Commands();
  for (std::string_view name :
       {cmd::kOpenLocalPage, cmd::kToggleLists, cmd::kClearUrlHistory, cmd::kClearKeywordHistory,
        cmd::kHelp, cmd::kClearBrowsingHistory, cmd::kGo, cmd::kClose, cmd::kMail,
        cmd::kEnglishToJapanese, cmd::kJapaneseToEnglish, cmd::kHome, cmd::kOpenList,
        cmd::kSearchEngines, cmd::kFavouritesList, cmd::kHistoryList, cmd::kLocalFilesList,
        cmd::kRssList}) {
    EXPECT_TRUE(commands.Usable(name)) << name;
  }
  // Their subsystems do not exist yet (the dialogs of the window are not there without it), or
  // their rules keep them disabled until a list or a page has what they need.
  for (std::string_view name :
       {cmd::kSettings, cmd::kSiteSettings, cmd::kEngineSettings, cmd::kAbout, cmd::kCustomizeBars,
        cmd::kTopFromMid, cmd::kTopToWebPage, cmd::kMidToCrawler, cmd::kQuickSave,
        cmd::kHarvestLinks}) {
    EXPECT_FALSE(commands.Usable(name)) << name;
  }
  // The marking commands are attached; as page actions they wait for a loaded page.
  for (std::string_view name : {cmd::kMarker, cmd::kPageSearch, cmd::kEditMode}) {
    // Usable is false both without a handler and when the rule says no; the attached flag tells
    // the two apart.
    EXPECT_TRUE(commands.Get(name).attached) << name;
  }
  // The page commands wait for the window's runner of dialogs and printing.
  for (std::string_view name : {cmd::kSavePage, cmd::kPrint, cmd::kViewSource, cmd::kFindInPage}) {
    EXPECT_FALSE(commands.Get(name).attached) << name;
  }
  // Rules still decide for the commands that are attached: Back needs a page to go back to.
  EXPECT_FALSE(commands.Usable(cmd::kPageBack));
  EXPECT_TRUE(commands.Get(cmd::kPageBack).attached);
  // Close is carried out through the view, which records the request as its latest call.
  vorlane.model.Commands().Execute(cmd::kClose);
  EXPECT_EQ(vorlane.view.calls.back(), "CloseWindow");
}

TEST_F(VorlaneModelTest, NewTopListAndShutdownStopTheirWorkers) {
  HeadlessVorlane vorlane(fakes_, dir_.path());
  vorlane.Start();
  std::atomic<int> ended = 0;
  auto until_stopped = [&ended](const platform::StopToken& stop) {
    while (stop.WaitUnlessStopped(std::chrono::milliseconds(50))) {
    }
    ++ended;
  };
  vorlane.model.ListWork().Start("Hpchk", until_stopped);
  vorlane.model.HarvestTasks().Start("LinkGetth", until_stopped);
  vorlane.model.PrefetchTasks().Start("GetCache", until_stopped);
  vorlane.model.TopFill().BeginList();
  EXPECT_EQ(ended, 1);  // the probe; the harvester and the prefetch thread go on
  EXPECT_EQ(vorlane.model.HarvestTasks().Size(), 1u);
  EXPECT_TRUE(vorlane.model.FormDestroy().empty());
  EXPECT_EQ(ended, 3);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Vn_set1.ini"));  // written after they stopped
}

TEST_F(VorlaneModelTest, ShutdownAsksEveryWorkerToStopBeforeWaitingForAny) {
  HeadlessVorlane vorlane(fakes_, dir_.path());
  vorlane.Start();
  // The harvester can only end once the prefetch thread has been asked to stop: waiting for
  // the harvester before asking the prefetch thread would let the deadline pass.
  std::atomic<bool> prefetch_stopping = false;
  vorlane.model.PrefetchTasks().Start("GetCache", [&](const platform::StopToken& stop) {
    while (stop.WaitUnlessStopped(std::chrono::milliseconds(10))) {
    }
    prefetch_stopping = true;
  });
  // This worker ignores its own stop token and watches the flag alone, which the prefetch worker
  // sets on its way out.
  vorlane.model.HarvestTasks().Start("LinkGetth", [&](const platform::StopToken&) {
    while (!prefetch_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_TRUE(vorlane.model.FormDestroy().empty());
}

// In the first run no site list is loaded, so the stored index 3 has nothing to point into; the
// save must keep it as it was read and not reset it. In the second run Load and Select(1) supply
// both a list and a position, so the csv file appears and the index becomes 1.
TEST_F(VorlaneModelTest, SiteNamesAreWrittenOnlyOnceLoaded) {
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_set1.ini", "[Setup]\r\nShengindex=3\r\n"));
  {
    HeadlessVorlane vorlane(fakes_, dir_.path());
    vorlane.Start();
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Vn_sheng.csv"));
  EXPECT_EQ(common::IniFile(dir_ / "Vn_set1.ini").ReadInteger("Setup", "Shengindex", -1), 3);
  {
    HeadlessVorlane vorlane(fakes_, dir_.path());
    vorlane.Start();
    vorlane.model.Sites().Load({"a", "b"});
    vorlane.model.Sites().Select(1);
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Vn_sheng.csv"));
  EXPECT_EQ(common::IniFile(dir_ / "Vn_set1.ini").ReadInteger("Setup", "Shengindex", -1), 1);
}

TEST_F(VorlaneModelTest, StartsFromBrokenFiles) {
  // The length is passed because the third byte is a NUL, where a plain C string would end. It
  // counts 3 leading bytes, 8 for the section line and 10 for the width line, each with its line
  // end: 21.
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_set1.ini",
                                      std::string("\xff\xfe\x00[Form]\r\nWidth=-5\r\n", 21)));
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_bandpos.ini", "[Bar]\r\nBand0ID=99\r\n"));
  {
    HeadlessVorlane vorlane(fakes_, dir_.path());
    vorlane.Start();
    EXPECT_EQ(vorlane.model.Pages().TabCount(), 1);
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Vn_set2.ini"));
}

TEST_F(VorlaneModelTest, HomeThatCannotBeWrittenIsToldAtStartAndItsFilesOnceAtTheEnd) {
  const std::filesystem::path gone = dir_ / "gone";
  {
    HeadlessVorlane vorlane(fakes_, gone);
    vorlane.Start();
    // Told as the window shows, with the folder that cannot be written.
    ASSERT_EQ(fakes_.dialogs.asked.size(), 1u);
    EXPECT_NE(fakes_.dialogs.asked[0].text.find(common::Sj("ホームフォルダに書き込めません")),
              std::string::npos);
    EXPECT_NE(fakes_.dialogs.asked[0].text.find(common::PathToCp932(gone)), std::string::npos);
    EXPECT_EQ(vorlane.model.WriteSettings().front(), gone / "Vn_set1.ini");
  }
  EXPECT_FALSE(std::filesystem::exists(gone));
  ASSERT_EQ(fakes_.dialogs.asked.size(), 2u);  // one message for every file not written
  EXPECT_NE(fakes_.dialogs.asked[1].text.find(common::PathToCp932(gone / "Vn_set1.ini")),
            std::string::npos);
  EXPECT_NE(fakes_.dialogs.asked[1].text.find(common::PathToCp932(gone / "Vn_set2.ini")),
            std::string::npos);
}

// The failed save is told on standard error and kept in the program's log.
TEST_F(VorlaneModelTest, WindowNeverShownReportsAFailedSaveOnStandardError) {
  const std::filesystem::path gone = dir_ / "gone";
  const std::filesystem::path log_file = dir_ / "vorlane.log";
  fakes_.failure_log = std::make_shared<platform::FailureLog>();
  fakes_.failure_log->OpenFile(log_file);
  ::testing::internal::CaptureStderr();
  {
    HeadlessVorlane vorlane(fakes_, gone);
    vorlane.model.FormCreate();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fakes_.dialogs.asked.empty());
  const std::string logged = common::ReadWholeFile(log_file).value_or("");
  for (const std::string& text : {err, logged}) {
    EXPECT_NE(text.find((gone / "Vn_set1.ini").string()), std::string::npos) << text;
    EXPECT_NE(text.find("書き込めませんでした"), std::string::npos) << text;
  }
}

TEST_F(VorlaneModelTest, HelpOpensTheLocalHelpPage) {
  HeadlessVorlane vorlane(fakes_, dir_.path());
  vorlane.Start();
  EXPECT_TRUE(vorlane.model.Commands().Execute(cmd::kHelp));
  const std::vector<std::string> opened = fakes_.Navigations();
  // The first navigation is the start page, so the help page is the second.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[1].starts_with("file://"));
  EXPECT_TRUE(opened[1].ends_with("help.html"));
}

}  // namespace
}  // namespace vorlane
