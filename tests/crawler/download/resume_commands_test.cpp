// The resume list's commands and workers over the scripted HTTP client.
#include "crawler/download/resume_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/sj.h"
#include "crawler/download/cemetery_file.h"
#include "crawler/download/download_journal.h"
#include "crawler/download/support/resume_fixture.h"

namespace zarn {
namespace {

class ResumeCommandsTest : public ResumeFixture {
 protected:
  // A download running with 1,234 of its 4,000 bytes received.
  ReportRow RunningRowWithBytes() const {
    ReportRow running;
    running.caption = "1";
    // 1,234 of 4,000 bytes is 30.85 percent, kept as a whole 30. The numbers carry separators
    // here, which the saved file leaves out.
    running.cells = {
        "cut.jpg",  "4,000",          "1,234", "30", common::Sj("実行"), "http://h.test/cut.jpg",
        "10:00:00", FileIn("cut.jpg")};
    return running;
  }
};

// Runs the same three rows with one thread and with ten. The number of workers is the smaller of
// threads and rows: min(1, 3) = 1 and min(10, 3) = 3. The story's length lies on both sides of a
// boundary: 79 lines tell five openings and slot 11, 80 lines tell slot 20 instead, and both runs
// end with slot 18.
TEST_F(ResumeCommandsTest, TheThreadCountBoundsTheWorkersAndTheRunEndsAfterTheLastRow) {
  const struct {
    int threads;
    int started;
    int story_lines;
    std::vector<std::string> told;  // the openings, then the ending of the run
  } cases[] = {
      {1, 1, 79, {"slot 1", "slot 2", "slot 3", "slot 4", "slot 5", "slot 11", "slot 18"}},
      {10, 3, 80, {"slot 20", "slot 18"}},
  };
  for (const auto& c : cases) {
    resume_.Clear();
    // A fresh script starts with no recorded requests, so the order check below sees this case
    // only. The factory is made again from it so that the clients answer from the new script.
    script_ = std::make_shared<platform::FakeHttpScript>();
    fake_http_ = platform::FakeHttpClientFactory(script_);
    narration_.told.clear();
    narration_.line_count = c.story_lines;
    const std::string body(2000, 'r');
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
      const std::string url = "http://h.test/" + std::string(name);
      script_->Serve(url, body, "image/jpeg");
      AddResumeRow(name, url, body, 0);
    }
    settings().threads = c.threads;
    commands_.ResumeAll();
    EXPECT_EQ(commands_.RunningResumes(), c.started) << c.threads;
    // The index of the next row to hand out, which equals the rows handed out so far: 1 after one
    // worker, 3 when all rows are taken.
    EXPECT_EQ(commands_.ResumeNext(), static_cast<std::size_t>(c.started)) << c.threads;
    EXPECT_EQ(window_->commands().Mode(), WindowMode::kResuming);
    EXPECT_FALSE(window_->commands().Enabled(Command::kResumeMenu));
    ASSERT_TRUE(ServeUntilResumed()) << c.threads;
    for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(ResumeState(row), "完了") << c.threads;
    // With three workers the requests may arrive in any order, so it is checked for one thread
    // only.
    if (c.threads == 1) {
      // One after another, in the list's order.
      EXPECT_EQ(script_->RequestedUrls(),
                (std::vector<std::string>{"http://h.test/a.jpg", "http://h.test/b.jpg",
                                          "http://h.test/c.jpg"}));
    }
    EXPECT_EQ(commands_.RunningResumes(), 0);
    EXPECT_TRUE(window_->commands().Enabled(Command::kResumeMenu));
    EXPECT_TRUE(window_->commands().Enabled(Command::kErase));
    EXPECT_EQ(narration_.told, c.told);
    EXPECT_EQ(testing_support::ReadFile(Target("jpg", "b.jpg")), body);
  }
  // Three files in each of the two cases; the count goes on across runs.
  EXPECT_EQ(state().FilesThisRun, 6);
}

// The script could answer the row's url, so the empty request record proves that neither command
// asked for it.
TEST_F(ResumeCommandsTest, ACompletedRowIsSkippedByTheResumeAndByDownloadThisRow) {
  const std::string body(2000, 'd');
  script_->Serve("http://h.test/done.jpg", body, "image/jpeg");
  AddResumeRow("done.jpg", "http://h.test/done.jpg", body, 2000, "完了");
  commands_.DownloadRow(0);
  EXPECT_TRUE(ServeUntilWorkersEnded());
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_TRUE(script_->Records().empty());
  EXPECT_EQ(ResumeState(0), "完了");
}

// A single row is fetched by a worker outside the resume run: RunningResumes stays 0 and the
// window's mode stays idle. The finished file still counts in FilesThisRun.
TEST_F(ResumeCommandsTest, DownloadThisRowFetchesAFailedRowOutsideTheResumeCount) {
  const std::string body(5000, 'e');
  script_->Serve("http://h.test/e.jpg", body, "image/jpeg");
  AddResumeRow("e.jpg", "http://h.test/e.jpg", body, 3000, "Error");
  commands_.DownloadRow(std::nullopt);  // nothing selected
  commands_.DownloadRow(0);
  EXPECT_EQ(commands_.RunningResumes(), 0);
  ASSERT_TRUE(ServeUntilWorkersEnded());
  EXPECT_EQ(ResumeState(0), "完了");
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], "5,000");
  EXPECT_EQ(resume_.row(0).cells[kRsPercent], "100");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "e.jpg")), body);
  EXPECT_EQ(state().FilesThisRun, 1);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

// Each row has 1,500 of its 3,000 bytes on disk and is complete only when the file ends at 3,000:
// the answers of 3,002 and 2,990 bytes, the refused range and the broken transfer all give Error.
TEST_F(ResumeCommandsTest, OnlyAWholeFileOfTheKnownSizeIsComplete) {
  const std::string body(3000, 'w');
  auto answer = [](long status, std::string bytes,
                   platform::TransferErrorKind failure = platform::TransferErrorKind::kNone) {
    platform::FakeHttpAnswer a;
    a.status = status;
    a.body = std::move(bytes);
    a.content_type = "image/jpeg";
    a.failure = failure;
    return a;
  };
  const struct {
    const char* name;
    platform::FakeHttpAnswer answer;
    const char* state;
  } cases[] = {
      {"same.jpg", answer(200, body), "完了"},
      {"longer.jpg", answer(200, body + "xx"), "Error"},
      {"shorter.jpg", answer(200, body.substr(0, 2990)), "Error"},
      {"range.jpg", answer(416, ""), "Error"},
      {"reset.jpg", answer(200, "", platform::TransferErrorKind::kTransfer), "Error"},
  };
  for (const auto& c : cases) {
    const std::string url = std::string("http://h.test/") + c.name;
    script_->Answer(url, c.answer);
    AddResumeRow(c.name, url, body, 1500);
  }
  settings().threads = 5;
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ResumeState(i), cases[i].state) << cases[i].name;
  }
  EXPECT_EQ(state().FilesThisRun, 1);
  // Only same.jpg counts: 3,000 bytes are 2 whole KB, and the four failed rows add nothing.
  EXPECT_EQ(state().VolumeKB, 3000 / 1024);
  // A refused range leaves the bytes on disk as they were, to be resumed again.
  EXPECT_EQ(resume_.row(3).cells[kRsOnDisk], "1,500");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "range.jpg.part")), body.substr(0, 1500));
}

// Row 0 has no file and just stays waiting. The others end in Error, each for its own reason: a
// symbolic link at the file's name, a folder there, a path outside the download folder, and a file
// whose size does not fit the row. The checks come before the network, so the script records no
// request.
TEST_F(ResumeCommandsTest, ARowWhoseFileIsMissingOrNotItsOwnIsNeverWritten) {
  const std::string body(3000, 'm');
  for (const char* name : {"missing.jpg", "link.jpg", "folder.jpg", "outside.jpg"}) {
    script_->Serve(std::string("http://h.test/") + name, body, "image/jpeg");
  }
  // The final false keeps the fixture from putting the row's bytes on disk; the rows below use it
  // to place something else under the name.
  AddResumeRow("missing.jpg", "http://h.test/missing.jpg", body, 1500, "待機", false);
  testing_support::TempDir elsewhere;
  testing_support::WriteFile(elsewhere / "victim", "keep");
  AddResumeRow("link.jpg", "http://h.test/link.jpg", body, 1500, "待機", false);
  std::filesystem::create_symlink(elsewhere / "victim", Target("jpg", "link.jpg"));
  AddResumeRow("folder.jpg", "http://h.test/folder.jpg", body, 1500, "待機", false);
  std::filesystem::create_directories(Target("jpg", "folder.jpg"));
  AddResumeRow("outside.jpg", "http://h.test/outside.jpg", body, 1500, "待機", false);
  // Row 3 is pointed at the same file that link.jpg leads to, so one check of "keep" below covers
  // both ways out.
  resume_.SetCell(3, kRsPath, common::PathToCp932(elsewhere / "victim"));
  // A whole file of another download (a received list, or a row that named the wrong file):
  // its size is not the row's bytes on disk, so it was not this row's.
  script_->Serve("http://h.test/whole.jpg", body, "image/jpeg");
  AddResumeRow("whole.jpg", "http://h.test/whole.jpg", body, 1500, "待機", false);
  testing_support::WriteFile(Target("jpg", "whole.jpg"), "a whole file of its own");
  settings().threads = 5;
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "待機");
  EXPECT_EQ(ResumeState(1), "Error");
  EXPECT_EQ(ResumeState(2), "Error");
  EXPECT_EQ(ResumeState(3), "Error");
  EXPECT_EQ(ResumeState(4), "Error");
  EXPECT_TRUE(script_->Records().empty());
  EXPECT_EQ(testing_support::ReadFile(elsewhere / "victim"), "keep");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "whole.jpg")), "a whole file of its own");
}

// A move returns the index where the row now stands, for the selection to follow. The caption
// travels with its row: moving c.jpg up from index 2 gives "0a.jpg 2c.jpg 1b.jpg". At either end
// the row stays and its own index comes back; with no row given there is no index.
TEST_F(ResumeCommandsTest, MovesKeepTheCaptionsAndStopAtTheEnds) {
  const std::string body(2000, 'x');
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddResumeRow(name, "http://h/", body, 0);
  auto names = [&] {
    std::string out;
    for (const ReportRow& row : resume_.rows()) out += row.caption + row.cells[kRsName] + " ";
    return out;
  };
  // The cases build on each other: each starts from the order the one before left.
  const struct {
    bool up;
    std::optional<std::size_t> row;
    std::optional<std::size_t> selected;
    const char* after;
  } cases[] = {
      {true, 0, 0, "0a.jpg 1b.jpg 2c.jpg "},
      {false, 2, 2, "0a.jpg 1b.jpg 2c.jpg "},
      {true, 2, 1, "0a.jpg 2c.jpg 1b.jpg "},
      {false, 0, 1, "2c.jpg 0a.jpg 1b.jpg "},
      {true, std::nullopt, std::nullopt, "2c.jpg 0a.jpg 1b.jpg "},
  };
  for (const auto& c : cases) {
    const auto selected = c.up ? commands_.MoveUp(c.row) : commands_.MoveDown(c.row);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(names(), c.after);
  }
}

// Four rows: waiting, completed, running, and one whose path lies outside the download folder.
// Erase does nothing while a row runs; after that it empties the list and removes the saved file,
// but keeps the completed download and the file outside.
TEST_F(ResumeCommandsTest, DeleteOpenAndEraseKeepRunningRowsCompletedFilesAndOtherFolders) {
  const std::string body(2000, 'y');
  AddResumeRow("wait.jpg", "http://h.test/wait.jpg", body, 1200);
  AddResumeRow("done.jpg", "http://h.test/done.jpg", body, 2000, "完了");
  AddResumeRow("run.jpg", "http://h.test/run.jpg", body, 100, "実行");
  testing_support::TempDir elsewhere;
  testing_support::WriteFile(elsewhere / "other.jpg", "keep");
  AddResumeRow("other.jpg", "http://h.test/other.jpg", body, 0, "待機", false);
  resume_.SetCell(3, kRsPath, common::PathToCp932(elsewhere / "other.jpg"));
  testing_support::WriteFile(commands_.FilePath(), "old");

  commands_.OpenInBrowser(0);
  EXPECT_EQ(shell_.opened_urls, (std::vector<std::string>{"http://h.test/wait.jpg"}));
  // A row of another program's scheme (from a hand-off or Cemetery.csv) asks first.
  const std::string wait_url = resume_.row(0).cells[kRsUrl];
  resume_.SetCell(0, kRsUrl, "smb://server/share/wait.jpg");
  dialogs_.answers = {platform::DialogAnswer::kNo};
  commands_.OpenInBrowser(0);
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_NE(dialogs_.asked[0].text.find("smb://server/share/wait.jpg"), std::string::npos);
  EXPECT_EQ(shell_.opened_urls.size(), 1u);
  resume_.SetCell(0, kRsUrl, wait_url);
  commands_.DeleteRow(2);  // running: stays
  EXPECT_EQ(resume_.size(), 4u);
  commands_.Erase();  // a running row: nothing erased
  EXPECT_EQ(resume_.size(), 4u);
  EXPECT_TRUE(std::filesystem::exists(commands_.FilePath()));

  // The running row was the only thing holding Erase back.
  resume_.SetCell(2, kRsState, common::Sj("Error"));
  commands_.Erase();
  EXPECT_TRUE(resume_.empty());
  EXPECT_FALSE(std::filesystem::exists(commands_.FilePath()));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "wait.jpg")));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "run.jpg")));
  EXPECT_TRUE(std::filesystem::exists(Target("jpg", "done.jpg")));
  EXPECT_EQ(testing_support::ReadFile(elsewhere / "other.jpg"), "keep");
}

// Of the two saved lines, the one whose path is inside the download folder loads as waiting, the
// one pointing at /etc/hosts as Error.
TEST_F(ResumeCommandsTest, StartUpLoadsTheFileAndShutdownSavesTheDownloadCutOff) {
  const std::string inside = FileIn("in.jpg");
  // A line holds name, size, url, time, path and bytes on disk, each in quotes, and ends with
  // CRLF.
  testing_support::WriteFile(commands_.FilePath(),
                             "\"in.jpg\",\"3000\",\"http://h.test/in.jpg\",\"09:00:00\",\"" +
                                 inside +
                                 "\",\"1500\"\r\n\"out.jpg\",\"3000\",\"http://h.test/"
                                 "out.jpg\",\"09:00:00\",\"/etc/hosts\",\"10\"\r\n");
  window_->StartUp();
  ASSERT_EQ(resume_.size(), 2u);
  EXPECT_EQ(ResumeState(0), "待機");
  EXPECT_EQ(ResumeState(1), "Error");

  // Goes into the download list, not the resume list; ShutDown turns it into a line of the saved
  // file.
  list_.Append(RunningRowWithBytes());
  window_->ShutDown();
  const std::string text = testing_support::ReadFile(commands_.FilePath());
  EXPECT_NE(text.find("\"in.jpg\",\"3000\""), std::string::npos) << text;
  // The separators are gone, so "4,000" is written as 4000, and the time is 11:22:33 instead of
  // the row's own 10:00:00.
  EXPECT_NE(text.find("\"cut.jpg\",\"4000\",\"http://h.test/cut.jpg\",\"11:22:33\",\"" +
                      FileIn("cut.jpg") + "\",\"1234\"\r\n"),
            std::string::npos)
      << text;
}

// Start-up merges two sources: a journalled download already in the list is not added twice, one
// whose file stands whole under its final name is dropped, and one with only a ".part" becomes a
// waiting row.
TEST_F(ResumeCommandsTest, StartUpListsTheDownloadsTheJournalSaysWereBegun) {
  // Cemetery.csv lists one download; the journal tells of it again, of one begun after the
  // list was last written (its ".part" holds 700 bytes) and of one that has since ended.
  auto line = [&](const std::string& name, const std::string& on_disk) {
    return "\"" + name + "\",\"3000\",\"http://h.test/" + name + "\",\"09:00:00\",\"" +
           FileIn(name) + "\",\"" + on_disk + "\"\r\n";
  };
  testing_support::WriteFile(commands_.FilePath(), line("listed.jpg", "1500"));
  // 100 bytes more than the list says. The row keeps the listed 1,500, and the download still ends
  // whole below.
  testing_support::WriteFile(Target("jpg", "listed.jpg.part"), std::string(1600, 'l'));
  testing_support::WriteFile(Target("jpg", "begun.jpg.part"), std::string(700, 'b'));
  testing_support::WriteFile(Target("jpg", "ended.jpg"), std::string(3000, 'e'));
  // The journal says 0 bytes for each, as a line is written before the first byte arrives;
  // begun.jpg's 700 comes from the size of its ".part".
  testing_support::WriteFile(
      Home(kJournalFileName),
      line("listed.jpg", "0") + line("begun.jpg", "0") + line("ended.jpg", "0"));
  window_->StartUp();
  ASSERT_EQ(resume_.size(), 2u);
  EXPECT_EQ(resume_.row(0).cells[kRsName], "listed.jpg");
  EXPECT_EQ(resume_.row(0).cells[kRsOnDisk], "1,500");
  EXPECT_EQ(resume_.row(1).caption, "1");
  EXPECT_EQ(resume_.row(1).cells[kRsName], "begun.jpg");
  EXPECT_EQ(resume_.row(1).cells[kRsOnDisk], "700");
  EXPECT_EQ(ResumeState(1), "待機");
  // Cemetery.csv holds them now; the journal starts again.
  const std::string listed = testing_support::ReadFile(commands_.FilePath());
  EXPECT_NE(listed.find("\"begun.jpg\",\"3000\""), std::string::npos) << listed;
  EXPECT_EQ(testing_support::ReadFile(Home(kJournalFileName)), "");

  // Resumed from the ".part"'s bytes, the file takes its name once whole.
  script_->Serve("http://h.test/begun.jpg", std::string(3000, 'b'), "image/jpeg");
  script_->Serve("http://h.test/listed.jpg", std::string(3000, 'l'), "image/jpeg");
  settings().threads = 2;
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "完了");
  EXPECT_EQ(ResumeState(1), "完了");
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "begun.jpg")), std::string(3000, 'b'));
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "begun.jpg.part")));
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "listed.jpg")), std::string(3000, 'l'));
}

// The line has 9 of 9 bytes, so loading skips it and the list stays empty. Saving then has nothing
// to write, and it must not wipe a file that this run has not written to.
TEST_F(ResumeCommandsTest, BothListsEmptyLeaveTheFileAsItWas) {
  testing_support::WriteFile(commands_.FilePath(), "\"a\",\"9\",\"u\",\"t\",\"p\",\"9\"\r\n");
  commands_.LoadResumeList();  // a complete line only
  EXPECT_TRUE(resume_.empty());
  commands_.SaveResumeList();
  EXPECT_EQ(testing_support::ReadFile(commands_.FilePath()),
            "\"a\",\"9\",\"u\",\"t\",\"p\",\"9\"\r\n");
}

// The lists are empty at the end here as well, but the line in the file was written by this run,
// so the file is rewritten without it.
TEST_F(ResumeCommandsTest, ACutOffRowWrittenDuringTheRunGoesOnceItsDownloadHasFinished) {
  window_->StartUp();
  list_.Append(RunningRowWithBytes());
  ASSERT_TRUE(commands_.SaveNow());  // as the keeper writes it while the download runs
  // Makes sure that the line was there, or its absence at the end would prove nothing.
  ASSERT_NE(testing_support::ReadFile(commands_.FilePath()).find("cut.jpg"), std::string::npos);
  // The download finished and its row went (a new cycle empties the list): nothing is left to
  // resume at the next start.
  list_.Clear();
  window_->ShutDown();
  EXPECT_EQ(testing_support::ReadFile(commands_.FilePath()), "");
}

// The answer is held and never released, so the worker can end only through the stop. Its row
// becomes Error and its ".part" keeps the 1,500 bytes; with one thread the second row has not
// begun and stays waiting.
TEST_F(ResumeCommandsTest, TheStopCommandEndsTheResumeAndLeavesTheRowsToResume) {
  const std::string body(3000, 's');
  platform::FakeHttpAnswer held;
  held.body = body;
  held.hold = true;
  script_->Answer("http://h.test/s.jpg", held);
  AddResumeRow("s.jpg", "http://h.test/s.jpg", body, 1500);
  AddResumeRow("t.jpg", "http://h.test/t.jpg", body, 1500);
  settings().threads = 1;
  commands_.ResumeAll();
  // Waits until the request is out; a stop before that would not meet a worker in mid-transfer.
  ASSERT_TRUE(ServeUntil([&] { return !script_->Records().empty(); }));
  // "S" acts while resume workers run (the program tells the driver through its neighbours).
  neighbours_.resume_workers = commands_.RunningResumes();
  driver_->Stop();
  ASSERT_TRUE(ServeUntilResumed());
  EXPECT_EQ(ResumeState(0), "Error");
  EXPECT_EQ(ResumeState(1), "待機");  // never started
  EXPECT_EQ(script_->RequestedUrls(), std::vector<std::string>{"http://h.test/s.jpg"});
  EXPECT_EQ(testing_support::ReadFile(Target("jpg", "s.jpg.part")), body.substr(0, 1500));
  EXPECT_TRUE(window_->commands().Enabled(Command::kResume));
}

// Again the answer is never released: ShutDown itself has to end the worker and clear its task,
// and it still saves the row.
TEST_F(ResumeCommandsTest, ClosingTheWindowDuringAResumeStopsItsWorkersAndKeepsTheRows) {
  const std::string body(3000, 'c');
  platform::FakeHttpAnswer held;
  held.body = body;
  held.hold = true;
  script_->Answer("http://h.test/c.jpg", held);
  AddResumeRow("c.jpg", "http://h.test/c.jpg", body, 1500);
  commands_.ResumeAll();
  ASSERT_TRUE(ServeUntil([&] { return !script_->Records().empty(); }));
  window_->ShutDown();
  EXPECT_TRUE(window_->WorkersLeftRunning().empty());
  EXPECT_EQ(tasks().Size(), 0u);
  EXPECT_NE(testing_support::ReadFile(commands_.FilePath()).find("\"c.jpg\",\"3000\""),
            std::string::npos);
}

// With no name set, ResumeAll asks for one first, and the name ends up as リセ. With no rows the run
// is over at once: only the ending, slot 18, is told, and the mode is idle.
TEST_F(ResumeCommandsTest, AnEmptyListEndsTheRunAndAnEmptyNameIsAsked) {
  settings().user_name.clear();
  dialogs_.input_answers.push_back(std::string());
  commands_.ResumeAll();
  EXPECT_EQ(common::Cp932ToUtf8(settings().user_name), "リセ");
  EXPECT_EQ(narration_.told, (std::vector<std::string>{"slot 18"}));
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

}  // namespace
}  // namespace zarn
