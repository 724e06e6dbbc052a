/*
 * Checks AddToHistoryList, which keeps a most-recent-first list of texts: a new text goes on top,
 * a known one moves there, and a rule sets the limit and the treatment of spelling and line
 * breaks. Each table row gives the list before, the text added, the reported change and the list
 * after.
 */
#include "common/history_list.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace common {
namespace {

// "e0", "e1", … up to below `end`, without "e<skip>".
std::vector<std::string> Numbered(int end, int skip = -1) {
  std::vector<std::string> entries;
  for (int i = 0; i < end; ++i) {
    // The default skip of -1 never equals an index, so nothing is left out.
    if (i != skip) entries.push_back("e" + std::to_string(i));
  }
  return entries;
}
std::vector<std::string> OnTop(std::string top, std::vector<std::string> rest) {
  rest.insert(rest.begin(), std::move(top));
  return rest;
}

// vorlane's drop-down boxes and zarn's keyword and address boxes, and a short list that shows
// the limit at work.
constexpr HistoryRule kVorlane{.limit = 31, .strip_line_breaks = true};
constexpr HistoryRule kZarn{.limit = 101, .known_takes_new_spelling = true};
constexpr HistoryRule kThree{.limit = 3};

TEST(HistoryListTest, RulesAsATable) {
  struct Case {
    const char* name;
    HistoryRule rule;
    std::vector<std::string> entries;
    std::string text;
    HistoryChange change;
    std::vector<std::string> after;
  };
  // A full list loses its last entry before the text is looked up. That is why adding "C" to a, b,
  // c reports an insertion: c has already gone. For the same reason, moving E7 up in 101 entries
  // drops e100 and leaves 100, and Numbered(100, 7) supplies the 99 below it.
  const Case cases[] = {
      // name, rule, entries, text, what happened, entries after
      {"new text on top", kThree, {"a", "b"}, "c", HistoryChange::kInserted, {"c", "a", "b"}},
      {"full list drops its last",
       kThree,
       {"a", "b", "c"},
       "d",
       HistoryChange::kInserted,
       {"d", "a", "b"}},
      {"known text keeps its spelling",
       kThree,
       {"a", "Bc"},
       "BC",
       HistoryChange::kMoved,
       {"Bc", "a"}},
      {"known text takes the new one",
       {.limit = 3, .known_takes_new_spelling = true},
       {"a", "Bc"},
       "BC",
       HistoryChange::kMoved,
       {"BC", "a"}},
      {"known text in the dropped place comes back new",
       kThree,
       {"a", "b", "c"},
       "C",
       HistoryChange::kInserted,
       {"C", "a", "b"}},
      {"empty text does nothing", kThree, {"a"}, "", HistoryChange::kNone, {"a"}},
      {"line breaks removed", kVorlane, {"a"}, "x\r\ny\n", HistoryChange::kInserted, {"xy", "a"}},
      {"line breaks kept", kZarn, {"a"}, "x\r\ny", HistoryChange::kInserted, {"x\r\ny", "a"}},
      {"double-byte trail bytes do not fold",
       kThree,
       {Sj("ア")},
       Sj("ャ"),
       HistoryChange::kInserted,
       {Sj("ャ"), Sj("ア")}},
      {"vorlane: 31 entries at most", kVorlane, Numbered(31), "new", HistoryChange::kInserted,
       OnTop("new", Numbered(30))},
      {"vorlane: 30 entries grow to 31", kVorlane, Numbered(30), "new", HistoryChange::kInserted,
       OnTop("new", Numbered(30))},
      {"zarn: 101 entries at most", kZarn, Numbered(101), "new", HistoryChange::kInserted,
       OnTop("new", Numbered(100))},
      {"zarn: a known entry moves up after the 101st went", kZarn, Numbered(101), "E7",
       HistoryChange::kMoved, OnTop("E7", Numbered(100, 7))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AddToHistoryList changes the list in place, so each case works on a copy of its const row.
    std::vector<std::string> entries = c.entries;
    EXPECT_EQ(AddToHistoryList(entries, c.text, c.rule), c.change);
    EXPECT_EQ(entries, c.after);
  }
}

}  // namespace
}  // namespace common
