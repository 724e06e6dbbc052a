/*
 * Runs the download worker against scripted HTTP answers and checks what each candidate leaves
 * behind: its row in the download list, its file on disk, its row in the resume list and the
 * counters. A test scripts an answer for a URL, adds that URL as a candidate and then runs the
 * worker, which works through the candidate list. The parameterized cases take one file to one
 * outcome each; the later tests cover what spans several files, such as duplicates, stops and the
 * hand-over to a download manager.
 */
#include "crawler/download/download_worker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/sj.h"
#include "crawler/download/support/download_fixture.h"
#include "support/file_bytes.h"

namespace zarn {
namespace {

using platform::FakeHttpAnswer;
using platform::TransferErrorKind;

// Ends in a slash, because the document name is appended as it is.
constexpr const char* kSite = "http://files.test/dir/";

// One candidate file: how the server answers and what becomes of it.
struct FileCase {
  const char* name;
  std::string document;  // under kSite
  FakeHttpAnswer answer;
  // Changes the worker's own settings or the program's before the run; left empty, the fixture's
  // values hold.
  std::function<void(DownloadWorkerSettings&, ZarnSettings&)> setup;
  const char* row_state;  // the download row's state cell; "" for no row
  const char* stored;     // the name it is on disk under in its type folder; "" for none
  bool resumed;           // a resume-list row was made
};

// Sets no length of its own; the cases count on the length told being that of the body.
FakeHttpAnswer Body(std::size_t size) {
  FakeHttpAnswer answer;
  answer.body = std::string(size, 'x');
  answer.content_type = "application/octet-stream";
  return answer;
}
// Lets the length told differ from the body: 3000 for 1500 bytes gives a transfer that ends short,
// and -1 stands for a size not told.
FakeHttpAnswer WithLength(FakeHttpAnswer answer, std::int64_t length) {
  answer.content_length = length;
  return answer;
}
// The request itself fails, unlike Status, where the server does answer.
FakeHttpAnswer Failing(TransferErrorKind kind) {
  FakeHttpAnswer answer;
  answer.failure = kind;
  return answer;
}
FakeHttpAnswer Status(long status) {
  FakeHttpAnswer answer;
  answer.status = status;
  return answer;
}

class DownloadFileCases : public DownloadFixture, public ::testing::WithParamInterface<FileCase> {};

// Passed files and failed ones differ in what remains: in these cases an error leaves a resume row
// and a pass leaves none.
TEST_P(DownloadFileCases, EndsInItsState) {
  const FileCase& c = GetParam();
  script_->Answer(kSite + c.document, c.answer);
  // Has to come before the run, since the worker reads these settings while it works.
  if (c.setup) c.setup(settings_, settings());
  AddCandidate(kSite + c.document);
  RunWorker();

  const std::string ext = c.document.substr(c.document.rfind('.') + 1);
  EXPECT_EQ(RowState(c.document), c.row_state);
  std::vector<std::string> on_disk;
  std::error_code error;
  // With the error code, a type folder that was never made gives an empty listing instead of an
  // exception, as happens when nothing is stored.
  for (const auto& entry : std::filesystem::directory_iterator(Home("Down") / "kw" / ext, error)) {
    on_disk.push_back(entry.path().filename().string());
  }
  // The whole folder is compared, so a ".part" left beside a finished file fails the case too.
  EXPECT_EQ(on_disk, *c.stored ? std::vector<std::string>{c.stored} : std::vector<std::string>{});
  EXPECT_EQ(resume_.size(), c.resumed ? 1u : 0u);
  if (c.resumed) {
    const ReportRow& row = resume_.row(0);
    // The resume list counts its captions from 0.
    EXPECT_EQ(row.caption, "0");
    EXPECT_EQ(row.cells[kRsName], c.document);
    EXPECT_EQ(row.cells[kRsState], common::Sj("待機"));
    EXPECT_EQ(row.cells[kRsUrl], kSite + c.document);
  }
}

// The sizes sit right at the limits: 1000 bytes are fetched and 999 passed, 1000000 fetched and
// 1000001 passed. The minimum for pictures does not hold for "exe", where 10 bytes are enough. A
// transfer that broke off keeps its ".part" under the size told, while one that failed before its
// body leaves only the resume row. The names become test names, which may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Http, DownloadFileCases,
    ::testing::Values(
        FileCase{"exactly_the_minimum_is_fetched",
                 "min.jpg",
                 Body(1000),
                 {},
                 "完了",
                 "min_1000.jpg",
                 false},
        FileCase{"one_byte_less_is_passed", "less.jpg", Body(999), {}, "Pass", "", false},
        FileCase{"a_largest_size_takes_1000000_bytes", "big.jpg",
                 WithLength(Body(1000000), 1000000),
                 [](DownloadWorkerSettings& s, ZarnSettings&) { s.max_size_bytes = 1000000; },
                 "完了", "big_1000000.jpg", false},
        FileCase{"and_passes_1000001", "bigger.jpg", Body(1000001),
                 [](DownloadWorkerSettings& s, ZarnSettings&) { s.max_size_bytes = 1000000; },
                 "Pass", "", false},
        // "ex" is the long type of UrlExt; it occurs in the list "exe".
        FileCase{
            "ex_matches_a_list_with_exe", "setup.exe", Body(10), {}, "完了", "setup_10.exe", false},
        FileCase{"a_type_not_collected_is_passed", "min.jpg", Body(5000),
                 [](DownloadWorkerSettings& s, ZarnSettings&) { s.collect[0] = false; }, "Pass", "",
                 false},
        FileCase{"an_unknown_size_is_passed",
                 "nosize.jpg",
                 WithLength(Body(5000), -1),
                 {},
                 "Pass",
                 "",
                 false},
        // Taken as 99,999 bytes, a body of another length never reaches 100 percent.
        FileCase{"an_unknown_size_taken_ends_short", "nosize.jpg", WithLength(Body(5000), -1),
                 [](DownloadWorkerSettings&, ZarnSettings& z) { z.unknown_size = true; }, "Error",
                 "nosize_99999.jpg.part", true},
        FileCase{"a_body_shorter_than_told_is_an_error",
                 "short.jpg",
                 WithLength(Body(1500), 3000),
                 {},
                 "Error",
                 "short_3000.jpg.part",
                 true},
        FileCase{"a_404_is_an_error", "gone.jpg", Status(404), {}, "Error", "", true},
        FileCase{"a_500_is_an_error", "broken.jpg", Status(500), {}, "Error", "", true},
        FileCase{"a_time_out_before_the_headers_is_an_error",
                 "slow.jpg",
                 Failing(TransferErrorKind::kTimeout),
                 {},
                 "Error",
                 "",
                 true},
        FileCase{"an_unreachable_host_is_an_error",
                 "far.jpg",
                 Failing(TransferErrorKind::kConnect),
                 {},
                 "Error",
                 "",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first URL has no document at all, the second one without a dot. Neither is even requested,
// so a candidate without a type costs no traffic.
TEST_F(DownloadFixture, ADocumentWithoutADotIsIgnoredWithoutARow) {
  AddCandidate("http://files.test/dir/");
  AddCandidate("http://files.test/cgi/script");
  RunWorker();
  EXPECT_TRUE(list_.empty());
  EXPECT_TRUE(script_->Records().empty());
}

TEST_F(DownloadFixture, AFailedRequestGoesOnWithTheNextFile) {
  FakeHttpAnswer dead;
  dead.failure = TransferErrorKind::kConnect;
  script_->Answer("http://files.test/a.jpg", dead);
  script_->Answer("http://files.test/b.jpg", Body(2000));
  AddCandidate("http://files.test/a.jpg");
  AddCandidate("http://files.test/b.jpg");
  RunWorker();
  EXPECT_EQ(RowState("a.jpg"), "Error");
  EXPECT_EQ(RowState("b.jpg"), "完了");
  ASSERT_EQ(resume_.size(), 1u);
  // The connection failed before a size was known, so the resume row says 0.
  EXPECT_EQ(resume_.row(0).cells[kRsSize], "0");
  // Only the completed file counts.
  EXPECT_EQ(state().FilesThisRun, 1);
}

// One worker run handles both files in turn, so a path kept from the first could leak into the
// resume row of the second. A later resume would then go to the wrong file.
TEST_F(DownloadFixture, AFileThatFailsBeforeItIsNamedCarriesNoPathOfTheFileBefore) {
  script_->Answer("http://files.test/good.jpg", Body(2000));
  script_->Answer("http://files.test/dead.jpg", Status(404));
  AddCandidate("http://files.test/good.jpg");
  AddCandidate("http://files.test/dead.jpg");
  RunWorker();
  EXPECT_EQ(RowState("good.jpg"), "完了");
  ASSERT_EQ(resume_.size(), 1u);
  EXPECT_EQ(resume_.row(0).cells[kRsUrl], "http://files.test/dead.jpg");
  // The 404 came before a target was chosen, so there is no path to give.
  EXPECT_EQ(resume_.row(0).cells[kRsPath], "");
  EXPECT_EQ(std::filesystem::file_size(Target("jpg", "good_2000.jpg")), 2000u);
}

TEST_F(DownloadFixture, OneGetCarriesTheRequestValues) {
  script_->Answer("http://files.test:8080/p/q.jpg", Body(1200));
  // The port is text in the settings and has to arrive in the request as a number.
  settings_.proxy = {"proxy.test", "3128"};
  AddCandidate("http://files.test:8080/p/q.jpg,Title-");
  RunWorker();
  const auto records = script_->Records();
  // The size comes with the headers of the GET: no HEAD is asked first.
  ASSERT_EQ(records.size(), 1u);
  // The target is chosen during the GET, because the file name contains the size that only the
  // headers tell.
  EXPECT_EQ(records[0].method, platform::FakeHttpRecord::Method::kGetToChosenFile);
  for (const auto& record : records) {
    EXPECT_EQ(record.request.referer, "http://files.test/index.html");
    EXPECT_EQ(record.request.user_agent, "TestAgent/1.0");
    EXPECT_EQ(record.request.proxy_host, "proxy.test");
    EXPECT_EQ(record.request.proxy_port, 3128);
    EXPECT_EQ(record.request.read_timeout, std::chrono::milliseconds(5000));
    EXPECT_TRUE(record.request.follow_redirects);
  }
  // The body goes into the file's ".part", renamed once whole.
  EXPECT_EQ(records[0].file, Target("jpg", "Title-q_1200.jpg.part"));
  EXPECT_TRUE(std::filesystem::exists(Target("jpg", "Title-q_1200.jpg")));
}

// Going on without the proxy would send requests directly, against the settings; the worker gives
// up instead.
TEST_F(DownloadFixture, AProxyPortThatIsNoNumberEndsTheWorkerBeforeItsFirstRequest) {
  settings_.proxy = {"proxy.test", "80x"};
  AddCandidate("http://files.test/a.jpg");
  RunWorker();
  EXPECT_TRUE(script_->Records().empty());
  // The candidate was not taken off the list.
  EXPECT_EQ(state().CandidateList.size(), 1u);
}

// The hosts differ, but both files would be called p_1500.jpg. The first is on disk by the time
// the second is looked at.
TEST_F(DownloadFixture, TheSameNameAndSizeTwiceIsPassedWithoutAMessage) {
  script_->Answer("http://one.test/p.jpg", Body(1500));
  script_->Answer("http://two.test/p.jpg", Body(1500));
  AddCandidate("http://one.test/p.jpg");
  AddCandidate("http://two.test/p.jpg");
  RunWorker();
  ASSERT_EQ(list_.size(), 2u);
  EXPECT_EQ(common::Cp932ToUtf8(list_.row(0).cells[kDlState]), "完了");
  EXPECT_EQ(common::Cp932ToUtf8(list_.row(1).cells[kDlState]), "Pass");
  // The message of the completed file stays: a file found on disk tells nothing.
  EXPECT_EQ(window_->Panels()[5], "http://one.test/p.jpg");
  // The second GET ended at its headers: it was given no file.
  const auto records = script_->Records();
  // The second file had to be asked for, since its size, and with it its name, was unknown until
  // the headers came.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[1].file.empty());
}

TEST_F(DownloadFixture, AFileUnderAnotherKeywordsFolderIsPassed) {
  std::filesystem::create_directories(Home("Down") / "other" / "jpg");
  // One byte of content is enough: the name with its size decides, not what the file holds.
  ASSERT_TRUE(common::WriteFileAtomic(Home("Down") / "other" / "jpg" / "p_1500.jpg", "x"));
  // The folder is also entered in the crawl state; it is not the one this run files into, which is
  // "kw".
  state().DownloadSubfolders.push_back("other");
  script_->Answer("http://one.test/p.jpg", Body(1500));
  AddCandidate("http://one.test/p.jpg");
  RunWorker();
  EXPECT_EQ(RowState("p.jpg"), "Pass");
  // Here the pass is told in the panel, unlike a file already present in the run's own folder.
  EXPECT_EQ(window_->Panels()[5], "Pass: http://one.test/p.jpg");
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "p_1500.jpg")));
}

TEST_F(DownloadFixture, TheSimplifiedListShowsOnlyFetchedFiles) {
  settings_.simple_list = true;
  // Ten bytes are below the minimum, so this file is passed and must not show.
  script_->Answer("http://s.test/small.jpg", Body(10));
  script_->Answer("http://s.test/big.jpg", Body(4000));
  AddCandidate("http://s.test/small.jpg");
  AddCandidate("http://s.test/big.jpg");
  RunWorker();
  ASSERT_EQ(list_.size(), 1u);
  EXPECT_EQ(list_.row(0).cells[kDlName], "big.jpg");
  EXPECT_EQ(common::Cp932ToUtf8(list_.row(0).cells[kDlState]), "完了");
  EXPECT_EQ(list_.row(0).cells[kDlSize], "4,000");
}

TEST_F(DownloadFixture, AnEncodedUtf8NameIsShownAndFiledWithItsCharacters) {
  const std::string photo = common::Utf8ToCp932("\xe5\x86\x99\xe7\x9c\x9f");  // 写真
  script_->Answer("http://s.test/%E5%86%99%E7%9C%9F%F0%9F%98%80.jpg", Body(4000));
  AddCandidate("http://s.test/%E5%86%99%E7%9C%9F%F0%9F%98%80.jpg");
  RunWorker();
  ASSERT_EQ(list_.size(), 1u);
  // The two kanji exist in CP932, but the emoji does not and is kept in the cell as a numeric
  // reference.
  EXPECT_EQ(list_.row(0).cells[kDlName], photo + "&#x1F600;.jpg");
  // On disk the name is UTF-8, so there the reference is the emoji itself.
  EXPECT_TRUE(
      std::filesystem::exists(Target("jpg", common::Cp932ToUtf8(photo + "&#x1F600;_4000.jpg"))));
}

TEST_F(DownloadFixture, ACompletedFileIsCountedLoggedAndFiledUnderItsLowerCaseType) {
  // The total is kept as text and has to be counted up as a number, from "41" to "42".
  settings().total_downloads = "41";
  // 1,572,864 bytes, or 1536 KB.
  script_->Answer("http://c.test/Big.JPG", Body(1536 * 1024));
  AddCandidate("http://c.test/Big.JPG");
  RunWorker();
  ASSERT_EQ(list_.size(), 1u);
  const ReportRow& row = list_.row(0);
  EXPECT_EQ(row.caption, "1");
  EXPECT_EQ(row.cells[kDlReceived], "1,572,864");
  EXPECT_EQ(row.cells[kDlPercent], "100");
  EXPECT_EQ(row.cells[kDlStartTime], "10:20:30");
  // The folder is lower-cased, while the file name keeps its "JPG".
  const auto file = Target("jpg", "Big_1572864.JPG");
  EXPECT_EQ(row.cells[kDlPath], common::PathToCp932(file));
  EXPECT_EQ(std::filesystem::file_size(file), 1536u * 1024u);
  EXPECT_EQ(settings().total_downloads, "42");
  EXPECT_EQ(state().FilesThisRun, 1);
  EXPECT_EQ(window_->Panels()[3], "1");
  // 1536 KB are one megabyte and 512 KB, written with the remainder after the dot.
  EXPECT_EQ(window_->Panels()[4], "1.512Mbytes");
  // The milestones get the amount in kilobytes.
  EXPECT_EQ(milestones_.told, std::vector<std::int64_t>{1536});
  EXPECT_EQ(testing_support::ReadFile(Home("Searchdata") / "kw.csv"), "http://c.test/Big.JPG\r\n");
}

// Logging the address is secondary: its failure is reported, but must not cost the file.
TEST_F(DownloadFixture, AnAcceptedAddressThatCannotBeLoggedIsToldAndTheFileStillFetched) {
  LogToFile();
  // A folder in the log's place: the line cannot be appended.
  std::filesystem::create_directories(Home("Searchdata") / "kw.csv" / "inside");
  script_->Answer("http://c.test/a.jpg", Body(2000));
  AddCandidate("http://c.test/a.jpg");
  RunWorker();
  EXPECT_EQ(std::filesystem::file_size(Target("jpg", "a_2000.jpg")), 2000u);
  EXPECT_NE(Logged().find("cannot append to " + (Home("Searchdata") / "kw.csv").string()),
            std::string::npos)
      << Logged();
}

TEST_F(DownloadFixture, ProgressReachesTheRowCoalescedAndEndsWithTheFinalCount) {
  // Ten thousand progress reports of one fast transfer become a handful of row updates (one
  // per 100 ms at most), and the row still ends with the whole count.
  FakeHttpAnswer answer = Body(100000);
  // Steps of 10 bytes each; without coalescing, each of them would be a change of the row.
  answer.progress_steps = 10000;
  script_->Answer("http://p.test/many.jpg", answer);
  AddCandidate("http://p.test/many.jpg");
  std::vector<std::string> received_shown;
  // Notes the received cell only when its text differs from the last one noted, so changes to
  // other cells do not count as progress.
  list_.SetListener([&](const ReportListChange& change) {
    if (change.kind == ReportListChange::Kind::kCells && list_.size() == 1) {
      const std::string& received = list_.row(0).cells[kDlReceived];
      if (received_shown.empty() || received_shown.back() != received) {
        received_shown.push_back(received);
      }
    }
  });
  RunWorker();
  // Has to hold before back() is called below.
  ASSERT_FALSE(received_shown.empty());
  EXPECT_LT(received_shown.size(), 100u);
  // The last report may fall between two updates, so the final count must be shown regardless.
  EXPECT_EQ(received_shown.back(), "100,000");
  EXPECT_EQ(RowState("many.jpg"), "完了");
}

TEST_F(DownloadFixture, AStopCutsTheTransferAndTheRestWaits) {
  FakeHttpAnswer held = Body(2000);
  // The transfer stays open by itself, so only the stop can end it.
  held.hold = true;
  script_->Answer("http://h.test/a.jpg", held);
  AddCandidate("http://h.test/a.jpg");
  AddCandidate("http://h.test/b.jpg");
  DownloadWorker worker(ui_, steps_, state(), fake_http_, no_ftp_);
  // The worker runs on its own thread here because the test has to act in the middle of the
  // transfer.
  platform::BackgroundTask task(
      "download", [&](const platform::StopToken& stop) { worker.Run(settings_, stop); });
  // Waits for the request first; a stop set earlier would test a worker that never began a
  // transfer.
  ASSERT_TRUE(ServeUntil([&] { return !script_->Records().empty(); }));
  state().StopFlag->store(true);
  // The test thread goes on serving the worker's calls while it waits, or a worker waiting for one
  // could not end.
  ASSERT_TRUE(ServeUntil([&] { return task.Ended(); }));
  EXPECT_EQ(RowState("a.jpg"), "Error");
  // b.jpg was taken as the next candidate and is not asked for: the stop empties the list.
  EXPECT_EQ(RowState("b.jpg"), "");
  EXPECT_EQ(script_->RequestedUrls(), std::vector<std::string>{"http://h.test/a.jpg"});
}

TEST_F(DownloadFixture, AFileHandedToTheDownloadManagerIsNeitherWrittenNorCounted) {
  manager_.checked = true;
  script_->Answer("http://m.test/a.jpg", Body(2000));
  AddCandidate("http://m.test/a.jpg");
  RunWorker();
  EXPECT_EQ(manager_.handed, std::vector<std::string>{"http://m.test/a.jpg"});
  // The row is complete once the manager has taken the file, although nothing was written here,
  // and the run's count stays at 0.
  EXPECT_EQ(RowState("a.jpg"), "完了");
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "a_2000.jpg")));
  EXPECT_EQ(state().FilesThisRun, 0);
  EXPECT_EQ(script_->Records().size(), 1u);  // the HEAD only
  // The manager also gets the name the file would have had here, with its size.
  EXPECT_EQ(manager_.names, std::vector<std::string>{"a_2000.jpg"});
}

TEST_F(DownloadFixture, AFileTheDownloadManagerRefusesIsAnErrorAndTheWorkerGoesOn) {
  manager_.checked = true;
  // The manager is in use but turns down what it is handed.
  manager_.takes = false;
  script_->Answer("http://m.test/a.jpg", Body(2000));
  script_->Answer("http://m.test/b.jpg", Body(3000));
  AddCandidate("http://m.test/a.jpg");
  AddCandidate("http://m.test/b.jpg");
  RunWorker();
  // The second file is still offered: one refusal does not end the worker.
  EXPECT_EQ(manager_.handed,
            (std::vector<std::string>{"http://m.test/a.jpg", "http://m.test/b.jpg"}));
  EXPECT_EQ(RowState("a.jpg"), "Error");
  EXPECT_EQ(RowState("b.jpg"), "Error");
  // A refused file can be tried again later, since each one leaves a resume row.
  ASSERT_EQ(resume_.size(), 2u);
  EXPECT_EQ(resume_.row(0).cells[kRsUrl], "http://m.test/a.jpg");
  EXPECT_EQ(window_->Panels()[5], "Error: http://m.test/b.jpg");
  EXPECT_FALSE(std::filesystem::exists(Target("jpg", "a_2000.jpg")));
}

// The link leaves no row, not even a passed one.
TEST_F(DownloadFixture, AnFtpLinkIsLeftAloneWithFtpOff) {
  settings_.no_ftp = true;
  AddCandidate("ftp://ftp.test/pub/a.jpg");
  RunWorker();
  EXPECT_TRUE(list_.empty());
}

}  // namespace
}  // namespace zarn
