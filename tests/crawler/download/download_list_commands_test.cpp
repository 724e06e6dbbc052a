// The download list's row limit, double-click and the column sorts of both lists.
#include "crawler/download/download_list_commands.h"

#include <gtest/gtest.h>

#include "common/codeset.h"
#include "common/sj.h"
#include "crawler/download/support/resume_fixture.h"

namespace zarn {
namespace {

class DownloadListCommandsTest : public ResumeFixture {
 protected:
  // `size` is the text as the list shows it, with its thousands separators. The URL ends in the
  // caption, which tells rows apart in the double-click test.
  static ReportRow Row(const std::string& caption, const std::string& name, const std::string& size,
                       const char* state = "完了") {
    ReportRow row;
    row.caption = caption;
    row.cells = {common::Utf8ToCp932(name),  size,       "0000", "0", common::Sj(state),
                 "http://h.test/" + caption, "10:00:00", "----"};
    return row;
  }
  // Joins one column from top to bottom, with a space after each value, hence the trailing space
  // in the expected texts. 99 picks the caption, which is no cell.
  static std::string Column(const ReportList& list, std::size_t cell) {
    std::string out;
    for (const ReportRow& row : list.rows()) {
      out += common::Cp932ToUtf8(cell == 99 ? row.caption : row.cells[cell]) + " ";
    }
    return out;
  }
};

TEST_F(DownloadListCommandsTest, TheRowLimitLeavesOnlyTheRunningRowsOnTheNextTick) {
  window_->StartUp();  // the timers run from here
  // 101 rows are one more than this limit, so the next tick has to act.
  settings().download_list_rows = 100;
  for (int i = 1; i <= 101; ++i) {
    // Running are 20, 40, 60, 80 and 101. Row 100 is kept out by i < 100, so it is complete and
    // must go.
    list_.Append(Row(std::to_string(i), "f.jpg", "10",
                     (i % 20 == 0 && i < 100) || i == 101 ? "実行" : "完了"));
  }
  clock_.Advance(59000);
  // After 59 seconds the list is still over its limit: the limit is applied by the timer, not when
  // a row is appended.
  EXPECT_EQ(list_.size(), 101u);
  clock_.Advance(1000);  // Timer1
  EXPECT_EQ(Column(list_, 99), "20 40 60 80 101 ");
  // At the limit nothing goes.
  settings().download_list_rows = 5;
  list_.Append(Row("102", "g.jpg", "10", "Error"));
  list_.Append(Row("103", "g.jpg", "10", "実行"));
  // Five rows were left and two more came, so the list holds exactly 7. The error row 102 would go
  // if the limit counted as passed. The 5 set before has no effect, since the clock does not move.
  settings().download_list_rows = 7;
  list_commands_.LimitRows();
  EXPECT_EQ(list_.size(), 7u);
}

TEST_F(DownloadListCommandsTest, SizesSortAsNumbersAndTextsInJapaneseOrder) {
  list_.Append(Row("3", "b.jpg", "1,200"));
  list_.Append(Row("10", "い.jpg", "900"));
  list_.Append(Row("2", "あ.jpg", "35"));
  list_.Append(Row("1", "a.jpg", "12,000"));
  const struct {
    int column;
    std::size_t cell;
    const char* order;
  } cases[] = {
      {2, kDlSize, "35 900 1,200 12,000 "},
      {2, kDlSize, "12,000 1,200 900 35 "},
      {0, 99, "1 2 3 10 "},
      {1, kDlName, "a.jpg b.jpg あ.jpg い.jpg "},
      {1, kDlName, "い.jpg あ.jpg b.jpg a.jpg "},
  };
  // The cases build on each other: the same column asked again turns the direction round, and
  // another column starts ascending. List column n shows cell n - 1, with column 0 the caption.
  // Compared as text, "1,200" would come before "35" and caption "10" before "2".
  for (const auto& c : cases) {
    list_commands_.SortDownloads(c.column);
    EXPECT_EQ(Column(list_, c.cell), c.order) << c.column;
  }
}

TEST_F(DownloadListCommandsTest, BothListsShareTheDirectionOfEachColumn) {
  // The casts give both pointers one type, without which the braced list has no type to loop over.
  for (ReportList* list : {static_cast<ReportList*>(&list_), static_cast<ReportList*>(&resume_)}) {
    list->Append(Row("1", "a.jpg", "900"));
    list->Append(Row("2", "b.jpg", "1,200"));
  }
  list_commands_.SortDownloads(2);
  EXPECT_EQ(Column(list_, kDlSize), "900 1,200 ");
  list_commands_.SortResume(2);
  // Descending although the resume list was never sorted before: the sort of the download list
  // already counted as the first one on column 2.
  EXPECT_EQ(Column(resume_, kRsSize), "1,200 900 ");
  list_commands_.SortResume(3);  // another column starts ascending
  list_commands_.SortDownloads(2);
  // Ascending again, because the sort on column 3 in the other list replaced the remembered
  // column. With a memory for each list this would be descending.
  EXPECT_EQ(Column(list_, kDlSize), "900 1,200 ");
}

TEST_F(DownloadListCommandsTest, ADoubleClickOpensTheRowsUrl) {
  list_.Append(Row("1", "a.jpg", "900"));
  // No row, and then a row past the end of a one-row list, both do nothing.
  list_commands_.OpenUrl(std::nullopt);
  list_commands_.OpenUrl(5);
  list_commands_.OpenUrl(0);
  EXPECT_EQ(shell_.opened_urls, (std::vector<std::string>{"http://h.test/1"}));
  EXPECT_TRUE(shell_.opened_paths.empty());
  EXPECT_TRUE(dialogs_.asked.empty());

  // Another program's scheme opens only when the user says yes; mail goes to the mail program.
  for (const char* url :
       {"smb://server/share/a.jpg", "zzz-test://run", "mailto:me@h.test", "no-scheme.jpg"}) {
    list_.Append(Row("x", "x.jpg", "1"));
    list_.SetCell(list_.size() - 1, kDlUrl, url);
  }
  // Used up in order: "no" for the smb address, "yes" for zzz-test. Two questions for four rows
  // show that neither the mail address nor the text without a scheme asks.
  dialogs_.answers = {platform::DialogAnswer::kNo, platform::DialogAnswer::kYes};
  for (std::size_t row = 1; row <= 4; ++row) list_commands_.OpenUrl(row);
  ASSERT_EQ(dialogs_.asked.size(), 2u);
  EXPECT_NE(dialogs_.asked[0].text.find("smb://server/share/a.jpg"), std::string::npos);
  EXPECT_EQ(dialogs_.asked[0].kind, platform::MessageKind::kConfirmation);
  // The refused smb address is missing, and so is "no-scheme.jpg", which is dropped without a
  // question.
  EXPECT_EQ(shell_.opened_urls,
            (std::vector<std::string>{"http://h.test/1", "zzz-test://run", "mailto:me@h.test"}));
}

}  // namespace
}  // namespace zarn
