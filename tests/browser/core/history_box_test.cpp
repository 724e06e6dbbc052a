/*
 * Checks how a history box records its text and how wide its drop-down list has to be. Each case
 * builds a HistoryBox with known entries, lets RecordInHistory change it in place and then looks
 * at both ends of the list, the selection and the text. DropDownWidth gets a measuring function of
 * 7 per byte, so no font or window is needed.
 */
#include "browser/core/history_box.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace vorlane {
namespace {

// The entries are all different, so the last one left shows whether the end of the list was
// dropped.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(std::string("e").append(std::to_string(i)));
  return entries;
}

TEST(ComboaddTest, NewAndKnownTextsAtTheTopWithin31Entries) {
  struct Case {
    const char* name;
    int entries;
    std::string text;
    std::size_t size;
    std::string top;
    std::string last;
    std::optional<std::size_t> selected;
    std::string text_after;
  };
  // A full list of 31 loses e30 even when the text is known: "new" ends at 31 entries, "E5" at 30.
  const Case cases[] = {
      {"new text into 31", 31, "new", 31, "new", "e29", std::nullopt, "new"},
      {"new text into 30", 30, "new", 31, "new", "e29", std::nullopt, "new"},
      {"known text moves", 31, "E5", 30, "e5", "e29", 0, "e5"},
      {"known text in few", 3, "e2", 3, "e2", "e1", 0, "e2"},
      {"line breaks removed", 2, "http://a/\r\nb\n", 3, "http://a/b", "e1", std::nullopt,
       "http://a/\r\nb\n"},
      {"empty does nothing", 2, "", 2, "e0", "e1", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryBox box{c.text, Numbered(c.entries), std::nullopt};
    RecordInHistory(box);
    EXPECT_EQ(box.entries.size(), c.size);
    EXPECT_EQ(box.entries.front(), c.top);
    EXPECT_EQ(box.entries.back(), c.last);
    EXPECT_EQ(box.selected, c.selected);
    EXPECT_EQ(box.text, c.text_after);
  }
}

TEST(ComboaddTest, CaseIgnoringLookupLeavesDoubleByteTextsDistinct) {
  // "ア" (0x83 0x41) and "ャ" (0x83 0x61) differ only in a trail byte that looks like a letter.
  HistoryBox box{common::Sj("ャ"), {common::Sj("ア")}, std::nullopt};
  RecordInHistory(box);
  EXPECT_EQ(box.entries.size(), 2u);
}

TEST(DropDownWidthTest, WidestEntryPlusFourAndAScrollBarBeyond25) {
  auto measure = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
  // "abcd" measures 4 * 7 = 28, plus 4 gives 32. With 26 entries it is 7 + 4 + 17 = 28.
  EXPECT_EQ(DropDownWidth({"ab", "abcd"}, measure, 17), 32);
  EXPECT_EQ(DropDownWidth(std::vector<std::string>(25, "a"), measure, 17), 11);
  EXPECT_EQ(DropDownWidth(std::vector<std::string>(26, "a"), measure, 17), 28);
  EXPECT_EQ(DropDownWidth({}, measure, 17), 4);
}

}  // namespace
}  // namespace vorlane
