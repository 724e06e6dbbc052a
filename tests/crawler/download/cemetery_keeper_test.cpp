// Cemetery.csv kept current while the program runs.
#include "crawler/download/cemetery_keeper.h"

#include <gtest/gtest.h>

#include "common/sj.h"
#include "crawler/download/support/resume_fixture.h"

namespace zarn {
namespace {

class CemeteryKeeperTest : public ResumeFixture {
 protected:
  // Started before a test adds its rows, so the two-second rhythm is already running when the
  // lists change.
  CemeteryKeeperTest() { window_->StartUp(); }
  std::string File() const { return testing_support::ReadFile(commands_.FilePath()); }
  // Makes a 9,000-byte download whose name, URL and path follow from the caption: "7" gives
  // d7.jpg. The percent stays "0" whatever is received.
  ReportRow Download(const std::string& caption, const char* state, const char* received) {
    ReportRow row;
    row.caption = caption;
    row.cells = {"d" + caption + ".jpg",
                 "9,000",
                 received,
                 "0",
                 common::Sj(state),
                 "http://h.test/d" + caption,
                 "10:00:00",
                 FileIn("d" + caption + ".jpg")};
    return row;
  }
};

TEST_F(CemeteryKeeperTest, WritesTheFileAtMostEveryTwoSecondsWhenWhatItHoldsChanges) {
  AddResumeRow("a.jpg", "http://h.test/a.jpg", std::string(3000, 'a'), 1500);
  clock_.Advance(1999);
  // One millisecond before the two seconds are over, nothing has been written yet.
  EXPECT_EQ(File(), "");
  clock_.Advance(1);
  EXPECT_NE(File().find("\"a.jpg\",\"3000\""), std::string::npos);

  // A download with bytes joins the file; its progress alone does not rewrite it.
  const std::size_t row = list_.Append(Download("7", "実行", "0000"));
  // The row was appended without bytes; only this makes it one that the file holds.
  list_.SetCell(row, kDlReceived, "1,000");
  clock_.Advance(2000);
  const std::string with_download = File();
  EXPECT_NE(with_download.find("\"d7.jpg\",\"9000\""), std::string::npos) << with_download;
  EXPECT_NE(with_download.find("\"1000\"\r\n"), std::string::npos) << with_download;
  list_.SetCell(row, kDlReceived, "2,000");
  list_.SetCell(row, kDlPercent, "22");
  clock_.Advance(2000);
  // The whole text is compared, so the file still says 1000 although the list has moved on to
  // 2,000. The byte count in the file may therefore lag behind the list.
  EXPECT_EQ(File(), with_download);

  // Completed, it leaves the file.
  list_.SetCell(row, kDlState, common::Sj("完了"));
  clock_.Advance(2000);
  EXPECT_EQ(File().find("d7.jpg"), std::string::npos);

  // What a crash leaves is what the next start lists.
  list_.Append(Download("8", "実行", "4,500"));
  clock_.Advance(2000);
  ResumeList next_list;
  DownloadList next_downloads;
  // A second set of commands with empty lists of its own, on the same window, plays the next
  // start: what it lists can come only from the file.
  ResumeCommands next({*driver_, *window_, next_list, next_downloads, narration_, random_, dialogs_,
                       shell_, ui_, clock_});
  next.LoadResumeList();
  ASSERT_EQ(next_list.size(), 2u);
  EXPECT_EQ(next_list.row(0).cells[kRsName], "a.jpg");
  EXPECT_EQ(next_list.row(1).cells[kRsName], "d8.jpg");
  // The count is the one the download had when it joined the file.
  EXPECT_EQ(next_list.row(1).cells[kRsOnDisk], "4,500");
}

TEST_F(CemeteryKeeperTest, NothingIsWrittenAfterTheShutdownSave) {
  // The shutdown comes before the row is added, and 4000 ms covers two writing periods, so a timer
  // still running would show up as text in the file.
  window_->ShutDown();
  AddResumeRow("late.jpg", "http://h.test/late.jpg", std::string(3000, 'l'), 1500);
  clock_.Advance(4000);
  EXPECT_EQ(File(), "");
}

}  // namespace
}  // namespace zarn
