/*
 * Runs Highlighter against a fake web view and checks the range-step batches it sends. A test
 * starts a highlight and the view answers each batch through a ScriptedPage, whose outcome decides
 * what is sent next. The view also keeps the batches in text_range_batches, which the helpers read
 * back as words searched, documents started or single steps. The fixture loads a page first,
 * because a highlight asked for while the page is busy sends nothing.
 */
#include "browser/pages/highlighter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "page_fixture.h"

namespace vorlane {
namespace {

using platform::FindOutcome;
using platform::TextRangeResult;
using Kind = platform::TextRangeStep::Kind;
using Batch = platform::FakeWebView::TextRangeBatch;

// A page as the range script sees it: its facts, and whether a find hits.
struct ScriptedPage {
  // The case names further down read the three numbers as spans, inline frames and frames, in that
  // order.
  platform::MarkingFacts facts{"BackCompat", 0, 0, 0};
  std::function<bool(const Batch&)> hits = [](const Batch&) { return true; };
  // The starting value of every answer, so scroll figures set here come back with each batch.
  TextRangeResult measure{};

  // Goes through the steps as the page would. A missed find ends the batch before it is counted:
  // with the find as third step, steps_done is 2 and the paste after it never happens.
  TextRangeResult operator()(const Batch& batch) const {
    TextRangeResult r = measure;
    for (const platform::TextRangeStep& step : batch.steps) {
      if (step.kind == Kind::kReadFacts) r.facts = facts;
      if (step.kind == Kind::kFind) {
        // Asked once per find step and given the whole batch, so a predicate that counts its calls
        // counts finds.
        r.find = hits(batch) ? FindOutcome::kFound : FindOutcome::kNotFound;
        if (r.find != FindOutcome::kFound) break;
      }
      ++r.steps_done;
    }
    return r;
  }
};

bool Has(const Batch& batch, Kind kind) {
  for (const auto& step : batch.steps) {
    if (step.kind == kind) return true;
  }
  return false;
}

// The first step of that kind, or null. The pointer goes into the batch and is valid only as long
// as the batch's steps are.
const platform::TextRangeStep* Step(const Batch& batch, Kind kind) {
  for (const auto& step : batch.steps) {
    if (step.kind == kind) return &step;
  }
  return nullptr;
}

class HighlighterTest : public ::testing::Test, public testing::PageWindowsFixture {
 protected:
  HighlighterTest() {
    windows.UrlNav("http://a/");
    Complete("http://a/");
  }
  // One call also has to answer the batches that earlier answers bring about; the tests expect the
  // run to be over when it returns.
  void Run(const std::string& text, const ScriptedPage& page, bool scroll = false) {
    highlighter.HighlightSelection(windows.Tab(0), text, scroll);
    View().AnswerTextRanges(page);
  }
  // The words searched for, one entry per find, and the documents started, in order.
  std::vector<std::string> Finds() const {
    std::vector<std::string> words;
    for (const Batch& b : View().text_range_batches) {
      for (const auto& step : b.steps) {
        if (step.kind == Kind::kFind) words.push_back(step.text);
      }
    }
    return words;
  }
  // The number of a kFromSelection step names the document: -1 for the page itself, 0 and up for
  // its frames. Batches without such a step add nothing.
  std::vector<int> Documents() const {
    std::vector<int> documents;
    for (const Batch& b : View().text_range_batches) {
      if (const auto* step = Step(b, Kind::kFromSelection)) documents.push_back(step->number);
    }
    return documents;
  }
  // Hides the fixture's View(int), and is const so that Finds and Documents can use it. at()
  // throws if no frame is live.
  platform::FakeWebView& View() const { return frames.live.at(0)->view; }

  Highlighter highlighter;
};

TEST_F(HighlighterTest, EveryWordIsSearchedAtMost5000TimesPerDocument) {
  // The default page hits on every find, so only the pass limit can end the search for a word.
  Run("a b", ScriptedPage{});
  const std::vector<std::string> finds = Finds();
  ASSERT_EQ(finds.size(), 2u * Highlighter::kPassesPerWord);
  EXPECT_EQ(finds.front(), "a");
  EXPECT_EQ(finds[Highlighter::kPassesPerWord - 1], "a");
  EXPECT_EQ(finds[Highlighter::kPassesPerWord], "b");
  // Each word's range is made once, then every pass goes on from the last paste.
  EXPECT_EQ(Documents(), (std::vector<int>{-1, -1}));
  EXPECT_EQ(highlighter.Running(), 0);
}

TEST_F(HighlighterTest, TheFactsDecideWhetherAndWhereToHighlight) {
  struct Case {
    const char* name;
    platform::MarkingFacts facts;
    std::vector<int> documents;  // where ranges are made, in order
    bool second_frame_focused_first;
  };
  // The 230 and 231 cases sit on either side of the span limit: 230 is still highlighted, 231
  // makes no range.
  const std::vector<Case> cases = {
      {"a plain page", {"BackCompat", 0, 0, 0}, {-1}, false},
      {"standards mode is highlighted too", {"CSS1Compat", 0, 0, 0}, {-1}, false},
      {"230 spans pass", {"BackCompat", 230, 0, 0}, {-1}, false},
      {"231 spans stop", {"BackCompat", 231, 0, 0}, {}, false},
      {"facts that could not be read pass", {"", -1, -1, -1}, {-1}, false},
      {"an inline frame keeps to the page", {"BackCompat", 0, 1, 1}, {-1}, false},
      {"a frameset: every frame, the second focused first",
       {"BackCompat", 0, 0, 2},
       {-1, 0, 1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one view, so batches of the case before would otherwise be counted again.
    View().text_range_batches.clear();
    ScriptedPage page;
    page.facts = c.facts;
    // With no hit, no word is pasted and the run moves straight on to its next document, which
    // leaves the order of documents to compare.
    page.hits = [](const Batch&) { return false; };
    Run("w", page);
    EXPECT_EQ(Documents(), c.documents);
    const auto& batches = View().text_range_batches;
    // Batch 0 reads the facts, so batch 1 is the first that can focus a frame. The size check
    // covers a run that stops after the facts, and Has keeps Step from giving null. Frame 1 is the
    // second, as frames count from 0.
    const bool focused_first = batches.size() > 1 && Has(batches[1], Kind::kFocusFrame) &&
                               Step(batches[1], Kind::kFocusFrame)->number == 1;
    EXPECT_EQ(focused_first, c.second_frame_focused_first);
  }
}

TEST_F(HighlighterTest, EachWordIsPastedInItsColour) {
  int passes = 0;
  std::vector<std::string> openings;
  ScriptedPage page;
  page.hits = [&](const Batch& b) {  // one hit per word
    // Odd calls hit and even ones miss: apple hits on call 1 and misses on 2, pear hits on 3 and
    // misses on 4.
    if (++passes % 2 == 0) return false;
    const auto* paste = Step(b, Kind::kPasteAround);
    EXPECT_NE(paste, nullptr);
    // EXPECT_NE lets the code go on, and ASSERT cannot be used in a lambda that returns a value,
    // so null needs its own way out.
    if (!paste) return false;
    openings.push_back(paste->text);
    EXPECT_EQ(paste->after, "</span>");
    return true;
  };
  Run("apple pear", page);
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_NE(openings[0].find("background-color: #FFFF00\">"), std::string::npos);
  EXPECT_NE(openings[1].find("background-color: #00FFFF\">"), std::string::npos);
}

TEST_F(HighlighterTest, TheFirstHitComesToTheMiddleOfTheView) {
  ScriptedPage page;
  int finds = 0;
  // A single hit, so there is one place to scroll to.
  page.hits = [&](const Batch&) { return ++finds == 1; };
  page.measure.scroll_top = 100;
  page.measure.offset_top = 700;
  page.measure.view_height = 601;
  Run("apple", page, true);
  // Stays -1 if no batch sets the scroll position, which the check below would then report.
  int scrolled_to = -1;
  for (const Batch& b : View().text_range_batches) {
    if (const auto* step = Step(b, Kind::kSetScrollTop)) scrolled_to = step->number;
  }
  // Half of 601 in whole numbers is 300, so the hit at 100 + 700 goes to 500.
  EXPECT_EQ(scrolled_to, 100 + 700 - 300);
}

TEST_F(HighlighterTest, ARunStopsWhenThePageGetsBusyOrGoes) {
  ScriptedPage page;
  int finds = 0;
  page.hits = [&](const Batch&) {
    // Turns busy in the middle of a batch. The rest of that batch is still answered; the next one
    // must not be sent.
    if (++finds == 3) View().busy = true;  // the page starts loading something else
    return true;
  };
  Run("apple", page);
  // No batch goes to the page once it is busy: the facts and the one pass batch were all.
  EXPECT_EQ(View().text_range_batches.size(), 2u);
  EXPECT_EQ(highlighter.Running(), 0);

  View().busy = false;
  // Left unanswered on purpose, so the run is still waiting when its window closes.
  highlighter.HighlightSelection(windows.Tab(0), "apple", false);
  EXPECT_EQ(highlighter.Running(), 1);
  windows.Closed(Frame());  // the window goes with the batch it waited for
  EXPECT_EQ(highlighter.Running(), 0);
}

TEST_F(HighlighterTest, NothingRunsWithoutWordsOrWhileThePageLoads) {
  highlighter.HighlightSelection(windows.Tab(0), "", false);
  // Set after the first call, so that call is refused for its empty text and the second for the
  // busy page.
  View().busy = true;
  highlighter.HighlightSelection(windows.Tab(0), "apple", false);
  EXPECT_EQ(View().pending_text_ranges(), 0u);
}

}  // namespace
}  // namespace vorlane
