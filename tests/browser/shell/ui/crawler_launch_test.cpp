/*
 * Checks how the web addresses of a result list and the search words get from vorlane to a
 * crawler. A test fills the model's lists and calls SendToCrawler, which looks at the stored
 * program path, asks for one if no such file exists, starts the program if nothing serves, waits
 * for it and then sends two pokes. The pokes cross a real channel to crawler_end_, where Received
 * waits for them, while program starts, dialogs and pauses are recorded by fakes. Whether the
 * crawler "runs" is decided by server_ alone, which a test sets at once or from within the wait.
 */
#include "browser/shell/crawler_launch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "platform/fake/recording_shell.h"
#include "platform/ui/support/handoff_peers.h"

namespace vorlane {
namespace {

using Pokes = std::vector<std::pair<std::string, std::string>>;
using test_support::WaitUntil;

// vorlane's model with fakes, its crawler launch over the real channel, and a crawler's end
// of that channel made when the test (or the started "program") says.
class CrawlerLaunchTest : public ::testing::Test {
 protected:
  CrawlerLaunchTest()
      : vorlane_(fakes_, dir_.path()),
        launch_({vorlane_.model, fakes_.dialogs, fakes_.ui, shell_, peers_.client()}) {
    vorlane_.Start();
    crawler_ = MakeProgram("zarn");
    vorlane_.model.SetZarnpass(common::PathToCp932(crawler_));
    vorlane_.model.KeywordBox().SetText(common::Sj("猫 画像"));
  }

  // The tests use the file's name and existence, not its content. The temporary stream is closed
  // at the end of its statement, so the file is complete when the path is returned.
  std::filesystem::path MakeProgram(const std::string& name) {
    std::filesystem::create_directories(dir_ / "bin");
    std::ofstream(dir_ / "bin" / name) << "#!/bin/sh\n";
    return dir_ / "bin" / name;
  }
  void Serve() { server_ = peers_.Serve(crawler_end_); }
  // The crawler serves from the `polls`th round of the wait on.
  void ServeAfterPolls(int polls) {
    // The hook runs while SendToCrawler is still waiting, so the server can appear in the middle
    // of that call. The number is compared with the running total of event rounds, and server_
    // keeps a crawler that already serves from being replaced.
    fakes_.ui.SetOnProcessEvents([this, polls] {
      if (fakes_.ui.process_events_calls() == polls && !server_) Serve();
    });
  }
  void AddTopRows(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
      vorlane_.model.Lists().top.Append({"1", address, "-", "-", "-", "0", "title"});
    }
  }
  // Waits until `count` pokes have reached the crawler's end.
  Pokes Received(std::size_t count) {
    // This check does not stop the test: after a timeout the pokes that did arrive are returned.
    // Callers that index into the result therefore check its size first.
    EXPECT_TRUE(WaitUntil([&] { return crawler_end_.pokes.size() >= count; }));
    return crawler_end_.pokes;
  }
  // One hand-off is two pokes, the addresses and then the words, so tests wait for 2, 4 or 6 pokes
  // after one, two or three hand-offs.
  static Pokes HandOff(const std::string& addresses, const std::string& words) {
    return {{"DdeServerItem1", addresses}, {"DdeServerItem2", words}};
  }

  testing_support::TempDir dir_;
  testing_fakes::ModelFakes fakes_;
  testing_fakes::HeadlessVorlane vorlane_;
  platform::RecordingShell shell_;
  test_support::HandoffPeers peers_;
  CrawlerLaunch launch_;
  std::filesystem::path crawler_;
  test_support::RecordingReceiver crawler_end_;
  // Declared last and so destroyed first: the server is gone before the receiver it delivers to.
  // Null means that no crawler serves.
  std::unique_ptr<platform::QtHandoffServer> server_;
};

TEST_F(CrawlerLaunchTest, ARunningCrawlerGetsTheWebAddressesAndTheWordsAtOnce) {
  Serve();
  AddTopRows({"http://a.example/1.html", "/home/user/notes.txt", "HTTPS://B.EXAMPLE/",
              "ftp://c.example/f.zip", "http://d.example/my page.html"});

  launch_.SendToCrawler(ListId::kTop);

  EXPECT_TRUE(shell_.started.empty());
  EXPECT_TRUE(fakes_.dialogs.asked.empty());
  // The local file and the ftp address are left out, while the scheme in capitals counts as a web
  // address and is passed on unchanged. A comma follows each address, the last one too, and the
  // blank inside an address stays.
  EXPECT_EQ(Received(2),
            HandOff("http://a.example/1.html,HTTPS://B.EXAMPLE/,http://d.example/my page.html,",
                    common::Sj("猫 画像")));
}

TEST_F(CrawlerLaunchTest, ACrawlerNotRunningIsStartedOnceAndWaitedFor) {
  AddTopRows({"http://a.example/1.html"});
  ServeAfterPolls(3);

  launch_.SendToCrawler(ListId::kTop);

  ASSERT_EQ(shell_.started.size(), 1u);
  EXPECT_EQ(shell_.started[0].program, crawler_);
  // The program gets no arguments, because the addresses reach it over the channel once it serves.
  EXPECT_TRUE(shell_.started[0].arguments.empty());
  EXPECT_EQ(Received(2), HandOff("http://a.example/1.html,", common::Sj("猫 画像")));

  // Now it runs: the next hand-off goes to it without a second start.
  vorlane_.model.KeywordBox().SetText("dog");
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_EQ(shell_.started.size(), 1u);
  const Pokes all = Received(4);
  ASSERT_EQ(all.size(), 4u);
  // Pokes add up over the test: 0 and 1 belong to the first hand-off, 2 and 3 to this one, so the
  // new words are at index 3.
  EXPECT_EQ(all[3], (std::pair<std::string, std::string>{"DdeServerItem2", "dog"}));
}

TEST_F(CrawlerLaunchTest, ACrawlerThatNeverServesIsWaitedForAboutAMinuteWithEventsRunning) {
  AddTopRows({"http://a.example/1.html"});
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_EQ(shell_.started.size(), 1u);
  // Each round of the wait pauses for 10 ms and lets events run once, and the wait ends by itself
  // after kStartPolls rounds.
  EXPECT_EQ(fakes_.ui.paused_ms(), CrawlerLaunch::kStartPolls * 10);
  EXPECT_EQ(fakes_.ui.process_events_calls(), CrawlerLaunch::kStartPolls + 1);  // and one row
}

TEST_F(CrawlerLaunchTest, AnotherProgramStoredInItsPlaceIsNeverStartedNorAskedAbout) {
  Serve();
  AddTopRows({"http://a.example/1.html"});
  vorlane_.model.SetZarnpass(common::PathToCp932(MakeProgram("firefox")));
  launch_.SendToCrawler(ListId::kTop);
  // The whole file name has to match: an added ending is enough to make it another program.
  vorlane_.model.SetZarnpass(common::PathToCp932(MakeProgram("zarn.sh")));
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_TRUE(shell_.started.empty());
  EXPECT_TRUE(fakes_.dialogs.asked.empty());

  // Only the hand-off that follows, with the crawler's own path, reaches it.
  vorlane_.model.SetZarnpass(common::PathToCp932(crawler_));
  launch_.SendToCrawler(ListId::kTop);
  // Exactly two pokes also prove that the two calls before sent nothing, although a crawler was
  // serving all along.
  EXPECT_EQ(Received(2), HandOff("http://a.example/1.html,", common::Sj("猫 画像")));
}

TEST_F(CrawlerLaunchTest, TheCrawlerIsAskedForOnceWhenNoFileIsStored) {
  Serve();
  AddTopRows({"http://a.example/1.html"});
  // An empty path and a path without a file behind it are treated alike. Cancelling the question
  // leaves the stored text as it was.
  for (const std::string stored : {"", "/nowhere/zarn"}) {
    fakes_.dialogs.asked.clear();
    vorlane_.model.SetZarnpass(stored);
    fakes_.dialogs.path_answers.push_back(std::nullopt);  // cancelled
    launch_.SendToCrawler(ListId::kTop);
    ASSERT_EQ(fakes_.dialogs.asked.size(), 1u) << stored;
    EXPECT_EQ(fakes_.dialogs.asked[0].caption, common::Sj("zarnの指定"));
    EXPECT_EQ(vorlane_.model.CurrentSettings().shell.crawler_path, stored);
  }

  fakes_.dialogs.path_answers.push_back(crawler_);
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_EQ(vorlane_.model.CurrentSettings().shell.crawler_path, common::PathToCp932(crawler_));
  // The chosen path is stored and the same call goes on to hand over. Two pokes in all show that
  // the cancelled rounds sent none.
  EXPECT_EQ(Received(2), HandOff("http://a.example/1.html,", common::Sj("猫 画像")));
  // Stored now: no more questions.
  fakes_.dialogs.asked.clear();
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_TRUE(fakes_.dialogs.asked.empty());
}

TEST_F(CrawlerLaunchTest, EachListsCommandHandsOverThatListsAddresses) {
  Serve();
  UrlLists& lists = vorlane_.model.Lists();
  AddTopRows({"http://top.example/"});
  lists.mid.Append({"1", "http://mid.example/", "mid title"});
  // The address is the third column in this list but the second in the other two, so each command
  // has to read the right column.
  lists.btm.Append({"1", "html", "http://btm.example/", "btm title"});
  lists.btm.Append({"2", "html", "/local/file.html", "local"});
  CommandTable& commands = vorlane_.model.Commands();
  for (std::string_view command : {cmd::kTopToCrawler, cmd::kMidToCrawler, cmd::kBtmToCrawler}) {
    commands.SetEnabled(command, true);  // as the lists' fills enable them
    EXPECT_TRUE(commands.Execute(command)) << command;
  }
  const Pokes received = Received(6);
  ASSERT_EQ(received.size(), 6u);
  // Even indexes hold the addresses and odd ones the words, one pair per command in the order they
  // were run.
  EXPECT_EQ(received[0].second, "http://top.example/,");
  EXPECT_EQ(received[2].second, "http://mid.example/,");
  EXPECT_EQ(received[4].second, "http://btm.example/,");
}

TEST_F(CrawlerLaunchTest, AListWithoutWebAddressesStillHandsOverAnEmptyText) {
  ServeAfterPolls(1);
  AddTopRows({"/home/user/a.txt"});
  vorlane_.model.KeywordBox().SetText("");
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_EQ(shell_.started.size(), 1u);
  // Both pokes are sent even when they are empty, and the crawler is started for them as usual.
  EXPECT_EQ(Received(2), HandOff("", ""));
}

TEST_F(CrawlerLaunchTest, AListChangedWhileEventsRunIsReadAsItIsThen) {
  Serve();
  AddTopRows({"http://a.example/1.html", "http://b.example/2.html", "http://c.example/3.html"});
  // Events run after the first row has been taken, and the list is emptied there. The loop must
  // look at the list's size again in each round; with a size remembered from the start it would go
  // on to rows that are gone.
  fakes_.ui.SetOnProcessEvents([this] { vorlane_.model.Lists().top.Clear(); });
  launch_.SendToCrawler(ListId::kTop);
  EXPECT_EQ(Received(2), HandOff("http://a.example/1.html,", common::Sj("猫 画像")));
}

}  // namespace
}  // namespace vorlane
