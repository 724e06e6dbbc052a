#include "browser/sources/feed_listing.h"

#include <gtest/gtest.h>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// The title doubles as the last part of the address, so one word per item describes the whole
// feed.
std::string Rss(const std::string& title, const std::vector<std::string>& items) {
  std::string xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title +
                    "</title><link>http://127.0.0.1/" + title + "</link>";
  for (const std::string& item : items) {
    xml += "<item><title>" + item + "</title><link>http://127.0.0.1/" + item + "</link></item>";
  }
  return xml + "</channel></rss>";
}

class FeedListingTest : public ::testing::Test {
 protected:
  FeedListingTest() { vorlane_.Start(); }

  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    const ListModel& top = vorlane_.model.Lists().top;
    for (std::size_t row = 0; row < top.RowCount(); ++row) {
      titles.push_back(top.Cell(row, kTopFileName));
    }
    return titles;
  }
  bool CommandEnabled() { return vorlane_.model.Commands().Enabled(cmd::kRssList); }
  // Returns after the command is enabled again, so callers can check the rows at once. A test
  // whose feed is held back must execute the command itself, or it would wait here in vain.
  void RunListing() {
    vorlane_.model.Commands().Execute(cmd::kRssList);
    ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] { return CommandEnabled(); }));
  }
  std::vector<std::string>& Feeds() { return vorlane_.model.FeedUrls(); }
  std::size_t Requests() { return fakes_.web->RequestedUrls().size(); }

  testing_support::TempDir home_;
  ModelFakes fakes_;
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(FeedListingTest, ListsEveryFeedInOrderUnderItsHeadingSkippingBrokenOnes) {
  fakes_.web->Serve("http://127.0.0.1/one.xml", Rss("One", {"a", "b"}), "application/rss+xml");
  fakes_.web->Serve("http://127.0.0.1/broken.xml", "<rss><channel>", "text/xml");
  fakes_.web->Serve("http://127.0.0.1/two.xml", Rss("Two", {"c"}), "text/xml");
  Feeds() = {"http://127.0.0.1/one.xml", "http://127.0.0.1/broken.xml",
             "http://127.0.0.1/missing.xml", "http://127.0.0.1/two.xml"};
  RunListing();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"++*One ", "a", "b", "++*Two ", "c"}));
  EXPECT_EQ(vorlane_.view.applied, FeedLayout());
  EXPECT_EQ(vorlane_.model.Lists().top.Selected(), 0u);
  const platform::HttpRequest sent = fakes_.web->Records().front().request;
  EXPECT_EQ(sent.user_agent, "Mozilla/3.0 (compatible; Indy Library)");
  ASSERT_EQ(sent.extra_headers.size(), 1u);
  EXPECT_EQ(sent.extra_headers[0].value, "text/html, */*");
  // The feeds that gave nothing are said, with the address of the first.
  EXPECT_EQ(vorlane_.model.StatusBar().Text(4),
            common::Sj("RSSを読めませんでした (2件): http://127.0.0.1/broken.xml ほか"));

  Feeds().clear();  // an empty feed list: an empty list, the command back at once
  RunListing();
  EXPECT_TRUE(Titles().empty());
}

TEST_F(FeedListingTest, AFeedIsReadInTheServersCharsetWithLinksAgainstItsAddress) {
  fakes_.web->Serve("http://127.0.0.1/news/feed",
                    "<rss><channel><title>Caf\xD7</title><link>./</link>"
                    "<item><title>a</title><link>a.html</link></item></channel></rss>",
                    "application/rss+xml; charset=\"windows-1252\"");
  fakes_.web->Serve("http://127.0.0.1/html", "<html><body>not a feed</body></html>", "text/html");
  Feeds() = {"http://127.0.0.1/news/feed", "http://127.0.0.1/html"};
  std::string painted;  // what the bar showed when it was told to repaint
  vorlane_.model.PageStatus().Subscribe([&] { painted = vorlane_.model.StatusBar().Text(4); });
  RunListing();
  EXPECT_EQ(Titles(), (std::vector<std::string>{common::Sj("++*Caf× "), "a"}));
  EXPECT_EQ(vorlane_.model.Lists().top.Cell(1, kTopUrl), "http://127.0.0.1/news/a.html");
  EXPECT_EQ(painted, common::Sj("RSSを読めませんでした: http://127.0.0.1/html"));
  EXPECT_TRUE(fakes_.web->Records().front().request.keep_cookies);
}

TEST_F(FeedListingTest, AFeedShownInAPageWindowIsRegisteredOnce) {
  // Served as a download type: the engine would not show it, the registration still sees it.
  fakes_.web->Serve("http://127.0.0.1/feed.rdf", Rss("F", {}), "application/rss+xml");
  vorlane_.model.Pages().UrlNav("http://127.0.0.1/feed.rdf");
  // Tells the window's fake view that the page has loaded, so the command finds a feed address on
  // show.
  fakes_.frames.live[0]->view.LoadPage("http://127.0.0.1/feed.rdf", "");
  Feeds() = {"http://127.0.0.1/other.xml"};
  RunListing();
  // The shown feed is appended, and the one registered before keeps its place.
  EXPECT_EQ(Feeds(),
            (std::vector<std::string>{"http://127.0.0.1/other.xml", "http://127.0.0.1/feed.rdf"}));
  EXPECT_EQ(vorlane_.model.StatusBar().Text(4), common::Sj("RssサイトURL登録"));
  EXPECT_TRUE(Titles().empty());  // registering lists nothing

  // Cleared so that an empty text afterwards proves that the second run wrote no message.
  vorlane_.model.StatusBar().SetText(4, "");
  Feeds() = {"HTTP://127.0.0.1/FEED.RDF"};
  RunListing();  // already registered, letter case aside: nothing changes, nothing is said
  EXPECT_EQ(Feeds(), std::vector<std::string>{"HTTP://127.0.0.1/FEED.RDF"});
  EXPECT_EQ(vorlane_.model.StatusBar().Text(4), "");
}

TEST_F(FeedListingTest, AStalledFeedLeavesTheWindowFreeAndANewListDoesNotStopTheRest) {
  platform::FakeHttpAnswer stalled;
  stalled.body = Rss("Slow", {"s"});
  stalled.hold = true;
  fakes_.web->Answer("http://127.0.0.1/slow.xml", stalled);
  fakes_.web->Serve("http://127.0.0.1/fast.xml", Rss("Fast", {"f"}));
  Feeds() = {"http://127.0.0.1/slow.xml", "http://127.0.0.1/fast.xml"};
  vorlane_.model.Commands().Execute(cmd::kRssList);
  EXPECT_FALSE(CommandEnabled());
  ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] { return Requests() == 1; }));
  // The window goes on working meanwhile: another list is made and shown.
  vorlane_.model.TopFill().BeginList();
  vorlane_.model.TopFill().AddRow({.Url = "http://127.0.0.1/other", .FileName = "other"});
  EXPECT_EQ(Titles(), std::vector<std::string>{"other"});
  fakes_.web->Release();
  ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] { return CommandEnabled(); }));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"other", "++*Slow ", "s", "++*Fast ", "f"}));
}

TEST_F(FeedListingTest, ShutdownEndsAListingWhoseFeedStalls) {
  platform::FakeHttpAnswer stalled;
  stalled.hold = true;
  // This answer is not released, so the listing can end only by being cancelled at shutdown.
  fakes_.web->Answer("http://127.0.0.1/slow.xml", stalled);
  Feeds() = {"http://127.0.0.1/slow.xml"};
  vorlane_.model.Commands().Execute(cmd::kRssList);
  // The request must be under way before shutdown; otherwise there would be no stalled fetch to
  // end.
  ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] { return Requests() == 1; }));
  EXPECT_TRUE(vorlane_.model.FormDestroy().empty());  // nobody was left running
}

}  // namespace
}  // namespace vorlane
