/*
 * Checks which rows a filter lets into each of three lists, given an address and a title. Rules
 * are set per list, handed over at construction or through Replace, and then probed with Admits.
 * The avoid rules look at the address, the title's words and the file type; the required-address
 * rule concerns the Top list alone.
 */
#include "browser/lists/list_filter.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace vorlane {
namespace {

using common::Sj;

TEST(ListFilterTest, AvoidRulesOfEachKind) {
  struct Case {
    const char* name;
    std::vector<std::string> avoid_urls, avoid_words, avoid_types;
    std::string address, title;
    bool admitted;
  };
  const Case cases[] = {
      {"capital extension entry never matches", {}, {}, {"JPG"}, "http://h/a.JPG", "", true},
      {"lower-case entry drops .JPG", {}, {}, {"jpg"}, "http://h/a.JPG", "", false},
      {"folder is html", {}, {}, {"html"}, "http://h/dir/", "", false},
      {"long extension is ex", {}, {}, {"shtml"}, "http://h/a.shtml", "", true},
      {"long extension dropped by ex", {}, {}, {"ex"}, "http://h/a.shtml", "", false},
      {"no extension and empty entry", {}, {}, {""}, "http://h/page", "", true},
      {"url part any case", {"ADS."}, {}, {}, "http://ads.h/x", "", false},
      {"url part absent", {"ads."}, {}, {}, "http://h/x", "", true},
      {"empty url entry matches nothing", {""}, {}, {}, "http://h/x", "", true},
      {"word any case", {}, {"Sponsor"}, {}, "http://h/", "SPONSORED link", false},
      {"double-byte word", {}, {Sj("広告")}, {}, "http://h/", Sj("これは広告です"), false},
      {"trail byte is no letter", {}, {"a"}, {}, "http://h/", Sj("ャ"), true},
      {"empty word entry", {}, {""}, {}, "http://h/", "anything", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilterRules rules;
    for (FilteredList list : {FilteredList::kBtm, FilteredList::kMid, FilteredList::kTop}) {
      // The values are positional: address parts, title words, file types, then three switches.
      // All switches are on, so an admitted row means that no entry matched.
      rules.Of(list) = AvoidRules{c.avoid_urls, c.avoid_words, c.avoid_types, true, true, true};
    }
    const ListFilter filter(rules);
    for (FilteredList list : {FilteredList::kBtm, FilteredList::kMid, FilteredList::kTop}) {
      EXPECT_EQ(filter.Admits(list, c.address, c.title), c.admitted);
    }
  }
}

TEST(ListFilterTest, SwitchesAndListsAreSeparatePerList) {
  FilterRules rules;
  // Only the first switch, avoid_urls_on, differs between these two lists, so the same entry
  // refuses the address in one and lets it pass in the other.
  rules.Of(FilteredList::kBtm) = AvoidRules{{"bad"}, {}, {}, true, false, false};
  rules.Of(FilteredList::kMid) = AvoidRules{{"bad"}, {}, {}, false, false, false};
  ListFilter filter(rules);
  EXPECT_FALSE(filter.Admits(FilteredList::kBtm, "http://bad/", ""));
  EXPECT_TRUE(filter.Admits(FilteredList::kMid, "http://bad/", ""));  // switch off
  EXPECT_TRUE(filter.Admits(FilteredList::kTop, "http://bad/", ""));  // its own empty list
  rules.Of(FilteredList::kBtm).avoid_urls_on = false;
  filter.Replace(rules);
  EXPECT_TRUE(filter.Admits(FilteredList::kBtm, "http://bad/", ""));
  rules.Of(FilteredList::kBtm).avoid_urls_on = true;  // on again: the same list is in force
  filter.Replace(rules);
  EXPECT_FALSE(filter.Admits(FilteredList::kBtm, "http://bad/", ""));
}

TEST(ListFilterTest, RequiredRuleOnlyForTheTopList) {
  FilterRules rules;
  rules.required_urls_on = true;
  // With the rule on and no entries nothing can match, so the Top list refuses the row instead of
  // treating an empty list as no rule.
  ListFilter empty_required(rules);
  EXPECT_FALSE(empty_required.Admits(FilteredList::kTop, "http://any/", "t"));
  EXPECT_TRUE(empty_required.Admits(FilteredList::kBtm, "http://any/", "t"));
  // The blank entry must match nothing: if it counted as part of every address, the /other row
  // below would be admitted.
  rules.required_urls = {"", "Wanted"};
  ListFilter filter(rules);
  EXPECT_TRUE(filter.Admits(FilteredList::kTop, "http://h/WANTED/1", ""));
  EXPECT_FALSE(filter.Admits(FilteredList::kTop, "http://h/other", ""));
  rules.required_urls_on = false;
  rules.required_urls.clear();
  filter.Replace(rules);
  EXPECT_TRUE(filter.Admits(FilteredList::kTop, "http://h/other", ""));
}

}  // namespace
}  // namespace vorlane
