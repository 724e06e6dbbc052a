/*
 * Checks how the source text of a page is put together from its body and its frames, and how a
 * page window hands that text to a callback.
 */
#include "browser/pages/document_source.h"

#include <gtest/gtest.h>

#include "page_fixture.h"

namespace vorlane {
namespace {

platform::DocumentSnapshot Doc(std::string body, bool has_body = true) {
  platform::DocumentSnapshot d;
  d.has_document = true;
  d.has_body = has_body;
  d.body_html = std::move(body);
  return d;
}

// No document stands for a frame that cannot be read; a document without a body is a separate
// case.
platform::FrameSnapshot Frame(std::optional<platform::DocumentSnapshot> doc) {
  platform::FrameSnapshot f;
  f.readable = doc.has_value();
  if (doc) f.document.push_back(*doc);
  return f;
}

TEST(DocumentSourceTest, PageThenFramesUpToTheFirstUnreadableOne) {
  platform::DocumentSnapshot page = Doc("<p>top</p>");
  // The second frame has no body, so collecting stops there and "f2" is left out although it could
  // be read.
  page.frames = {Frame(Doc("<p>f0</p>")), Frame(Doc("", false)), Frame(Doc("<p>f2</p>"))};
  EXPECT_EQ(GetDocumentSource(page), "<p>top</p><p>f0</p>");
  page.frames[1] = Frame(std::nullopt);  // another origin
  EXPECT_EQ(GetDocumentSource(page), "<p>top</p><p>f0</p>");
  page.frames[1] = Frame(Doc("<p>f1</p>"));
  EXPECT_EQ(GetDocumentSource(page), "<p>top</p><p>f0</p><p>f1</p><p>f2</p>");

  EXPECT_EQ(GetFrame(page, 2)->body_html, "<p>f2</p>");
  EXPECT_EQ(GetFrame(page, 3), nullptr);
  // An index outside the frames gives null, so callers must check before using the result.
  EXPECT_EQ(GetFrame(page, -1), nullptr);
  EXPECT_EQ(GetDocumentSource(platform::DocumentSnapshot{}), "");
}

class SourceWindowTest : public ::testing::Test, public testing::PageWindowsFixture {};

TEST_F(SourceWindowTest, BusyPageGivesEmptySourceWithoutAskingTheEngine) {
  windows.UrlNav("http://a/");
  View().busy = true;
  // The optional tells "not answered yet" apart from an empty answer.
  std::optional<std::string> got;
  windows.Tab(0).GetDocumentSource([&](std::string s) { got = s; });
  EXPECT_EQ(View().pending_snapshots(), 0u);
  EXPECT_FALSE(got.has_value());  // never inside the call
  ui.ProcessEvents();
  EXPECT_EQ(got, "");

  View().busy = false;
  got.reset();
  windows.Tab(0).GetDocumentSource([&](std::string s) { got = s; });
  View().AnswerSnapshots(Doc("<b>x</b>"));
  EXPECT_EQ(got, "<b>x</b>");
}

}  // namespace
}  // namespace vorlane
