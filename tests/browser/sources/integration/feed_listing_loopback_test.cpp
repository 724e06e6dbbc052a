// Feeds fetched from a loopback server by the libcurl client the program uses: RSS 1.0 in
// Shift_JIS, RSS 2.0 in UTF-8 and Atom listed under their headings, a feed that stalls, and a
// feed behind a redirect that sets a cookie.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/codeset.h"
#include "common/sj.h"
#include "platform/core/curl_http_client.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

// This literal is UTF-8 in spite of its declaration, so the handler converts it before sending. ①
// is in code page 932 but not in the basic JIS set, so a strict Shift_JIS reading would lose it.
const char* kRss10 = R"(<?xml version="1.0" encoding="Shift_JIS"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/"
 xmlns:dc="http://purl.org/dc/elements/1.1/">
<channel rdf:about="/rss1.rdf"><title>日本語ニュース</title><link>http://127.0.0.1/n/</link>
<description>～毎日～</description><items><rdf:Seq><rdf:li rdf:resource="http://127.0.0.1/n/1"/></rdf:Seq></items></channel>
<item rdf:about="http://127.0.0.1/n/1"><title>記事①</title><link>http://127.0.0.1/n/1</link>
<dc:date>2026-12-22T08:15:30+09:00</dc:date></item>
</rdf:RDF>)";

// The empty description must leave no separator behind: the heading is "++*ブログ " without "  -  ".
const char* kRss20 = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0"><channel><title>ブログ</title><link>http://127.0.0.1/b/</link><description></description>
<item><title>投稿</title><link>http://127.0.0.1/b/1</link><description>本文</description></item>
</channel></rss>)";

const char* kAtom = R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom"><title>アトム</title><link href="http://127.0.0.1/a/"/>
<entry><title>項目</title><link href="http://127.0.0.1/a/1"/><updated>2026-12-21T07:00:00Z</updated></entry>
</feed>)";

// Handlers run on the server's threads while the test body runs on its own, so the flags and the
// cookie map are touched only under mutex_. Each test makes its model as a local, which is
// therefore destroyed before the server, the client and the fakes.
class FeedLoopbackTest : public ::testing::Test {
 protected:
  FeedLoopbackTest() {
    server_.Get("/rss1.rdf", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(common::Utf8ToCp932(kRss10), "application/rss+xml");
    });
    server_.Get("/rss2.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kRss20, "application/xml");
    });
    server_.Get("/atom.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kAtom, "text/xml");
    });
    server_.Get("/stall.xml", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      stalled_ = true;
      changed_.notify_all();
      // Waiting gives up the mutex, so Stalled() and Release() can take it meanwhile. The 20
      // seconds are a limit for a test that never releases; the feed is then sent anyway.
      changed_.wait_for(lock, std::chrono::seconds(20), [&] { return released_; });
      res.set_content(kRss20, "text/xml");
    });
    // The gate sets a session cookie and sends the reader on to the feed, which answers only a
    // request that carries it.
    server_.Get("/gate", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "session=granted; Path=/");
      res.set_redirect("/private/feed.xml");
    });
    server_.Get("/private/feed.xml", [this](const httplib::Request& req, httplib::Response& res) {
      // Noted before the cookie is checked, so the bounced first request counts too. The second
      // overwrites it, and the map ends up with what the last request carried.
      Remember(req);
      // A client that drops cookies is sent back and forth between this path and the gate until it
      // gives up on redirects.
      if (req.get_header_value("Cookie") != "session=granted") {
        res.set_redirect("/gate");
        return;
      }
      res.set_content(
          "<rss><channel><title>Gated</title><link>./</link>"
          "<item><title>inside</title><link>1.html</link></item></channel></rss>",
          "text/xml");
    });
    server_.Get("/public.xml", [this](const httplib::Request& req, httplib::Response& res) {
      Remember(req);
      res.set_content(kRss20, "text/xml");
    });
    // Any free port will do, so runs side by side do not collide. Binding comes before the thread
    // starts, so port_ is known by the time Url() is used.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
    // Sends the model's loads through the real libcurl client; the rest of the model stays on
    // fakes.
    fakes_.real_http = &curl_;
  }
  ~FeedLoopbackTest() override {
    // Must come first: a handler still waiting in /stall.xml would keep the server from winding
    // down, and the join would last until its 20 seconds ran out.
    Release();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  void Remember(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    // A request without the header is stored as an empty string.
    cookies_[req.path] = req.get_header_value("Cookie");
  }
  std::string CookieSentTo(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A path that was never requested gives an empty string as well, so an empty result means "no
    // cookie" only when the test knows the request was made.
    return cookies_[path];
  }
  bool Stalled() {
    std::lock_guard lock(mutex_);
    return stalled_;
  }
  std::vector<std::string> Titles(VorlaneModel& model) {
    std::vector<std::string> titles;
    for (std::size_t row = 0; row < model.Lists().top.RowCount(); ++row) {
      titles.push_back(model.Lists().top.Cell(row, kTopFileName));
    }
    return titles;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stalled_ = false;
  bool released_ = false;
  std::map<std::string, std::string> cookies_;
  // fakes_ holds a pointer to this client, so it is declared earlier and outlives it.
  platform::CurlHttpClientFactory curl_;
  testing_support::TempDir home_;
  testing_fakes::ModelFakes fakes_;
};

TEST_F(FeedLoopbackTest, ListsShiftJisUtf8AndAtomFeedsUnderTheirHeadings) {
  testing_fakes::HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  // Rows follow the order of this list, each feed's heading ahead of its items.
  vorlane.model.FeedUrls() = {Url("/rss1.rdf"), Url("/rss2.xml"), Url("/atom.xml")};
  vorlane.model.Commands().Execute(cmd::kRssList);
  // The command is disabled while its listing runs and enabled again at the end, which makes it
  // the sign that the rows are complete.
  ASSERT_TRUE(testing_fakes::PumpUntil(
      fakes_.ui, [&] { return vorlane.model.Commands().Enabled(cmd::kRssList); }));
  EXPECT_EQ(
      Titles(vorlane.model),
      (std::vector<std::string>{common::Sj("++*日本語ニュース  -  ～毎日～ "), common::Sj("記事①"),
                                common::Sj("++*ブログ "), common::Sj("投稿  -  本文"),
                                common::Sj("++*アトム "), common::Sj("項目")}));
  const ListModel& top = vorlane.model.Lists().top;
  // The year and the offset are dropped and the time is not converted: 2026-12-22T08:15:30+09:00
  // is shown as 12/22 08:15:30. The Atom entry's 07:00:00Z likewise stays 07:00:00.
  EXPECT_EQ(top.Cell(1, kTopDate), common::Sj("12/22　08:15:30"));
  EXPECT_EQ(top.Cell(5, kTopUrl), "http://127.0.0.1/a/1");
  EXPECT_EQ(top.Cell(5, kTopDate), common::Sj("12/21　07:00:00"));
}

TEST_F(FeedLoopbackTest, AStalledFeedDoesNotHoldTheWindow) {
  testing_fakes::HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  vorlane.model.FeedUrls() = {Url("/stall.xml"), Url("/atom.xml")};
  vorlane.model.Commands().Execute(cmd::kRssList);
  // Waits until the server has the request in hand, so the checks below run during the load and
  // not before it.
  ASSERT_TRUE(testing_fakes::PumpUntil(fakes_.ui, [&] { return Stalled(); }));
  // While the server holds the feed, the window's commands run.
  vorlane.model.Commands().Execute(cmd::kToggleLists);
  EXPECT_FALSE(vorlane.model.Commands().Enabled(cmd::kRssList));
  Release();
  ASSERT_TRUE(testing_fakes::PumpUntil(
      fakes_.ui, [&] { return vorlane.model.Commands().Enabled(cmd::kRssList); }));
  // The stalled feed still comes first, though the other one could have been answered sooner: rows
  // keep the order of the addresses.
  EXPECT_EQ(Titles(vorlane.model),
            (std::vector<std::string>{common::Sj("++*ブログ "), common::Sj("投稿  -  本文"),
                                      common::Sj("++*アトム "), common::Sj("項目")}));
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

TEST_F(FeedLoopbackTest, AFeedBehindARedirectThatSetsACookieIsListed) {
  testing_fakes::HeadlessVorlane vorlane(fakes_, home_.path());
  vorlane.Start();
  // The order matters: the cookie is set with Path=/, which covers /public.xml too, so a client
  // that kept it between loads would send it with the second feed.
  vorlane.model.FeedUrls() = {Url("/private/feed.xml"), Url("/public.xml")};
  vorlane.model.Commands().Execute(cmd::kRssList);
  ASSERT_TRUE(testing_fakes::PumpUntil(
      fakes_.ui, [&] { return vorlane.model.Commands().Enabled(cmd::kRssList); }));
  // The second feed's rows prove that /public.xml was requested, which gives the empty cookie
  // checked below its meaning.
  EXPECT_EQ(Titles(vorlane.model),
            (std::vector<std::string>{"++*Gated ", "inside", common::Sj("++*ブログ "),
                                      common::Sj("投稿  -  本文")}));
  // Links are read against the address the feed came from.
  EXPECT_EQ(vorlane.model.Lists().top.Cell(1, kTopUrl), Url("/private/1.html"));
  EXPECT_EQ(CookieSentTo("/private/feed.xml"), "session=granted");
  // The cookie served its own load only: the next feed goes without it.
  EXPECT_EQ(CookieSentTo("/public.xml"), "");
  // The redirects must not leave a message in the status bar either.
  EXPECT_EQ(vorlane.model.StatusBar().Text(4), "");
}

}  // namespace
}  // namespace vorlane
