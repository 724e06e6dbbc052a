#include "browser/shell/session_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/file_io.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

TEST(SessionFileTest, EveryCellComesBackAndACutFileKeepsItsWholeLines) {
  SessionSnapshot session;
  session.open_page = "http://h/a\tb";
  session.lists[0] = {{{"0", "http://h/1", "-", "html", "-", "0", "\x93\xfa\x96\x7b"},
                       {"1", "C:\\dir\\x", "<next>", "-", "-", "3", "two\nlines\r\\t"}},
                      1};
  session.lists[1] = {{{"7", "http://h/m", "mid"}}, std::nullopt};
  const std::string text = WriteSession(session);
  EXPECT_EQ(ReadSession(text), session);

  // A write cut inside the Mid list's row keeps the Top list and drops the cut row.
  const std::string cut = text.substr(0, text.find("http://h/m"));
  const std::optional<SessionSnapshot> read = ReadSession(cut);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->lists[0], session.lists[0]);
  EXPECT_TRUE(read->lists[1].rows.empty());
  EXPECT_FALSE(ReadSession("[Setup]\r\n"));
}

class SessionRestoreTest : public ::testing::Test {
 protected:
  // Lists and a page as a user leaves them: three Top rows with the second selected, a visit
  // in the Mid list, a harvested link in the Btm list.
  static void Use(HeadlessVorlane& vorlane) {
    TopListFill& fill = vorlane.model.TopFill();
    fill.BeginList();
    for (const char* url : {"http://h/1.html", "http://h/2.html", "http://h/3.html"}) {
      fill.AddRow({.Url = url, .FileName = std::string("title of ") + url});
    }
    fill.EndList();
    vorlane.model.Lists().top.Select(1);
    vorlane.model.MidRecorder().Record("http://h/2.html", "two");
    vorlane.model.Lists().btm.Append({"0", "html", "http://h/link.html", "link"});
    vorlane.model.Pages().UrlNav("http://h/2.html");
  }

  testing_support::TempDir home_;
};

TEST_F(SessionRestoreTest, ListsSelectionAndPageComeBackEvenAfterAKill) {
  testing_support::TempDir after_kill;
  {
    ModelFakes fakes;
    fakes.system.online = true;
    HeadlessVorlane vorlane(fakes, home_.path());
    vorlane.Start();
    Use(vorlane);
    fakes.frames.live[0]->view.location_url = "http://h/2.html";
    fakes.clock.Advance(SessionKeeper::kCheckEveryMs);
    // What the disk holds a second after the change, before any orderly end.
    std::filesystem::copy_file(home_ / "Vn_session.dat", after_kill / "Vn_session.dat");
    EXPECT_EQ(std::filesystem::status(home_ / "Vn_session.dat").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  ModelFakes fakes;
  fakes.system.online = true;
  HeadlessVorlane vorlane(fakes, after_kill.path());
  vorlane.Start();
  const UrlLists& lists = vorlane.model.Lists();
  ASSERT_EQ(lists.top.RowCount(), 3u);
  EXPECT_EQ(lists.top.Row(2), (std::vector<std::string>{"2", "http://h/3.html", "-", "-", "-", "0",
                                                        "title of http://h/3.html"}));
  EXPECT_EQ(lists.top.Selected(), 1u);
  EXPECT_EQ(lists.mid.Row(0), (std::vector<std::string>{"0", "http://h/2.html", "two"}));
  EXPECT_EQ(lists.btm.Row(0),
            (std::vector<std::string>{"0", "html", "http://h/link.html", "link"}));
  EXPECT_EQ(fakes.Navigations(), std::vector<std::string>{"http://h/2.html"});
  // The commands follow the lists, and a visit seen before moves its Mid row.
  const CommandTable& commands = vorlane.model.Commands();
  for (std::string_view name : {cmd::kListBack, cmd::kListForward, cmd::kSaveTopList,
                                cmd::kSaveMidList, cmd::kSaveBtmList, cmd::kTopFromBtm}) {
    EXPECT_TRUE(commands.Enabled(name)) << name;
  }
  vorlane.model.MidRecorder().Record("http://h/2.html", "two again");
  EXPECT_EQ(lists.mid.RowCount(), 1u);
  // The prefetch window is aimed below the restored selection.
  EXPECT_TRUE(vorlane.model.Lists().prefetch_queue.Contains("http://h/3.html"));
}

TEST_F(SessionRestoreTest, AListFileGivenReplacesTheTopListAndTheSwitchTurnsItOff) {
  {
    ModelFakes fakes;
    HeadlessVorlane vorlane(fakes, home_.path());
    vorlane.Start();
    Use(vorlane);
  }
  ASSERT_TRUE(std::filesystem::exists(home_ / "Vn_session.dat"));  // written at the end
  ASSERT_TRUE(common::WriteFileAtomic(home_ / "given.csv", "\"http://g/1\",\"given\"\r\n"));
  {
    ModelFakes fakes;
    HeadlessVorlane vorlane(fakes, home_.path(), {(home_ / "given.csv").string()});
    vorlane.Start();
    ASSERT_EQ(vorlane.model.Lists().top.RowCount(), 1u);
    EXPECT_EQ(vorlane.model.Lists().top.Cell(0, kTopUrl), "http://g/1");
    EXPECT_EQ(vorlane.model.Lists().mid.RowCount(), 1u);  // the rest comes back
  }
  ASSERT_TRUE(common::WriteFileAtomic(home_ / "Vn_set1.ini", "[Setup]\r\nSession_bo=0\r\n"));
  ModelFakes fakes;
  HeadlessVorlane vorlane(fakes, home_.path());
  vorlane.Start();
  EXPECT_TRUE(vorlane.model.Lists().top.Empty());
  EXPECT_TRUE(vorlane.model.Lists().mid.Empty());
  EXPECT_FALSE(std::filesystem::exists(home_ / "Vn_session.dat"));
}

}  // namespace
}  // namespace vorlane
