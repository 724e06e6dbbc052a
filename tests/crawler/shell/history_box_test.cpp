/*
 * Checks a most-recent-first history: AddToHistory puts the box's text on top, removes an earlier
 * entry of the same text and keeps the list to 101 items.
 */
#include "crawler/shell/history_box.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace zarn {
namespace {

// Each item is named after its first index, so k99 found at index 100 has moved down by one.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back("k" + std::to_string(i));
  return items;
}

TEST(ZarnHistoryTest, NewAndKnownTextsGoToTheTop) {
  // Texts match regardless of case and the new spelling wins: "CAT" removes "cat" and goes on top.
  // An empty text changes nothing.
  const struct {
    std::vector<std::string> items;
    std::string text;
    std::vector<std::string> items_after;
    std::string text_after;
  } cases[] = {
      {{}, "cat", {"cat"}, "cat"},
      {{"dog", "cat"}, "bird", {"bird", "dog", "cat"}, "bird"},
      {{"dog", "cat", "bird"}, "CAT", {"CAT", "dog", "bird"}, "CAT"},
      {{"dog", "cat"}, "dog", {"dog", "cat"}, "dog"},
      {{common::Sj("猫"), "x"}, common::Sj("猫"), {common::Sj("猫"), "x"}, common::Sj("猫")},
      {{"dog"}, "", {"dog"}, ""},
  };
  for (const auto& c : cases) {
    HistoryBox box{c.items, c.text};
    AddToHistory(box);
    EXPECT_EQ(box.items, c.items_after) << c.text;
    EXPECT_EQ(box.text, c.text_after);
  }
}

TEST(ZarnHistoryTest, NeverGrowsPast101Items) {
  HistoryBox box{Numbered(101), "new"};
  AddToHistory(box);
  ASSERT_EQ(box.items.size(), 101u);
  EXPECT_EQ(box.items.front(), "new");
  EXPECT_EQ(box.items[100], "k99");  // the 101st, k100, went first

  // With 100 items there is room for one more, so nothing is dropped and k99 stays last.
  HistoryBox hundred{Numbered(100), "new"};
  AddToHistory(hundred);
  EXPECT_EQ(hundred.items.size(), 101u);
  EXPECT_EQ(hundred.items.back(), "k99");

  // A known text in the 101st place is dropped first and comes back as new.
  HistoryBox last{Numbered(101), "k100"};
  AddToHistory(last);
  EXPECT_EQ(last.items.size(), 101u);
  EXPECT_EQ(last.items.front(), "k100");
  EXPECT_EQ(last.items.back(), "k99");
}

}  // namespace
}  // namespace zarn
