#include "common/comma_text.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using List = std::vector<std::string>;

struct ReadCase {
  const char* text;
  List items;
};

class ReadCommaTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommaTextTest, ReadsItems) {
  EXPECT_EQ(ReadCommaText(GetParam().text), GetParam().items) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReadCommaTextTest,
    ::testing::Values(ReadCase{"", {}}, ReadCase{"a,b,c", {"a", "b", "c"}},
                      ReadCase{"  \t a,b", {"a", "b"}},     // leading blanks skipped
                      ReadCase{"a b,c", {"a", "b", "c"}},   // an unquoted blank ends an item
                      ReadCase{"a , b", {"a", "b"}},        // blanks after a field skipped
                      ReadCase{"a,,b", {"a", "", "b"}},     // an empty item between commas
                      ReadCase{"a,", {"a", ""}},            // trailing comma: final empty item
                      ReadCase{"a, ", {"a"}},               // ... but not when a blank follows
                      ReadCase{"\"\"", {""}},               // the single empty item
                      ReadCase{"\"a b\",c", {"a b", "c"}},  // quotes group blanks
                      ReadCase{"\"x,y\"", {"x,y"}},         // and commas
                      ReadCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}},  // doubled quotes
                      ReadCase{"\"open", {"open"}},  // an unclosed quote runs to the end
                      ReadCase{"\"ab\"cd,e", {"ab", "cd", "e"}},
                      ReadCase{"\x83\x65\x83\x58\x83\x67,b", {"\x83\x65\x83\x58\x83\x67", "b"}}));

TEST(WriteCommaTextTest, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(WriteCommaText({}), "");
  EXPECT_EQ(WriteCommaText({""}), "\"\"");
  EXPECT_EQ(WriteCommaText({"a", "", "b"}), "a,,b");
  EXPECT_EQ(WriteCommaText({"a b", "c,d", "e\"f", "g"}), "\"a b\",\"c,d\",\"e\"\"f\",g");
  EXPECT_EQ(WriteCommaText({"tab\there"}), "\"tab\there\"");
}

TEST(CommaTextRoundTrip, ItemsSurviveWriteThenRead) {
  const std::vector<List> lists = {
      {"plain", "with blank", "with,comma", "with\"quote", "ctl\x01", "line\r\nbreak"},
      {"", "x"},
      {"x", ""},
      {"\"", "\"\"", " leading", "trailing "},
      {"\x95\x5c\x8e\xa6", "http://h/a b?c=\"d\""},
  };
  for (const List& items : lists) {
    EXPECT_EQ(ReadCommaText(WriteCommaText(items)), items) << WriteCommaText(items);
  }
}

TEST(ReadHistoryListTest, DeletesQuotesSplitsAtEveryCommaDropsEmpties) {
  EXPECT_EQ(ReadHistoryList("\"a b\",c,,\"d,e\""), (List{"a b", "c", "d", "e"}));
  EXPECT_EQ(ReadHistoryList(""), List{});
  EXPECT_EQ(ReadHistoryList("\"\""), List{});
  EXPECT_EQ(ReadHistoryList(" x , y"), (List{" x ", " y"}));
}

}  // namespace
}  // namespace common
