/*
 * Runs GoWord on a selection and checks which of three outcomes it picks: a stock quote address, a
 * keyword search or nothing. Table rows drive the function alone with a recording clipboard and a
 * keyword box, then compare the outcome, the address and what both hold afterwards. Two further
 * tests go through the model's own GoWord, one without a page window and one with a live frame
 * whose selection is a stock code.
 */
#include "browser/sources/go_word.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/shell/support/model_fakes.h"
#include "common/sj.h"
#include "platform/fake/recording_clipboard.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;
using Kind = GoWordResult::Kind;

constexpr const char* kHead = "https://quote.example/q?s=";
constexpr const char* kTail = "&d=c";

struct GoWordCase {
  const char* name;
  std::string clipboard;    // before
  std::string selection;    // what the page has selected
  std::string keyword_box;  // before
  Kind kind;
  // Empty unless the kind is kStockQuote, where it is the head, four plain digits and the tail.
  std::string address;
  std::string keyword_after;
  // Empty after a search or a quote, and also when the keyword box already held the word. A
  // selection over the length limit stays on the clipboard.
  std::string clipboard_after;
};

class GoWordCases : public ::testing::TestWithParam<GoWordCase> {};

TEST_P(GoWordCases, TheCopiedSelectionDecides) {
  const GoWordCase& c = GetParam();
  platform::RecordingClipboard clipboard;
  clipboard.current = c.clipboard;
  HistoryBoxModel keyword_box;
  keyword_box.SetText(c.keyword_box);
  const GoWordResult result = GoWord(clipboard, c.selection, keyword_box, kHead, kTail);
  EXPECT_EQ(result.kind, c.kind);
  EXPECT_EQ(result.address, c.address);
  EXPECT_EQ(keyword_box.Text(), c.keyword_after);
  EXPECT_EQ(clipboard.current, c.clipboard_after);
}

// The two lengths on either side of the limit: 30 bytes are searched, 31 leave the keyword box as
// it was.
const std::string kThirtyOne(31, 'a');
const std::string kThirty(30, 'a');

INSTANTIATE_TEST_SUITE_P(
    Selections, GoWordCases,
    ::testing::Values(
        GoWordCase{"words_searched", "old", "apple pie", "", Kind::kSearch, "", "apple pie", ""},
        GoWordCase{"nothing_selected_clipboard_unchanged", "old", "", "k", Kind::kNothing, "", "k",
                   "old"},
        GoWordCase{"same_text_copied_again", "apple", "apple", "", Kind::kNothing, "", "", "apple"},
        GoWordCase{"keyword_box_holds_it_already", "", "apple", "apple", Kind::kNothing, "",
                   "apple", ""},
        GoWordCase{"longer_than_30_bytes_left_on_the_clipboard", "", kThirtyOne, "k",
                   Kind::kNothing, "", "k", kThirtyOne},
        GoWordCase{"30_bytes_searched", "", kThirty, "", Kind::kSearch, "", kThirty, ""},
        GoWordCase{"four_full_width_digits_are_a_stock_code", "", Sj("７２０３"), "",
                   Kind::kStockQuote, std::string(kHead) + "7203" + kTail, "", ""},
        GoWordCase{"code_with_blanks", "", Sj(" 72　03"), "", Kind::kStockQuote,
                   std::string(kHead) + "7203" + kTail, "", ""},
        GoWordCase{"digits_space_letters_searched_as_selected", "", "7203 abcd", "", Kind::kSearch,
                   "", "7203 abcd", ""},
        GoWordCase{"short_text_without_a_digit_searched", "", "abc", "", Kind::kSearch, "", "abc",
                   ""},
        GoWordCase{"five_digits_searched", "", "72030", "", Kind::kSearch, "", "72030", ""},
        GoWordCase{"japanese_words_searched", "", Sj("日本　語"), "", Kind::kSearch, "",
                   Sj("日本　語"), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoWordModelTest, WithoutAPageWindowNothingIsCopied) {
  testing_support::TempDir home;
  testing_fakes::ModelFakes fakes;
  testing_fakes::HeadlessVorlane vorlane(fakes, home.path());
  // FormCreate without Start leaves no page window to copy from.
  vorlane.model.FormCreate();
  fakes.clipboard.current = "old";
  vorlane.model.GoWord();
  EXPECT_EQ(fakes.clipboard.current, "old");
}

TEST(GoWordModelTest, AStockCodeOpensTheQuotePageOfTheSettings) {
  testing_support::TempDir home;
  testing_fakes::ModelFakes fakes;
  testing_fakes::HeadlessVorlane vorlane(fakes, home.path());
  vorlane.Start();
  fakes.frames.live.at(0)->view.selected_text = "7203";
  vorlane.model.GoWord();
  // The model takes the head and tail from its settings, so the tail here is longer than kTail.
  EXPECT_EQ(fakes.Navigations().back(), std::string(kDefaultKabuurl1) + "7203&d=c&k=c3&z=m&h=on");
}

}  // namespace
}  // namespace vorlane
