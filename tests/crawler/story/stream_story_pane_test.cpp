#include "crawler/story/stream_story_pane.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/sj.h"

namespace zarn {
namespace {

TEST(StreamStoryPane, WritesEachPaneLineAsOneLineOfUtf8) {
  std::ostringstream out;
  StreamStoryPane pane(out);
  pane.Append(common::Sj("一行目\r\n二行目の"));
  EXPECT_EQ(out.str(), "一行目\n二行目の");  // shown as it is told
  pane.Append(common::Sj("続き\r\n"));
  pane.EndLine();  // nothing open: nothing added
  pane.Append(common::Sj("\r\nGame Over"));
  pane.EndLine();
  pane.EndLine();
  EXPECT_EQ(out.str(), "一行目\n二行目の続き\n\nGame Over\n");
}

}  // namespace
}  // namespace zarn
