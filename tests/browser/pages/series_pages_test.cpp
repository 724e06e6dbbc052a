/*
 * Feeds made-up result pages to the series code and compares the resulting Top list row by row.
 * `StartSearch` marks a search as pending, opening a page then delivers its document, and the
 * links that pass the site's rules and the list's filters are appended after a root row, with a
 * next row at the end when a link to the following page is found. Opening that next row continues
 * the series by appending the next page's links. Most rules are covered by a parameter table for
 * the first page; the single tests after it cover frames, continuation, late documents and size
 * limits.
 */
#include "browser/pages/series_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/pages/support/series_fixture.h"
#include "common/sj.h"

namespace vorlane {
namespace {

using common::Sj;
using testing::Document;
using testing::Link;
using testing::Row;
using testing::SeriesFixture;

// Serves both as the address opened after the search and as the address expected in the root row.
constexpr const char* kResults = "http://127.0.0.1/s?q=w";
const std::string kNext = "++*Next";
const std::string kSeries = "<next>";
// The part after the underscore is the searched word, so it has to agree with the "w" that the
// tests pass to `StartSearch`.
const std::string kRoot = "++*Root_w";

// A row is compared by its address, second address and text. Root and next rows carry the series
// marker where link rows carry the address of the following link.
Row RootRow() { return {kResults, kSeries, kRoot}; }
Row NextRow(const std::string& url) { return {url, kSeries, kNext}; }

struct SeriesCase {
  const char* name;
  // Gets both places where rules live: the site's own settings, and the filters that belong to the
  // Top list.
  std::function<void(SiteSetting&, FilterRules&)> rules;
  std::vector<Link> links;
  // An empty address or text shows as "-" in a row.
  std::vector<Row> rows;  // the Top list after the first result page
};

class FirstResultPage : public ::testing::TestWithParam<SeriesCase> {};

// The rules have to be in place before the search starts and the page opens, because the links are
// judged as the document is taken in. The filters are edited in a local copy and put into the
// lists with one `Replace`.
TEST_P(FirstResultPage, GivesTheRootRowItsLinksAndTheNextRow) {
  const SeriesCase& c = GetParam();
  SeriesFixture f;
  FilterRules rules;
  c.rules(f.site, rules);
  f.lists.filter.Replace(rules);
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, c.links));
  EXPECT_EQ(f.Rows(), c.rows);
  // The first page uses up the pending search; if the flag stayed set, a later unrelated page
  // could be taken for a first result page.
  EXPECT_FALSE(f.series.SeriesPending);
  EXPECT_EQ(f.lists.top.Selected(), 0u);  // the root row
}

// The words are matched as part of the link text, so a longer text containing them qualifies too.
// The first match becomes the next page and any later one is treated as an ordinary link.
void NextWords(SiteSetting& s, FilterRules&) { s.nextWords = {Sj("次へ")}; }

// A link row's second address is the address of the next anchor in the page that has one, even if
// that anchor is rejected or turns out to be the next link. With anchors a/1, h/n1, h/n2, a/2 and
// h/n1 as the next page, the row of a/1 points to h/n1, h/n1 gets no link row of its own, and its
// next row comes last. The final link has no follower and shows "-". Anchors without an address
// are passed over entirely, for rows and for second addresses alike.
INSTANTIATE_TEST_SUITE_P(Pages, FirstResultPage,
                         ::testing::
                             Values(SeriesCase{"root_links_next",
                                               NextWords,
                                               {{"http://a/1", "One"},
                                                {"http://a/2", "Two"},
                                                {"http://h/p2", Sj("次へ")}},
                                               {RootRow(),
                                                {"http://a/1", "http://a/2", "One"},
                                                {"http://a/2", "http://h/p2", "Two"},
                                                NextRow("http://h/p2")}},
                                    SeriesCase{"only_next_words_first_hit_wins",
                                               NextWords,
                                               {{"http://a/1", "p1"},
                                                {"http://h/n1", Sj("次へ")},
                                                {"http://h/n2", Sj("次へ進む")},
                                                {"http://a/2", "p2"}},
                                               {RootRow(),
                                                {"http://a/1", "http://h/n1", "p1"},
                                                {"http://h/n2", "http://a/2", Sj("次へ進む")},
                                                {"http://a/2", "-", "p2"},
                                                NextRow("http://h/n1")}},
                                    SeriesCase{"both_next_lists_empty",
                                               [](SiteSetting&, FilterRules&) {},
                                               {{"http://a/1", Sj("次へ")}, {"http://a/2", "Next"}},
                                               {RootRow(),
                                                {"http://a/1", "http://a/2", Sj("次へ")},
                                                {"http://a/2", "-", "Next"}}},
                                    SeriesCase{
                                        "words_and_links_both_needed",
                                        [](SiteSetting& s, FilterRules&) {
                                          s.nextWords = {"Next"};
                                          s.nextLinks = {"page=\\d+"};
                                          s.nextRegexp = true;
                                        },
                                        {{"http://a/next", "Next"}, {"http://h/s?page=2", "Next"}},
                                        {RootRow(),
                                         {"http://a/next", "http://h/s?page=2", "Next"},
                                         NextRow("http://h/s?page=2")}},
                                    SeriesCase{
                                        "only_next_links_plain_case_ignored",
                                        [](SiteSetting& s, FilterRules&) {
                                          // Without the regexp switch the entry is a plain part of
                                          // the address compared without regard to case: "START="
                                          // is found in "s?start=10".
                                          s.nextLinks = {"START="};
                                        },
                                        {{"http://a/1", "x"}, {"http://h/s?start=10", "11-20"}},
                                        {RootRow(),
                                         {"http://a/1", "http://h/s?start=10", "x"},
                                         NextRow("http://h/s?start=10")}},
                                    SeriesCase{"next_address_rewritten",
                                               [](SiteSetting& s, FilterRules&) {
                                                 s.nextWords = {"Next"};
                                                 // The rewrite applies to the next address before it
                                                 // is stored: "s?p=2&sid=77" loses "&sid=77" and the
                                                 // next row holds "s?p=2".
                                                 s.nextPattern = "&sid=[0-9]+";
                                                 s.nextReplace = "";
                                               },
                                               {{"http://h/s?p=2&sid=77", "Next"}},
                                               {RootRow(), NextRow("http://h/s?p=2")}},
                                    SeriesCase{"rejected_anchor_still_links_the_row_before",
                                               [](SiteSetting& s, FilterRules&) {
                                                 // "AD" matches the text "an ad" regardless of case,
                                                 // so that anchor gets no row, yet its address still
                                                 // appears as the second address of the row before.
                                                 s.evasionWords = {"AD"};
                                               },
                                               {{"http://a/x", "X"},
                                                {"http://ads/1", "an ad"},
                                                {"http://a/y", "Y"}},
                                               {RootRow(),
                                                {"http://a/x", "http://ads/1", "X"},
                                                {"http://a/y", "-", "Y"}}},
                                    SeriesCase{
                                        "uncompilable_rewrite_empties_every_address",
                                        [](SiteSetting& s, FilterRules&) {
                                          s.pattern = "(";
                                          s.replace = "$1";
                                        },
                                        {{"http://a/1", "One"}, {"http://a/2", "Two"}},
                                        {RootRow(), {"-", "http://a/2", "One"}, {"-", "-", "Two"}}},
                                    SeriesCase{"rewrite_of_taken_links",
                                               [](SiteSetting& s, FilterRules&) {
                                                 s.pattern = "^.*[?&]u=([^&]+).*$";
                                                 s.replace = "$1";
                                               },
                                               {{"http://h/r?u=http://a/1&x=1", "One"}},
                                               {RootRow(), {"http://a/1", "-", "One"}}},
                                    SeriesCase{"evasion_links_plain",
                                               [](SiteSetting& s, FilterRules&) {
                                                 s.evasionLinks = {"CACHE"};
                                               },
                                               {{"http://h/cache?1", "c"}, {"http://a/1", "k"}},
                                               {RootRow(), {"http://a/1", "-", "k"}}},
                                    SeriesCase{"evasion_links_regexp",
                                               [](SiteSetting& s, FilterRules&) {
                                                 s.evasionLinks = {"^http://h/"};
                                                 s.evasionRegexp = true;
                                               },
                                               {{"http://h/a", "c"}, {"http://a/http://h/", "k"}},
                                               {RootRow(), {"http://a/http://h/", "-", "k"}}},
                                    SeriesCase{
                                        "evasion_pattern_backtracking_catastrophically_matches_"
                                        "nothing",
                                        [](SiteSetting& s, FilterRules&) {
                                          s.evasionLinks = {"^(a+)+$"};
                                          s.evasionRegexp = true;
                                        },
                                        {{"http://a/" + std::string(40, 'a') + "!", "k"}},
                                        {RootRow(),
                                         {"http://a/" + std::string(40, 'a') + "!", "-", "k"}}},
                                    SeriesCase{"uncompilable_evasion_pattern_matches_nothing",
                                               [](SiteSetting& s, FilterRules&) {
                                                 // An evasion pattern that cannot be compiled rejects
                                                 // nothing, unlike a rewrite that cannot be compiled,
                                                 // which costs the rows their addresses.
                                                 s.evasionLinks = {"[a-"};
                                                 s.evasionRegexp = true;
                                               },
                                               {{"http://a/1", "k"}},
                                               {RootRow(), {"http://a/1", "-", "k"}}},
                                    SeriesCase{"required_words_every_one",
                                               [](SiteSetting& s, FilterRules&) {
                                                 // All the words must occur, in any case: "Red Apple"
                                                 // has both, "red pear" lacks the second and gets no
                                                 // row.
                                                 s.requiredWords = {"red", "apple"};
                                               },
                                               {{"http://a/1", "Red Apple"},
                                                {"http://a/2", "red pear"}},
                                               {RootRow(),
                                                {"http://a/1", "http://a/2", "Red Apple"}}},
                                    SeriesCase{
                                        "required_links_regexp_every_one",
                                        [](SiteSetting& s, FilterRules&) {
                                          s.requiredLinks = {"^https://", "\\.html$"};
                                          s.requiredRegexp = true;
                                        },
                                        {{"https://a/1.html", "a"},
                                         {"http://a/2.html", "b"},
                                         {"https://a/3", "c"}},
                                        {RootRow(), {"https://a/1.html", "http://a/2.html", "a"}}},
                                    SeriesCase{
                                        "top_list_required_address",
                                        [](SiteSetting&, FilterRules& r) {
                                          // A filter list takes effect through its switch; the
                                          // list and the switch are set together here.
                                          r.required_urls_on = true;
                                          r.required_urls = {"/keep/"};
                                        },
                                        {{"http://a/keep/1", "a"}, {"http://a/drop/2", "b"}},
                                        {RootRow(), {"http://a/keep/1", "http://a/drop/2", "a"}}},
                                    SeriesCase{"top_list_switched_off_rules_do_nothing",
                                               [](SiteSetting&, FilterRules& r) {
                                                 r.required_urls = {"/keep/"};
                                                 r.Of(FilteredList::kTop).avoid_urls = {"/a/"};
                                               },
                                               {{"http://a/1", "a"}},
                                               {RootRow(), {"http://a/1", "-", "a"}}},
                                    SeriesCase{"top_list_avoided_types_addresses_words",
                                               [](SiteSetting&, FilterRules& r) {
                                                 AvoidRules& top = r.Of(FilteredList::kTop);
                                                 // Three separate switches, one for each list. The
                                                 // first three links each fall to a different one:
                                                 // the "zip" ending, "tracker" in the address, and
                                                 // "PR" found in "pr link" regardless of case.
                                                 top.avoid_types_on = top.avoid_urls_on =
                                                     top.avoid_words_on = true;
                                                 top.avoid_types = {"zip"};
                                                 top.avoid_urls = {"tracker"};
                                                 top.avoid_words = {"PR"};
                                               },
                                               {{"http://a/f.zip", "f"},
                                                {"http://tracker.a/1", "t"},
                                                {"http://a/pr", "pr link"},
                                                {"http://a/ok.html", "ok"}},
                                               {RootRow(), {"http://a/ok.html", "-", "ok"}}},
                                    SeriesCase{"anchors_without_address_or_text",
                                               NextWords,
                                               {{"", "no address"},
                                                {"http://a/1", ""},
                                                {"", "x"},
                                                {"http://a/2", "b"}},
                                               {RootRow(),
                                                {"http://a/1", "http://a/2", "-"},
                                                {"http://a/2", "-", "b"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second address is worked out within one document. The page's last link therefore shows "-"
// and does not point to the first link of the first frame, and each frame starts afresh.
TEST(SeriesPagesTest, FramesAreScannedAfterThePageEachWithItsOwnLinkCounter) {
  SeriesFixture f;
  std::vector<platform::DocumentSnapshot> frames;
  frames.push_back(Document("http://a/f0", {{"http://a/f0/1", "f0"}}));
  frames.push_back(Document("http://a/f1", {{"http://a/f1/1", "f1"}}));
  frames.push_back(platform::DocumentSnapshot{});  // another origin: the scan ends here
  // A readable frame behind the unreadable one; its link must be missing from the rows, since the
  // scan stops and does not skip ahead.
  frames.push_back(Document("http://a/f3", {{"http://a/f3/1", "f3"}}));
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, {{"http://a/1", "top"}}, std::move(frames)));
  EXPECT_EQ(f.Rows(), (std::vector<Row>{RootRow(),
                                        {"http://a/1", "-", "top"},
                                        {"http://a/f0/1", "-", "f0"},
                                        {"http://a/f1/1", "-", "f1"}}));
}

TEST(SeriesPagesTest, AtMostTenFramesAreScanned) {
  SeriesFixture f;
  std::vector<platform::DocumentSnapshot> frames;
  for (int i = 0; i < 12; ++i) {
    const std::string url = "http://a/f" + std::to_string(i);
    frames.push_back(Document(url, {{url + "/1", "f"}}));
  }
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, {}, std::move(frames)));
  // Ten frames with one link each plus the root row make 11. The page has no links of its own, and
  // the last row coming from f9 shows that f10 and f11 were left out.
  ASSERT_EQ(f.Rows().size(), 11u);
  EXPECT_EQ(f.Rows().back().url, "http://a/f9/1");
}

TEST(SeriesPagesTest, OpeningTheNextRowAppendsTheNextPageOnceAndOtherPagesNothing) {
  SeriesFixture f;
  f.site.nextWords = {Sj("次へ")};
  const std::string p2 = "http://127.0.0.1/s?q=w&p=2";
  const std::string p3 = "http://127.0.0.1/s?q=w&p=3";
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, {{"http://a/1", "1"}, {p2, Sj("次へ")}}));
  // Row 0 is the root, row 1 the link and row 2 the next row; the indices used below depend on
  // this.
  ASSERT_EQ(f.Rows().size(), 3u);

  // The next row: the second page's links and a new next row; the old next row stays selected.
  const auto second = Document(p2, {{"http://a/2", "2"}, {p3, Sj("次へ")}});
  // Opening row 2 both selects it and delivers its page, the two conditions for continuing the
  // series.
  f.OpenRow(2, second);
  const std::vector<Row> after_second{
      RootRow(), {"http://a/1", p2, "1"}, NextRow(p2), {"http://a/2", p3, "2"}, NextRow(p3)};
  EXPECT_EQ(f.Rows(), after_second);
  EXPECT_EQ(f.lists.top.Selected(), 2u);
  // The tab remembers the row that its page came from and the address of the page to follow. Both
  // have moved on to the second page.
  EXPECT_EQ(f.windows.Tab(0).SeriesRow, 2);
  EXPECT_EQ(f.windows.Tab(0).NextPageUrl, p3);

  // The same next row again: that page was processed before.
  f.View().LoadPage(p2, "t");
  // Row 2 is still selected and the address still matches it, so it is the record of processed
  // pages that keeps the links from being appended twice.
  f.View().AnswerSnapshots(second);
  EXPECT_EQ(f.Rows(), after_second);

  // A link row is not a next row: its page is not harvested.
  f.OpenRow(3, Document("http://a/2", {{"http://a/elsewhere", "e"}}));
  // The page does belong to the selected row, but row 3 lacks the next marker, so its links are
  // not added.
  EXPECT_EQ(f.Rows(), after_second);
}

TEST(SeriesPagesTest, ANextRowWhosePageIsShownAlreadyIsTakenWhenItIsSelected) {
  SeriesFixture f;
  f.site.nextWords = {Sj("次へ")};
  const std::string p2 = "http://127.0.0.1/s?q=w&p=2";
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, {{"http://a/1", "1"}, {p2, Sj("次へ")}}));
  // A move with Ctrl held onto the row before the next row opens that row's second address:
  // the next page, shown while a link row is selected, so not taken.
  const auto second = Document(p2, {{"http://a/2", "2"}});
  // The row selected when a page arrives decides whether it is taken. With link row 1 selected,
  // the document of p2 leaves the list at three rows, and p2 must not count as processed yet.
  f.lists.top.Select(1);
  f.Open(p2, second);
  ASSERT_EQ(f.Rows().size(), 3u);
  // Moving on to the next row opens what is shown already: its page is taken as it stands.
  f.lists.top.Select(2);
  f.windows.UrlNav(p2);
  // The address is shown already, so there is no new load to bring the document. The request made
  // on moving to the next row is what this answers.
  f.View().AnswerSnapshots(second);
  EXPECT_EQ(f.Rows(),
            (std::vector<Row>{
                RootRow(), {"http://a/1", p2, "1"}, NextRow(p2), {"http://a/2", "-", "2"}}));
  EXPECT_EQ(f.lists.top.Selected(), 2u);
  // Selecting it again takes nothing more.
  f.lists.top.Select(0);
  f.lists.top.Select(2);
  // Checks for an outstanding document request and not just for equal rows: a page already taken
  // must not be read again at all.
  EXPECT_EQ(f.View().pending_snapshots(), 0u);
}

TEST(SeriesPagesTest, APageThatIsNotTheSelectedRowsPageLeavesTheSearchPending) {
  SeriesFixture f;
  // An existing row whose address differs from the page opened below, so the page cannot be
  // matched to the selection.
  f.lists.top.Append(std::vector<std::string>{"0", "http://a/old", "-", "-", "-", "0", "old"});
  f.lists.top.Select(0);
  f.series.SeriesPending = true;
  f.Open("http://a/other", Document("http://a/other", {{"http://a/1", "1"}}));
  EXPECT_EQ(f.Rows().size(), 1u);
  // The flag must survive the foreign page, or the real result page arriving later would not be
  // recognised as the start of the series.
  EXPECT_TRUE(f.series.SeriesPending);
}

TEST(SeriesPagesTest, APageReadAfterANewSearchStartedIsNotPartOfIt) {
  SeriesFixture f;
  f.StartSearch("w");
  f.windows.UrlNav("http://a/old");
  // Finishing the load asks for the document, but the answer is held back until after the second
  // search has started.
  f.View().LoadPage("http://a/old", "t");
  f.StartSearch("w");  // the new search starts before the old page's document arrives
  // The late document belongs to the earlier state. Taking it would put its link into the new list
  // and use up the pending search before the real results arrive.
  f.View().AnswerSnapshots(Document("http://a/old", {{"http://a/1", "1"}}));
  EXPECT_TRUE(f.Rows().empty());
  EXPECT_TRUE(f.series.SeriesPending);
  // The genuine result page is still accepted afterwards, with a root row and its one link.
  f.Open(kResults, Document(kResults, {{"http://a/2", "2"}}));
  EXPECT_EQ(f.Rows(), (std::vector<Row>{RootRow(), {"http://a/2", "-", "2"}}));
}

TEST(SeriesPagesTest, ThePagesRulesTogetherTakeABoundedNumberOfSteps) {
  SeriesFixture f;
  // A pattern that backtracks to its limit at every link: 200 links once took 28 s.
  f.site.evasionLinks = {R"((.*)*[\x00\x01])"};
  // Makes the entry above a regular expression. It needs a control character that none of these
  // addresses contains, so it cannot succeed and each attempt searches on until it is stopped.
  f.site.evasionRegexp = true;
  std::vector<Link> links;
  for (int i = 0; i < 200; ++i) {
    // The run of 30 letters gives the nested repetition plenty of ways to split the text; the
    // number keeps the addresses distinct.
    links.push_back({"http://a/" + std::string(30, 'x') + std::to_string(i), "x"});
  }
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, links));
  // The limit is for the page as a whole. A limit for each link alone would still let the total
  // grow with the number of links. The row count below is the root plus all 200 links.
  EXPECT_LE(f.regex.spent, SeriesPages::kPageRuleSteps);
  // The links the rules could not judge are judged without them: none is evaded.
  EXPECT_EQ(f.lists.top.RowCount(), 201u);
}

TEST(SeriesPagesTest, ThousandsOfAnchorsBecomeRows) {
  SeriesFixture f;
  std::vector<Link> links;
  for (int i = 0; i < 5000; ++i) links.push_back({"http://a/" + std::to_string(i), "x"});
  f.StartSearch("w");
  f.Open(kResults, Document(kResults, links));
  EXPECT_EQ(f.lists.top.RowCount(), 5001u);
  // With the root at row 0, link i stands in row i + 1. Row 5000 is the last link and has no
  // follower, while row 4999 holds link 4998 and points to link 4999.
  EXPECT_EQ(f.lists.top.Cell(5000, kTopUrl2), "-");
  EXPECT_EQ(f.lists.top.Cell(4999, kTopUrl2), "http://a/4999");
}

}  // namespace
}  // namespace vorlane
