#include "crawler/story/ui/story_pane_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>

#include "crawler/crawl/support/crawl_fixture.h"
#include "crawler/story/story_teller.h"

namespace zarn {
namespace {

class StoryPaneViewTest : public CrawlFixture {};

TEST_F(StoryPaneViewTest, TheStoryPaneShowsItsLastLineOnceLaidOut) {
  QPlainTextEdit memo;
  StoryPaneView pane(&memo);
  StoryTeller teller({pane, *window_, state(), random_, clock_});
  memo.resize(300, 120);
  memo.show();
  QApplication::processEvents();
  // The caret is at the start of the last line, and that line is in view.
  const QTextCursor caret = memo.textCursor();
  EXPECT_EQ(caret.block(), memo.document()->lastBlock());
  EXPECT_TRUE(caret.atBlockStart());
  EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect()));
}

}  // namespace
}  // namespace zarn
