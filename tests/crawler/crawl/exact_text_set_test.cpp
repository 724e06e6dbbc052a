// The compact set of exact texts that keeps a run's queued file addresses.
#include "crawler/crawl/exact_text_set.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace zarn {
namespace {

TEST(ExactTextSetTest, EachTextIsAddedOnceAndLetterCaseCounts) {
  ExactTextSet set;
  const std::string long_text(300 * 1024, 'x');  // longer than a block
  const std::string medium_text(200, 'm');       // its length takes two bytes
  const struct {
    std::string text;
    bool added;
  } cases[] = {
      {"http://h.test/a.jpg", true},
      {"http://h.test/a.jpg", false},
      {"http://h.test/A.jpg", true},
      {"http://H.test/a.jpg", true},
      {"", true},
      {"", false},
      {long_text, true},
      {long_text, false},
      {long_text + "y", true},
      {medium_text, true},
      {medium_text + "m", true},
      {medium_text, false},
      {std::string("a\0b", 3), true},
      {std::string("a\0c", 3), true},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(set.insert(c.text), c.added) << c.text.substr(0, 30);
  EXPECT_EQ(set.size(), 10u);
  for (const auto& c : cases) EXPECT_TRUE(set.contains(c.text));
  EXPECT_FALSE(set.contains("http://h.test/b.jpg"));
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains("http://h.test/a.jpg"));
  EXPECT_TRUE(set.insert("http://h.test/a.jpg"));
}

TEST(ExactTextSetTest, AgreesWithAHashSetThroughManyInsertionsAndGrowths) {
  ExactTextSet set;
  std::unordered_set<std::string> expected;
  // Repeats and near-repeats among many thousand texts whose bytes fill many blocks.
  for (int i = 0; i < 60000; ++i) {
    const std::string text = "http://h" + std::to_string(i % 7) + ".test/f/p" +
                             std::to_string((i * 7919) % 25000) + (i % 3 == 0 ? ".JPG" : ".jpg");
    ASSERT_EQ(set.insert(text), expected.insert(text).second) << text;
  }
  EXPECT_EQ(set.size(), expected.size());
  for (const std::string& text : expected) ASSERT_TRUE(set.contains(text)) << text;
  for (int i = 25000; i < 26000; ++i) {
    EXPECT_FALSE(set.contains("http://h0.test/f/p" + std::to_string(i) + ".jpg"));
  }
}

}  // namespace
}  // namespace zarn
