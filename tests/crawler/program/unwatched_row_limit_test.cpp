// The download list of a run without a window keeps no more rows than its limit.
#include "crawler/program/unwatched_row_limit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/sj.h"
#include "crawler/download/support/resume_fixture.h"

namespace zarn {
namespace {

class UnwatchedRowLimitTest : public ResumeFixture {
 protected:
  void Add(int id, const char* state) {
    ReportRow row;
    row.caption = std::to_string(id);
    row.cells = {"f.jpg",    "10",  "5", "50", common::Sj(state), "http://h.test/" + row.caption,
                 "10:00:00", "----"};
    list_.Append(std::move(row));
  }
  std::string Captions() const {
    std::string out;
    for (const ReportRow& row : list_.rows()) out += row.caption + " ";
    return out;
  }
};

TEST_F(UnwatchedRowLimitTest, RowsPastTheLimitGoAtTheNextTurnNotAtTheMinute) {
  settings().download_list_rows = 100;
  std::optional<UnwatchedRowLimit> limit;
  limit.emplace(list_, list_commands_, settings(), ui_);
  for (int i = 1; i <= 100; ++i) Add(i, i % 40 == 0 ? "実行" : "完了");
  ui_.RunPending();
  EXPECT_EQ(list_.size(), 100u);  // at the limit nothing goes
  Add(101, "実行");
  Add(102, "Error");
  EXPECT_EQ(list_.size(), 102u);  // not while rows are being added
  ui_.RunPending();
  // Only the running rows stay, as the minute's limit leaves them; a cut-off download keeps
  // its row for the resume file.
  EXPECT_EQ(Captions(), "40 80 101 ");
  for (int i = 103; i <= 205; ++i) Add(i, "完了");
  ui_.RunPending();
  EXPECT_EQ(Captions(), "40 80 101 ");

  // Gone before its turn came, it drops nothing, and the list is a view's again.
  Add(206, "完了");
  for (int i = 207; i <= 310; ++i) Add(i, "完了");
  limit.reset();
  ui_.RunPending();
  EXPECT_EQ(list_.size(), 108u);
  bool heard = false;
  list_.SetListener([&](const ReportListChange&) { heard = true; });
  Add(311, "完了");
  EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace zarn
