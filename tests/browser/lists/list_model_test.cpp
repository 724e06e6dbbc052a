#include "browser/lists/list_model.h"

#include <gtest/gtest.h>

#include "browser/lists/prefetch_queue.h"

namespace vorlane {
namespace {

std::vector<std::vector<std::string>> Rows(const ListModel& list) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < list.RowCount(); ++i) rows.push_back(list.Row(i));
  return rows;
}

// Rows appended after a clear or a removal reuse the cells left behind: they must show only
// their own texts, never what an earlier row left in those cells.
TEST(ListModelTest, RowsAppendedIntoLeftBehindCellsHoldOnlyTheirOwnTexts) {
  using Rows3 = std::vector<std::vector<std::string>>;
  ListModel list(MidListColumns());
  list.Append({"0", "a long address that does not fit in a short string", "first"});
  list.Append({"1", "b", "second"});
  list.Append({"2", "c", "third"});

  list.RemoveRow(0);
  EXPECT_EQ(Rows(list), (Rows3{{"1", "b", "second"}, {"2", "c", "third"}}));
  list.Append({"3"});  // missing cells are empty, not the removed row's texts
  list.Append(std::vector<std::string>{"4", "d"});
  EXPECT_EQ(Rows(list),
            (Rows3{{"1", "b", "second"}, {"2", "c", "third"}, {"3", "", ""}, {"4", "d", ""}}));

  list.Clear();
  EXPECT_TRUE(list.Empty());
  list.Append({"5", "e", "f", "dropped: beyond the columns"});
  list.Append({});
  EXPECT_EQ(Rows(list), (Rows3{{"5", "e", "f"}, {"", "", ""}}));
}

// The queue's memory is reused after a clear; what it holds must still be exact.
TEST(PrefetchQueueTest, RefillsAfterClearInOrderWithoutDuplicates) {
  PrefetchQueue queue;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    queue.Clear();
    for (const char* url : {"http://a/", "http://b/a-long-path-beyond-a-short-string", "http://a/"})
      queue.PushIfAbsent(url);
    EXPECT_EQ(queue.Size(), 2u);
    EXPECT_TRUE(queue.Contains("http://b/a-long-path-beyond-a-short-string"));
  }
  EXPECT_EQ(queue.TryPop(), "http://a/");
  EXPECT_EQ(queue.TryPop(), "http://b/a-long-path-beyond-a-short-string");
  EXPECT_EQ(queue.TryPop(), std::nullopt);
}

}  // namespace
}  // namespace vorlane
