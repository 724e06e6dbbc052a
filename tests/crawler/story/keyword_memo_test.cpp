#include "crawler/story/keyword_memo.h"

#include <gtest/gtest.h>

#include "crawler/crawl/support/crawl_fixture.h"

namespace zarn {
namespace {

class KeywordMemoTest : public CrawlFixture {};

TEST_F(KeywordMemoTest, EveryMinuteWhileCheckedTheMemoShowsTheLearnedWords) {
  KeywordMemo memo(clock_, *window_, state());
  int shown = 0;
  memo.SetListener([&] { ++shown; });
  for (int i = 0; i < 10000; ++i) state().KeywordWords.push_back("w" + std::to_string(i));

  clock_.Advance(60000);  // "見る" unchecked: the memo stays as it is
  EXPECT_TRUE(memo.Lines().empty());
  EXPECT_EQ(shown, 0);

  window_->values().show_keyword_memo = true;
  clock_.Advance(59999);
  EXPECT_EQ(shown, 0);
  clock_.Advance(1);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(memo.Lines().size(), 10000u);
  EXPECT_EQ(memo.Lines()[9999], "w9999");

  state().KeywordWords.clear();  // a run's end empties the words, and so the memo
  clock_.Advance(60000);
  EXPECT_TRUE(memo.Lines().empty());
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace zarn
