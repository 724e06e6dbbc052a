#include <gtest/gtest.h>

#include <QWebEngineProfile>
#include <QWidget>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/status_bar_model.h"
#include "browser/lists/prefetch_queue.h"
#include "browser/pages/page_status_bar.h"
#include "browser/prefetch/page_store.h"
#include "browser/prefetch/prefetcher.h"
#include "browser/prefetch/store_served_content.h"
#include "browser/prefetch/ui/engine_cookie_mirror.h"
#include "browser/prefetch/ui/support/logging_server.h"
#include "browser/prefetch/ui/support/test_certificates.h"
#include "platform/core/curl_http_client.h"
#include "platform/fake/fake_system.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"
#include "platform/webengine/stored_content_scheme.h"
#include "platform/webengine/web_engine_view.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

// The scheme of the kept images must be known to the engine before the application starts.
const bool kSchemeRegistered = [] {
  // Being the initializer of a namespace-scope constant, this runs during static initialization,
  // ahead of main, so no fixture has to call it.
  platform::RegisterStoredContentScheme();
  return true;
}();

using test_support::LoggingServer;
using test_support::WaitUntil;

// Part of the engine's user agent. The pool's requests carry "MSIE 6.0" instead, so the two can be
// counted apart.
constexpr const char* kEngineAgent = "QtWebEngine";

// What a page view reports, in order.
class PageEvents : public platform::WebViewObserver {
 public:
  // Only top-level navigation is recorded here and below; events of frames would upset the counts
  // that Open compares.
  void OnBeforeNavigate(const std::string& url, bool top) override {
    if (top) before.push_back(url);
  }
  void OnNavigateComplete(const std::string& url, bool top) override {
    if (top) navigated.push_back(url);
  }
  void OnTitleChange(const std::string& t) override { title = t; }
  void OnDocumentComplete(const std::string& url, bool top) override {
    if (top) completed.push_back(url);
  }
  void OnSecureLockChange(platform::SecureLockState s) override { lock = s; }

  std::vector<std::string> before;
  std::vector<std::string> navigated;
  std::vector<std::string> completed;
  std::string title;
  platform::SecureLockState lock = platform::SecureLockState::kNone;
};

// A page with an image whose arrival the title tells, the cookies the page can read, and a
// relative link.
std::string PageMarkup(const std::string& name) {
  // For "p1" the title starts as "p1" and turns into "p1 image" once p1.gif has loaded, or into
  // "p1 image cookie" if the script also finds p1=1 among the cookies. One string thus tells
  // whether image, script and cookie all worked.
  return "<html><head><title>" + name + "</title></head><body><img src=\"" + name +
         ".gif\" onload=\"document.title='" + name + " image' + " + "(document.cookie.indexOf('" +
         name + "=1') < 0 ? '' : ' cookie')\">" + "<a href=\"next.html\">next</a></body></html>";
}

class PrefetchEngineTest : public ::testing::Test {
 protected:
  PrefetchEngineTest()
      : store_(std::make_shared<PageStore>(dir_ / "pages", clock_)),
        served_(store_, jar_),
        profile_(std::make_unique<QWebEngineProfile>()) {
    new EngineCookieMirror(*profile_->cookieStore(), jar_);
    platform::InstallStoredContent(profile_.get(), served_);
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 600);
    view_ = std::make_unique<platform::WebEngineView>(host_.get(), profile_.get());
    view_->widget()->resize(800, 600);
    host_->show();
    view_->SetObserver(&events_);
    view_->SetDownloadControlFlags(platform::kDlctlDlImages);  // images and scripts on
    std::ofstream(dir_ / "ca.pem") << test_support::test_certificates::kCaCertificate;
  }
  ~PrefetchEngineTest() override {
    view_.reset();
    host_.reset();
    profile_.reset();
  }

  // Prefetches `urls` with their images as the window's pool does, and waits until `kept` are
  // all in the store and the threads have ended.
  // With `agent`, they ask with the user's cookies and that user agent.
  void Prefetch(const std::vector<std::string>& urls, const std::vector<std::string>& kept,
                const std::string& agent = {}) {
    platform::QtUiThread ui(host_.get());
    PrefetchQueue queue;
    StatusBarModel status_model;
    PageStatusBar status(status_model);
    platform::FakeSystem system;
    platform::BackgroundTasks tasks;
    Prefetcher prefetcher(tasks, system);
    prefetcher.Attach({store_, std::make_shared<platform::CurlHttpClientFactory>(dir_ / "ca.pem"),
                       agent.empty() ? nullptr : jar_, agent});
    for (const std::string& url : urls) queue.PushIfAbsent(url);
    prefetcher.StartThreads({.enabled = true, .pages_only = false, .extra_threads = 1},
                            std::make_shared<PrefetchUiSteps>(ui, queue, status));
    EXPECT_TRUE(WaitUntil([&] {
      for (const std::string& url : kept) {
        if (!store_->LookUp(url)) return false;
      }
      return queue.Size() == 0;
    }));
    tasks.RequestStopAll();
    EXPECT_TRUE(WaitUntil([&] {
      tasks.RemoveEnded();
      return tasks.Size() == 0;
    }));
  }

  // Opens `url` as a list step does and waits until the page is complete and `title` shows.
  void Open(const std::string& url, const std::string& title) {
    // Taken before navigating, so that the completion of an earlier page cannot end the wait.
    const std::size_t completed = events_.completed.size();
    view_->Navigate(url);
    // Completion alone is not enough, as the title may change in the image's onload only after the
    // page is reported complete.
    EXPECT_TRUE(WaitUntil([&] {
      return events_.completed.size() > completed && events_.title == title;
    })) << url
        << " shows " << events_.title;
  }

  testing_support::TempDir dir_;
  SystemWallClock clock_;
  std::shared_ptr<PageStore> store_;
  std::shared_ptr<CookieJar> jar_ = std::make_shared<CookieJar>();
  StoreServedContent served_;
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<platform::WebEngineView> view_;
  PageEvents events_;
};

TEST_F(PrefetchEngineTest, PrefetchedPagesAndImagesOpenWithoutARequestAndBehaveAsTheirOwn) {
  LoggingServer server;
  std::vector<std::string> pages;
  std::vector<std::string> kept;
  for (const std::string name : {"p1", "p2", "p3"}) {
    // The last argument is the cookie the server sets with the page. It reaches the pool's client,
    // and the page must find it again when the engine shows the kept copy.
    server.Serve("/dir/" + name + ".html", PageMarkup(name), "text/html", name + "=1");
    server.Serve("/dir/" + name + ".gif", test_support::TinyGif(), "image/gif");
    pages.push_back(server.Url("/dir/" + name + ".html"));
    kept.push_back(pages.back());
    kept.push_back(server.Url("/dir/" + name + ".gif"));
  }
  // Only the target of the relative links; it is neither prefetched nor opened.
  server.Serve("/dir/next.html", "<html><head><title>next</title></head></html>");
  Prefetch(pages, kept);

  for (const std::string name : {"p1", "p2", "p3"}) {
    // A title ending in "cookie" shows that the cookie received during the prefetch was handed on
    // to the engine.
    Open(server.Url("/dir/" + name + ".html"), name + " image cookie");
    EXPECT_EQ(view_->LocationUrl(), server.Url("/dir/" + name + ".html"));
  }
  for (const std::string name : {"p1", "p2", "p3"}) {
    EXPECT_EQ(server.Count("/dir/" + name + ".html", kEngineAgent), 0) << name;
    EXPECT_EQ(server.Count("/dir/" + name + ".gif", kEngineAgent), 0) << name;
    // The pool asked once for each page, so the zeros above mean the kept copy was shown.
    EXPECT_EQ(server.Count("/dir/" + name + ".html", "MSIE 6.0"), 1) << name;
  }
  EXPECT_EQ(server.Count("/favicon.ico", kEngineAgent), 0);
  // Every address the view reported is the page's own, never the engine's data address.
  for (const auto* reported : {&events_.before, &events_.navigated, &events_.completed}) {
    for (const std::string& url : *reported) EXPECT_EQ(url.rfind("http://", 0), 0u) << url;
  }
  // Relative links resolve against the page's address.
  std::optional<platform::DocumentSnapshot> snapshot;
  // The snapshot arrives later through the callback, hence the optional and the wait. It is of p3,
  // the page opened last.
  view_->TakeSnapshot([&](platform::DocumentSnapshot s) { snapshot = std::move(s); });
  ASSERT_TRUE(WaitUntil([&] { return snapshot.has_value(); }));
  ASSERT_EQ(snapshot->anchors.size(), 1u);
  EXPECT_EQ(snapshot->anchors[0].href, server.Url("/dir/next.html"));
  // Back shows the kept page before it at its address.
  const std::size_t completed = events_.completed.size();
  // The pages were opened as p1, p2, p3, so one step back from p3 is p2.
  view_->GoBack();
  ASSERT_TRUE(WaitUntil([&] { return events_.completed.size() > completed; }));
  EXPECT_EQ(view_->LocationUrl(), server.Url("/dir/p2.html"));
  EXPECT_EQ(events_.before.back(), server.Url("/dir/p2.html"));
  EXPECT_EQ(server.Count("/dir/p2.html", kEngineAgent), 0);
  // Refresh goes to the server.
  const std::size_t before_refresh = events_.completed.size();
  // The engine's count for p2 was still 0 after going back; the 1 below is therefore the refresh
  // itself, which passes over the kept copy.
  view_->Refresh();
  ASSERT_TRUE(WaitUntil([&] { return events_.completed.size() > before_refresh; }));
  EXPECT_EQ(server.Count("/dir/p2.html", kEngineAgent), 1);
  EXPECT_EQ(view_->LocationUrl(), server.Url("/dir/p2.html"));
}

TEST_F(PrefetchEngineTest, APageTooOldOrTooLargeToShowFromMemoryLoadsFromItsServer) {
  LoggingServer server;
  server.Serve("/old.html", "<html><head><title>old</title></head></html>");
  // Kept whole, but its data address would pass the engine's 2 MiB.
  server.Serve("/large.html", "<html><head><title>large</title></head><body>" +
                                  std::string(800000, '<') + "</body></html>");
  Prefetch({server.Url("/old.html"), server.Url("/large.html")},
           {server.Url("/old.html"), server.Url("/large.html")});
  // Written eleven minutes ago.
  StoreEntry entry = *store_->LookUp(server.Url("/old.html"));
  // The kept copy is replaced by one with another title. If the view showed it, the title would be
  // "stale"; "old" can only come from the server.
  const std::optional<std::filesystem::path> file = store_->CreateEntry(entry.url, "html");
  ASSERT_TRUE(file);
  std::ofstream(*file) << "<html><head><title>stale</title></head></html>";
  // 660,000 milliseconds back, past the ten minutes for which kept pages are served.
  entry.written_ms -= 11 * 60 * 1000;
  ASSERT_TRUE(store_->CommitEntry(*file, entry));
  Open(server.Url("/old.html"), "old");
  EXPECT_EQ(server.Count("/old.html", kEngineAgent), 1);
  Open(server.Url("/large.html"), "large");
  // The page is fresh and in the store, so its size alone sends the engine to the server.
  EXPECT_EQ(server.Count("/large.html", kEngineAgent), 1);
}

TEST_F(PrefetchEngineTest, AnHttpsPageIsKeptOnlyWhenItsCertificateHolds) {
  namespace certs = test_support::test_certificates;
  std::ofstream(dir_ / "good.pem") << certs::kServerCertificate;
  std::ofstream(dir_ / "good.key") << certs::kServerKey;
  std::ofstream(dir_ / "bad.pem") << certs::kBadCertificate;
  std::ofstream(dir_ / "bad.key") << certs::kBadKey;
  // Both servers offer the same page and image, so the certificate is the only difference between
  // them.
  LoggingServer good(dir_ / "good.pem", dir_ / "good.key");
  LoggingServer bad(dir_ / "bad.pem", dir_ / "bad.key");
  for (LoggingServer* server : {&good, &bad}) {
    server->Serve("/s.html", PageMarkup("s"));
    server->Serve("/s.gif", test_support::TinyGif(), "image/gif");
  }
  // The bad server's page is queued first: when the good one's is kept, both were tried.
  Prefetch({bad.Url("/s.html"), good.Url("/s.html")}, {good.Url("/s.html"), good.Url("/s.gif")});
  // Prefetch returned only after the queue was empty and the threads had ended, so this entry is
  // missing because the page was refused and not because it was still to come.
  EXPECT_FALSE(store_->LookUp(bad.Url("/s.html")));
  EXPECT_TRUE(store_->LookUp(good.Url("/s.html"))->verified);

  // No cookie is served with this page, so the title stops at "s image".
  Open(good.Url("/s.html"), "s image");
  EXPECT_EQ(view_->LocationUrl(), good.Url("/s.html"));
  // The engine made no connection to the server, yet the lock shows, since the entry was kept as
  // verified.
  EXPECT_EQ(events_.lock, platform::SecureLockState::k128Bit);
  EXPECT_EQ(good.Count("/s.html", kEngineAgent), 0);
  EXPECT_EQ(good.Count("/s.gif", kEngineAgent), 0);
}

// Loads every address of `probes` as an image in turn (with crossorigin where the name says
// "cors"), draws what loaded into a canvas and tells in the title, per probe, whether its
// pixels could be read ("read"), were tainted ("tainted") or nothing loaded ("error"); "fetch"
// reads the first probe's address with fetch().
std::string ProbePage(const std::string& title,
                      const std::vector<std::pair<std::string, std::string>>& probes) {
  std::string list;
  for (const auto& [name, address] : probes) {
    list += "['" + name + "','" + address + "'],";
  }
  return "<html><head><title>" + title +
         "</title></head><body><img src=\"x.png\"><img src=\"ok.gif\"><script>"
         "function probe(src, cors) { return new Promise(function (done) {"
         "  var img = new Image(); if (cors) img.crossOrigin = 'anonymous';"
         "  img.onload = function () { var c = document.createElement('canvas');"
         "    c.width = 1; c.height = 1; var g = c.getContext('2d'); g.drawImage(img, 0, 0);"
         "    try { g.getImageData(0, 0, 1, 1); done('read'); } catch (e) { done('tainted'); } };"
         "  img.onerror = function () { done('error'); }; img.src = src; }); }"
         "async function run() { var probes = [" +
         list +
         "]; var out = [];"
         "  for (var i = 0; i < probes.length; ++i) {"
         "    out.push(probes[i][0] + '=' + await probe(probes[i][1], probes[i][0].indexOf('cors') "
         ">= 0)); }"
         "  try { var r = await fetch(probes[0][1]); await r.arrayBuffer(); "
         "out.push('fetch=read'); }"
         "  catch (e) { out.push('fetch=error'); }"
         "  document.title = 'done ' + out.join(' '); }"
         "window.onload = run;</script></body></html>";
}

TEST_F(PrefetchEngineTest, APageReadsNoPixelOfAnotherOriginsPrefetchedImage) {
  // Two origins on loopback: the victim site and the attacker's, each with a page in the list.
  LoggingServer victim;
  LoggingServer attacker;
  victim.Serve("/v/page.html", PageMarkup("secret"));
  victim.Serve("/v/secret.gif", test_support::TinyGif(), "image/gif");
  victim.Serve("/i/private.png", test_support::TinyGif(), "image/gif");
  victim.Serve("/i/never.png", test_support::TinyGif(), "image/gif");
  // The attacker's image redirects to the victim's never-linked image.
  attacker.Redirect("/a/x.png", victim.Url("/i/private.png"));
  const std::string secret = victim.Url("/v/secret.gif");
  const std::string private_image = victim.Url("/i/private.png");
  auto stored = [](const std::string& url) {
    return platform::StoredContentUrl(QUrl(QString::fromStdString(url))).toString().toStdString();
  };
  const std::vector<std::pair<std::string, std::string>> probes = {
      {"secret", secret},
      {"secret_cors", secret},
      {"private", private_image},
      {"private_cors", private_image},
      {"redirect", attacker.Url("/a/x.png")},
      {"redirect_cors", attacker.Url("/a/x.png")},
      {"scheme_kept", stored(secret)},
      {"scheme_kept_cors", stored(secret)},
      {"scheme_never", stored(victim.Url("/i/never.png"))},
  };
  attacker.Serve("/a/page.html", ProbePage("a", probes));
  attacker.Serve("/a/ok.gif", test_support::TinyGif(), "image/gif");
  // The attacker's images are fetched in page order: ok.gif kept means x.png was handled.
  Prefetch({victim.Url("/v/page.html"), attacker.Url("/a/page.html")},
           {victim.Url("/v/page.html"), secret, attacker.Url("/a/page.html"),
            attacker.Url("/a/ok.gif")});
  // The image the redirect led to is kept neither under the attacker's address nor its own.
  EXPECT_FALSE(store_->LookUp(attacker.Url("/a/x.png")));
  EXPECT_FALSE(store_->LookUp(private_image));

  view_->Navigate(attacker.Url("/a/page.html"));
  ASSERT_TRUE(WaitUntil([&] { return events_.title.rfind("done", 0) == 0; })) << events_.title;
  for (const auto& [name, address] : probes) {
    EXPECT_EQ(events_.title.find(" " + name + "=read"), std::string::npos) << events_.title;
  }
  EXPECT_NE(events_.title.find("fetch=error"), std::string::npos) << events_.title;
  // Whether the scheme answers tells nothing of what was kept.
  const auto result = [&](const std::string& name) {
    const std::size_t at = events_.title.find(" " + name + "=");
    return events_.title.substr(at + name.size() + 2,
                                events_.title.find(' ', at + 1) - at - name.size() - 2);
  };
  EXPECT_EQ(result("scheme_kept"), result("scheme_never"));
}

TEST_F(PrefetchEngineTest, PrefetchAsksAsTheSignedInUserAndNeverReplacesTheLogin) {
  LoggingServer server;
  server.Serve("/login.html", "<html><head><title>in</title></head></html>", "text/html",
               "session=alice; Path=/");
  // The site hands every answer a fresh anonymous session, as sites do to a cookie-less request.
  server.Serve("/member.html",
               "<html><head><script>document.title='c:' + document.cookie;</script></head>"
               "</html>",
               "text/html", "session=anonymous; Path=/");
  Open(server.Url("/login.html"), "in");
  ASSERT_TRUE(WaitUntil([&] { return jar_->Size() == 1; }));
  const std::string agent = profile_->httpUserAgent().toStdString();
  Prefetch({server.Url("/member.html")}, {server.Url("/member.html")}, agent);

  int prefetched = 0;
  for (const LoggingServer::Logged& request : server.Log()) {
    if (request.path != "/member.html") continue;
    ++prefetched;
    EXPECT_EQ(request.user_agent, agent);
    EXPECT_EQ(request.cookie, "session=alice");
  }
  EXPECT_EQ(prefetched, 1);
  // Shown from the store, the page still sees the user's login.
  Open(server.Url("/member.html"), "c:session=alice");
  EXPECT_EQ(server.Count("/member.html", ""), 1);
}

}  // namespace
}  // namespace vorlane
