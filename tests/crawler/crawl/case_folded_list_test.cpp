#include "crawler/crawl/case_folded_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <vector>

#include "common/sj.h"

namespace zarn {
namespace {

TEST(CaseFoldedListTest, MembershipIgnoresAsciiCaseOnly) {
  CaseFoldedList list;
  list.push_back("http://Example.COM/Page.html");
  // "ア" in CP932 is 0x83 0x41: its trail byte is "A" and must not fold into "a".
  const std::string katakana_a = common::Sj("ア");
  list.push_back(katakana_a + "X");
  const struct {
    std::string probe;
    bool found;
  } cases[] = {
      {"http://example.com/page.html", true},
      {"HTTP://EXAMPLE.COM/PAGE.HTML", true},
      {"http://example.com/page.htm", false},  // whole entries only
      {"example.com", false},
      {katakana_a + "x", true},
      {std::string("\x83\x61", 2) + "X", false},  // another character, not a case variant
  };
  for (const auto& c : cases) EXPECT_EQ(list.contains(c.probe), c.found) << c.probe;
}

TEST(CaseFoldedListTest, KeepsOrderAndIndexThroughEveryChange) {
  // A model vector receives the same operations; enough entries for many chunks.
  std::mt19937 random(7);
  CaseFoldedList list;
  std::vector<std::string> model;
  auto in_model = [&](int i) {
    return std::find(model.begin(), model.end(), "E" + std::to_string(i)) != model.end();
  };
  // The index is made at the first test and kept up to date from then on.
  EXPECT_FALSE(list.contains("e0"));
  for (int i = 0; i < 5000; ++i) {
    const std::string entry = "E" + std::to_string(i % 1500);  // duplicates on purpose
    const std::size_t pos = random() % (model.size() + 1);
    list.insert(pos, entry);
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), entry);
    if (i % 3 == 0) {
      const std::size_t gone = random() % model.size();
      list.erase(gone);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    if (i % 7 == 0 && !model.empty()) {
      EXPECT_EQ(list.pop_front(), model.front());
      model.erase(model.begin());
    }
    if (i % 50 == 0) {
      const int probe = static_cast<int>(random() % 1500);
      EXPECT_EQ(list.contains("e" + std::to_string(probe)), in_model(probe)) << i;
    }
  }
  ASSERT_EQ(list.ToVector(), model);
  for (std::size_t i = 0; i < model.size(); i += 97) EXPECT_EQ(list[i], model[i]);
  for (int i = 0; i < 1500; ++i) {
    const std::string entry = "e" + std::to_string(i);
    const bool in_model =
        std::find(model.begin(), model.end(), "E" + std::to_string(i)) != model.end();
    EXPECT_EQ(list.contains(entry), in_model) << entry;
  }
}

TEST(CaseFoldedListTest, AnEntryStaysFoundWhileOneOfItsDuplicatesRemains) {
  CaseFoldedList list(std::vector<std::string>{"a.jpg", "A.JPG", "b.jpg"});
  list.erase(0);
  EXPECT_TRUE(list.contains("a.jpg"));
  EXPECT_EQ(list.IndexOf("a.jpg"), 0u);
  list.erase(0);
  EXPECT_FALSE(list.contains("a.jpg"));
  EXPECT_EQ(list.IndexOf("a.jpg"), CaseFoldedList::npos);
  EXPECT_EQ(list.IndexOf("B.jpg"), 0u);
}

TEST(CaseFoldedListTest, PositionsPastTheEndAppendOrDoNothing) {
  CaseFoldedList list;
  list.insert(10, "first");
  list.insert(0, "zero");
  list.erase(5);
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"zero", "first"}));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.contains("zero"));
}

TEST(CaseFoldedListTest, AQueueThroughManyBlocksKeepsItsEntries) {
  // Taken from the front for long, the list moves its live entries out of the spent blocks: the
  // entries, their order and their index survive that, as do empty entries and entries longer
  // than a block, and a copy of the list stands on its own.
  CaseFoldedList list;
  std::vector<std::string> model;
  EXPECT_FALSE(list.contains("x"));
  const std::string huge(600 * 1024, 'Q');
  for (int i = 0; i < 40000; ++i) {
    std::string entry = "http://Host" + std::to_string(i % 700) + ".example/" +
                        std::string(static_cast<std::size_t>(i % 90), 'p') + std::to_string(i);
    if (i % 5000 == 17) entry = huge + std::to_string(i);
    if (i % 4999 == 3) entry.clear();
    list.push_back(entry);
    model.push_back(entry);
    if (i % 3 != 0) {
      ASSERT_EQ(list.pop_front(), model.front()) << i;
      model.erase(model.begin());
    }
  }
  ASSERT_EQ(list.ToVector(), model);
  CaseFoldedList copy = list;
  list.clear();
  EXPECT_EQ(copy.ToVector(), model);
  for (std::size_t i = 0; i < model.size(); i += 101) {
    std::string upper = model[i];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(copy.contains(upper)) << i;
  }
  EXPECT_FALSE(copy.contains("http://host0.example/0"));  // taken long ago
}

}  // namespace
}  // namespace zarn
