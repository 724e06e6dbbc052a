// A page window closed while one of its own handlers, its completion poll or a read of its page
// is still under way: nothing of it may be used afterwards.
#include <gtest/gtest.h>

#include <optional>

#include "page_fixture.h"

namespace vorlane {
namespace {

class PageWindowReentryTest : public ::testing::Test, public testing::PageWindowsFixture {
 protected:
  void CloseFirstWindow() { windows.Closed(Frame()); }
};

TEST_F(PageWindowReentryTest, TheCompletionPollsPauseRunsNoEventThatCouldCloseTheWindow) {
  windows.UrlNav("http://a/");
  View().LoadPage("http://a/", "a");
  ui.SetOnProcessEvents([&] { CloseFirstWindow(); });
  clock.Advance(100);
  ui.SetOnProcessEvents({});
  ASSERT_EQ(windows.TabCount(), 1);
  EXPECT_EQ(windows.Tab(0).LastLocation, "http://a/");
  EXPECT_EQ(ui.process_events_calls(), 0);
}

TEST_F(PageWindowReentryTest, AReadOfABusyPageIsDroppedWhenItsWindowClosesFirst) {
  windows.UrlNav("http://a/");
  View().busy = true;
  std::optional<std::string> source;
  windows.Tab(0).GetDocumentSource([&](std::string s) { source = std::move(s); });
  CloseFirstWindow();
  ui.ProcessEvents();
  EXPECT_FALSE(source.has_value());
}

TEST_F(PageWindowReentryTest, AWindowClosedWhileItsTitleIsRecordedHearsNothingMore) {
  windows.UrlNav("http://a/");
  host.on_visit = [&] { CloseFirstWindow(); };
  View().LoadPage("http://a/", "a");
  EXPECT_EQ(host.visits, std::vector<std::string>{"a"});
  EXPECT_EQ(windows.TabCount(), 0);
  EXPECT_TRUE(host.completed.empty());  // the closed window's load ends unheard
  host.on_visit = {};
  windows.UrlNav("http://b/");  // the registry goes on with a new window
  View().LoadPage("http://b/", "b");
  EXPECT_EQ(host.completed, std::vector<std::string>{"http://b/"});
}

// The Mid list records the visit and lets events run; the window closes meanwhile: the
// subscribers after it are not told about a window that is gone.
TEST_F(PageWindowReentryTest, SubscribersAfterOneThatClosedTheWindowAreNotToldOfIt) {
  testing::FakeHost later;
  events.Subscribe(later);
  windows.UrlNav("http://a/");
  host.on_visit = [&] { CloseFirstWindow(); };
  View().LoadPage("http://a/", "a");
  EXPECT_EQ(host.visits, std::vector<std::string>{"a"});
  EXPECT_TRUE(later.visits.empty());
  events.Unsubscribe(later);
}

}  // namespace
}  // namespace vorlane
