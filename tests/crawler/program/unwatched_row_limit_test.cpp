// The download list of a run without a window keeps few rows besides the running ones.
#include "crawler/program/unwatched_row_limit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/sj.h"
#include "platform/fake/manual_ui_thread.h"

namespace zarn {
namespace {

class UnwatchedRowLimitTest : public ::testing::Test {
 protected:
  void Add(std::size_t id, const char* state) {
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

  platform::ManualUiThread ui_;
  DownloadList list_;
};

TEST_F(UnwatchedRowLimitTest, RowsPastTheLimitGoAtTheNextTurnAndRunningRowsStay) {
  constexpr std::size_t kRows = UnwatchedRowLimit::kRows;
  std::optional<UnwatchedRowLimit> limit;
  limit.emplace(list_, ui_);
  for (std::size_t i = 1; i <= kRows; ++i) Add(i, i % 40 == 0 ? "実行" : "完了");
  ui_.RunPending();
  EXPECT_EQ(list_.size(), kRows);  // at the limit nothing goes
  Add(kRows + 1, "Error");
  Add(kRows + 2, "実行");
  EXPECT_EQ(list_.size(), kRows + 2);  // not while rows are being added
  ui_.RunPending();
  // Only the running rows stay, the newest among them: a cut-off download keeps its row for
  // the resume file.
  EXPECT_EQ(Captions(), "40 80 " + std::to_string(kRows + 2) + " ");
  for (std::size_t i = kRows + 3; i <= 3 * kRows; ++i) Add(i, "完了");
  ui_.RunPending();
  EXPECT_LE(list_.size(), kRows);

  // Gone before its turn came, it drops nothing, and the list is a view's again.
  const std::size_t before = list_.size();
  for (std::size_t i = 1; i <= kRows; ++i) Add(3 * kRows + i, "完了");
  limit.reset();
  ui_.RunPending();
  EXPECT_EQ(list_.size(), before + kRows);
  bool heard = false;
  list_.SetListener([&](const ReportListChange&) { heard = true; });
  Add(5 * kRows, "完了");
  EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace zarn
