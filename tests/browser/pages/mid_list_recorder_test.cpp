/*
 * Checks how visited pages become rows of the Mid list. Record takes an address and a title,
 * leaves out pages by focus, title or filter rules, moves the row of a known address to the end,
 * and appends a new row otherwise. It then selects and scrolls to the last row and enables the
 * commands that need one. A table of cases compares the resulting rows, and two separate tests
 * cover the selection with its commands and a list that changes during the search.
 */
#include "browser/pages/mid_list_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "browser/lists/top_row.h"
#include "browser/pages/support/series_fixture.h"
#include "platform/fake/manual_ui_thread.h"

namespace vorlane {
namespace {

// One flag answers both questions, since a focused Mid list also means that a list has the focus.
struct MidFocus : ListFocusQuery {
  bool ListHasFocus() const override { return mid; }
  bool MidListHasFocus() const override { return mid; }
  bool mid = false;
};

struct MidRow {
  std::string id;
  std::string url;
  std::string title;
  bool operator==(const MidRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MidRow.
// Without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& out, const MidRow& r) {
  return out << "{" << r.id << ", " << r.url << ", " << r.title << "}";
}

struct Visit {
  std::string url;
  std::string title;
};

struct Recorder {
  Recorder() : commands(VorlaneCommands()) {}
  // Copies the three compared columns, so that a whole list can be checked with one EXPECT_EQ.
  std::vector<MidRow> Rows() const {
    std::vector<MidRow> rows;
    for (std::size_t i = 0; i < mid.RowCount(); ++i) {
      rows.push_back({mid.Cell(i, kMidId), mid.Cell(i, kMidUrl), mid.Cell(i, kMidFileName)});
    }
    return rows;
  }
  ListModel mid{MidListColumns()};
  ListFilter filter;
  MidFocus focus;
  testing::ScrollRecorder pane;
  CommandTable commands;
  platform::ManualUiThread ui;
  // Declared last because it is built from the members above. The inner braces form the bundle of
  // services, the outer ones construct the recorder.
  MidListRecorder recorder{{mid, filter, focus, pane, commands, ui}};
};

struct MidCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  const char* name;
  // Runs before the visits and may record rows itself; those rows then count in the expected
  // result.
  std::function<void(Recorder&)> setup;
  std::vector<Visit> visits;
  std::vector<MidRow> rows;
};

class MidListRules : public ::testing::TestWithParam<MidCase> {};

TEST_P(MidListRules, RecordVisitedPages) {
  const MidCase& c = GetParam();
  Recorder r;
  c.setup(r);
  for (const Visit& v : c.visits) r.recorder.Record(v.url, v.title);
  EXPECT_EQ(r.Rows(), c.rows);
}

// Stands in for cases without preparation, because calling an empty std::function would throw.
void Nothing(Recorder&) {}

// An ID is the row count at the time a row is added, and a page left out uses none: after the "Not
// Found" page the next one still gets 0. A revisit keeps the old ID but takes the new title, so
// visiting pages 1, 2, 3 and 1 again leaves IDs 1, 2, 0.
INSTANTIATE_TEST_SUITE_P(
    Visits, MidListRules,
    ::testing::Values(MidCase{"every_new_page_appended",
                              Nothing,
                              {{"http://a/1", "One"}, {"http://a/2", "Two"}},
                              {{"0", "http://a/1", "One"}, {"1", "http://a/2", "Two"}}},
                      MidCase{"not_found_in_capitals",
                              Nothing,
                              {{"http://a/x", "HTTP 404 Not Found"}, {"http://a/1", "One"}},
                              {{"0", "http://a/1", "One"}}},
                      MidCase{"empty_title_is_the_address_commas_removed",
                              Nothing,
                              {{"http://a/1", ""}, {"http://a/2", "a, b,c"}},
                              {{"0", "http://a/1", "http://a/1"}, {"1", "http://a/2", "a bc"}}},
                      MidCase{"revisit_moves_the_row_under_its_old_id",
                              Nothing,
                              {{"http://a/1", "One"},
                               {"http://a/2", "Two"},
                               {"http://a/3", "Three"},
                               {"http://a/1", "One again"}},
                              {{"1", "http://a/2", "Two"},
                               {"2", "http://a/3", "Three"},
                               {"0", "http://a/1", "One again"}}},
                      MidCase{"selected_row_moves_to_the_end_first",
                              [](Recorder& r) {
                                r.recorder.Record("http://a/1", "One");
                                r.recorder.Record("http://a/2", "Two");
                                // Recording selects the last row, so normally the selected row is
                                // at the end already. With row 0 selected instead, the next visit
                                // first moves it behind row 1 and then appends the new page,
                                // giving IDs 1, 0, 2.
                                r.mid.Select(0);
                              },
                              {{"http://a/3", "Three"}},
                              {{"1", "http://a/2", "Two"},
                               {"0", "http://a/1", "One"},
                               {"2", "http://a/3", "Three"}}},
                      MidCase{"mid_list_focused_records_nothing",
                              [](Recorder& r) { r.focus.mid = true; },
                              {{"http://a/1", "One"}},
                              {}},
                      MidCase{"mid_list_rules",
                              [](Recorder& r) {
                                FilterRules rules;
                                AvoidRules& mid = rules.Of(FilteredList::kMid);
                                // A list of words has effect only with its switch on, so both are
                                // set.
                                mid.avoid_types_on = mid.avoid_urls_on = mid.avoid_words_on = true;
                                mid.avoid_types = {"jpg"};
                                mid.avoid_urls = {"ads."};
                                mid.avoid_words = {"spam"};
                                // The Top list's rules do not apply here.
                                rules.Of(FilteredList::kTop).avoid_urls_on = true;
                                // Would drop the fourth visit if the recorder asked for the Top
                                // list's rules; that page must be the one that remains.
                                rules.Of(FilteredList::kTop).avoid_urls = {"a/ok"};
                                r.filter.Replace(rules);
                              },
                              {{"http://a/p.jpg", "p"},
                               {"http://ADS.a/1", "ad"},
                               {"http://a/2", "SPAM here"},
                               {"http://a/ok", "ok"}},
                              {{"0", "http://a/ok", "ok"}}},
                      MidCase{"a_row_removed_meanwhile_is_recorded_again",
                              [](Recorder& r) {
                                r.recorder.Record("http://a/1", "One");
                                // Having recorded an address once is not enough to make it known:
                                // it must still be in the list. The page therefore comes back as a
                                // new row with ID 0.
                                r.mid.Clear();
                              },
                              {{"http://a/1", "One"}},
                              {{"0", "http://a/1", "One"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidListRecorderTest, ARecordSelectsTheLastRowAndEnablesTheMidCommands) {
  Recorder r;
  for (std::string_view name : {cmd::kSaveMidList, cmd::kMidAllToTop, cmd::kMidAllAddToTop,
                                cmd::kMidToCrawler, cmd::kTopFromMid}) {
    // Turned off first, so that the check at the end proves Record itself enables them.
    r.commands.SetEnabled(name, false);
  }
  r.recorder.Record("http://a/1", "One");
  r.recorder.Record("http://a/2", "Two");
  EXPECT_EQ(r.mid.Selected(), 1u);
  // The pane is asked to scroll to the same row that was selected, counted from 0.
  EXPECT_EQ(r.pane.scrolled.back(), (std::pair{ListId::kMid, std::size_t{1}}));
  for (std::string_view name : {cmd::kSaveMidList, cmd::kMidAllToTop, cmd::kMidAllAddToTop,
                                cmd::kMidToCrawler, cmd::kTopFromMid}) {
    EXPECT_TRUE(r.commands.Enabled(name)) << name;
  }
}

TEST(MidListRecorderTest, TheSearchForAKnownRowLetsEventsRunAndSurvivesTheListChanging) {
  Recorder r;
  for (int i = 0; i < 5; ++i) r.recorder.Record("http://a/" + std::to_string(i), "p");
  // Without a selection no row is moved to the end beforehand, so only the search for the known
  // address is tested.
  r.mid.Select(std::nullopt);
  int runs = 0;
  // While the search lets events run, the first rows go away.
  r.ui.SetOnProcessEvents([&] {
    ++runs;
    // Each run drops the first row until two are left. The row searched for starts at index 4 and
    // can end at index 1, so an index kept across the events would point at the wrong row or past
    // the end. The limit keeps the searched row itself in the list.
    if (r.mid.RowCount() > 2) r.mid.RemoveRow(0);
  });
  r.recorder.Record("http://a/4", "again");
  // If no events ran, the list would not have changed and the test would prove nothing.
  EXPECT_GT(runs, 0);
  // back() on an empty vector is undefined, so the test has to stop here if no row is left.
  ASSERT_FALSE(r.Rows().empty());
  // The old ID 4 shows that the existing row was found and moved.
  EXPECT_EQ(r.Rows().back(), (MidRow{"4", "http://a/4", "again"}));
}

}  // namespace
}  // namespace vorlane
