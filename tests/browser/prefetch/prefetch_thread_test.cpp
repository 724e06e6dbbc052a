/*
 * Runs the fetching of pages and their images against scripted HTTP answers and checks both the
 * requests made and what ends up in the page store. A test scripts its answers, then Prefetch sets
 * an address on a PrefetchThread, fetches the page and, unless text only, the images found in it.
 * This happens on a worker thread while the test waits, so the store and the request records are
 * read only afterwards. The store and script live as long as the fixture, so several fetches in
 * one test build on each other.
 */
#include "browser/prefetch/prefetch_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "browser/prefetch/support/fake_wall_clock.h"
#include "platform/fake/fake_http_client.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
using platform::FakeHttpAnswer;
using platform::FakeHttpScript;

// Steps without a UI thread: a queue of addresses and the byte counts shown. Any thread.
class RecordingSteps : public PrefetchSteps {
 public:
  // An empty string tells the caller that no address is waiting.
  std::string TakeNextUrl() override {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return {};
    std::string url = queue_.front();
    queue_.pop_front();
    return url;
  }
  bool GaugeShowing() override { return false; }
  void ShowWorkCount(std::int64_t bytes) override {
    std::lock_guard lock(mutex_);
    shown_.push_back(bytes);
  }
  std::vector<std::int64_t> Shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  // Steps are called from the worker thread while the test reads the results from its own, so both
  // sides lock. It is mutable because Shown() is const.
  mutable std::mutex mutex_;
  std::deque<std::string> queue_;
  std::vector<std::int64_t> shown_;
};

FakeHttpAnswer Redirect(const std::string& to) {
  FakeHttpAnswer answer;
  answer.redirect_to = to;
  return answer;
}
FakeHttpAnswer Failure(platform::TransferErrorKind kind) {
  FakeHttpAnswer answer;
  answer.failure = kind;
  return answer;
}
FakeHttpAnswer Body(std::string body) {
  FakeHttpAnswer answer;
  answer.body = std::move(body);
  return answer;
}

// Each call of OnWorker makes a fresh PrefetchThread, while the store, the script and the recorded
// steps are shared by the whole test.
class PrefetchThreadTest : public ::testing::Test {
 protected:
  PrefetchThreadTest()
      : store_(std::make_shared<PageStore>(dir_ / "pages", clock_)),
        script_(std::make_shared<FakeHttpScript>()),
        steps_(std::make_shared<RecordingSteps>()) {}

  // Runs `work` with one prefetch thread on a worker thread, as the pool does, and waits for it.
  void OnWorker(bool text_only, const std::function<void(PrefetchThread&)>& work) {
    // Fulfilled at the end of the work, so the test can wait with a limit instead of hanging when
    // a fetch never returns.
    std::promise<void> done;
    PrefetchThreadSettings settings;
    settings.text_only = text_only;
    // A copy, so that the cookies and agent a test put into shared_ are kept while the fixture's
    // own store, client and steps are filled in.
    PrefetchShared shared = shared_;
    shared.store = store_;
    shared.http = std::make_shared<platform::FakeHttpClientFactory>(script_);
    shared.steps = steps_;
    platform::BackgroundTask task("test", [&](const platform::StopToken& stop) {
      PrefetchThread thread(settings, shared, stop);
      work(thread);
      done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // The promise is fulfilled while the PrefetchThread still exists; this wait also gives its
    // destructor time to run.
    task.StopAndWait(std::chrono::steady_clock::now() + std::chrono::seconds(5));
  }
  // Fetches `url` as a thread takes it: the page, then its images unless text only.
  void Prefetch(const std::string& url, bool text_only = false) {
    OnWorker(text_only, [&](PrefetchThread& thread) {
      // The order matters: FetchPage works on the address set here, and FetchImages on the page
      // just fetched.
      thread.SetCurrentUrl(url);
      thread.FetchPage();
      if (!text_only) thread.FetchImages();
    });
  }
  std::string Stored(const std::string& url) const {
    const std::optional<StoreEntry> entry = store_->LookUp(url);
    return entry ? store_->ReadContent(*entry).value_or("<no file>") : "<none>";
  }
  std::size_t FilesInFolder() const {
    std::size_t n = 0;
    for (const auto& item : fs::directory_iterator(dir_ / "pages")) n += item.is_regular_file();
    // Relies on the index file being there: the count is unsigned and would wrap around if the
    // folder held no file.
    return n - 1;  // the index
  }

  // The folder and the clock stand before the store because its constructor uses both.
  testing_support::TempDir dir_;
  testing::FakeWallClock clock_;
  std::shared_ptr<PageStore> store_;
  std::shared_ptr<FakeHttpScript> script_;
  std::shared_ptr<RecordingSteps> steps_;
  PrefetchShared shared_;  // the cookies and agent a test gives the thread
};

TEST_F(PrefetchThreadTest, PagesAreFetchedByTheirTypeOnly) {
  struct Case {
    std::string url;
    bool fetched;
  };
  const std::vector<Case> cases = {
      {"http://h/dir/", true},     {"http://h/a.html", true}, {"http://h/a.htm", true},
      {"http://h/a.shtml", true},  {"http://h/s.cgi", true},  {"http://h/s.php", true},
      {"http://h/s.jsp", true},    {"http://h/s.asp", true},  {"http://h/s.pl", true},
      {"http://h/doc.pdf", false}, {"http://h/i.gif", false}, {"http://h/a.txt", false},
  };
  // The refused addresses are served as well, so a missing entry is due to the choice by type and
  // not to a failed request.
  for (const Case& c : cases) script_->Serve(c.url, "<html>" + c.url + "</html>");
  for (const Case& c : cases) {
    Prefetch(c.url, true);
    EXPECT_EQ(Stored(c.url), c.fetched ? "<html>" + c.url + "</html>" : "<none>") << c.url;
  }
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.fetched) expected.push_back(c.url);
  }
  // The store alone would not show a page that was requested and then thrown away; the request
  // list does.
  EXPECT_EQ(script_->RequestedUrls(), expected);
}

TEST_F(PrefetchThreadTest, RequestsCarryTheBrowsersAgentAndTheUsersCookiesAtEveryAddress) {
  auto jar = std::make_shared<CookieJar>();
  // One cookie for each of the two hosts, so the redirect from h to other shows whether the header
  // is worked out anew.
  jar->Put({.name = "login", .value = "alice", .domain = "h"});
  jar->Put({.name = "id", .value = "7", .domain = "other"});
  shared_.cookies = jar;
  shared_.user_agent = "Mozilla/5.0 (X11; Linux x86_64) QtWebEngine/6";
  script_->Answer("http://h/old.html", Redirect("http://other/a.html"));
  // The 100 spaces lift the page over the size below which its images are left out.
  script_->Serve("http://other/a.html", "<html><meta charset=\"utf-8\"><img src=i.gif>" +
                                            std::string(100, ' ') + "</html>");
  script_->Serve("http://other/i.gif", "GIF", "image/gif");
  Prefetch("http://h/old.html");
  const auto records = script_->Records();
  ASSERT_EQ(records.size(), 3u);
  // In request order: the old address on h, then the page and its image, both on other. The cookie
  // for h must not follow the redirect.
  const std::vector<std::string> cookies = {"login=alice", "id=7", "id=7"};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const platform::HttpRequest& request = records[i].request;
    EXPECT_EQ(request.user_agent, shared_.user_agent) << request.url;
    ASSERT_EQ(request.extra_headers.size(), 1u) << request.url;
    EXPECT_EQ(request.extra_headers[0].name, "Cookie");
    EXPECT_EQ(request.extra_headers[0].value, cookies[i]) << request.url;
    EXPECT_EQ(request.read_timeout, std::chrono::milliseconds(22000));
  }
  EXPECT_EQ(records[0].request.referer, "http://");
  // The page writes its code set in small letters, and the entry holds the name in capitals.
  EXPECT_EQ(store_->LookUp("http://other/a.html")->charset, "UTF-8");
}

// The code set a page is shown in is the one its server names; only a page that names none
// is detected. The bytes are "縺ゅ≠" in Shift_JIS, which read as UTF-8 too.
TEST_F(PrefetchThreadTest, APageIsKeptInTheCodeSetItsServerNames) {
  const std::string body = "<html>\xE3\x81\x82\xE3\x81\x82" + std::string(100, ' ') + "</html>";
  const struct {
    const char* url;
    const char* content_type;
    const char* charset;
  } kCases[] = {
      {"http://h/named.html", "text/html; charset=Shift_JIS", "Shift_JIS"},
      {"http://h/quoted.html", "text/html; Charset=\"shift_jis\"", "Shift_JIS"},
      {"http://h/unnamed.html", "text/html", "UTF-8"},
  };
  // The body is the same each time, so only the header can make the difference. The first two name
  // Shift_JIS, the second with other letter case and in quotes, and both are kept under one
  // spelling; the third names nothing and is detected as UTF-8.
  for (const auto& c : kCases) {
    script_->Serve(c.url, body, c.content_type);
    Prefetch(c.url, true);
    const std::optional<StoreEntry> entry = store_->LookUp(c.url);
    ASSERT_TRUE(entry) << c.url;
    EXPECT_EQ(entry->charset, c.charset) << c.url;
  }
}

TEST_F(PrefetchThreadTest, WithoutTheEnginesAgentARequestCarriesTheOldOneAndNoCookie) {
  script_->Serve("http://h/a.html", "<html>x</html>");
  // Nothing was put into shared_ here, so the thread has neither an agent nor a cookie jar and
  // must fall back on its own defaults.
  Prefetch("http://h/a.html", true);
  const auto records = script_->Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].request.user_agent, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
  EXPECT_TRUE(records[0].request.extra_headers.empty());
}

TEST_F(PrefetchThreadTest, ARedirectedPageIsStoredUnderItsFinalAddress) {
  script_->Answer("http://h/old.html", Redirect("http://h/new.html"));
  script_->Serve("http://h/new.html", "<html>new</html>");
  Prefetch("http://h/old.html", true);
  EXPECT_EQ(Stored("http://h/new.html"), "<html>new</html>");
  // The list's address leads there.
  EXPECT_EQ(store_->LookUp("http://h/old.html")->final_url, "http://h/new.html");
}

TEST_F(PrefetchThreadTest, FailedFetchesLeaveNothingBehind) {
  script_->Answer("http://h/tls.html", Failure(platform::TransferErrorKind::kTls));
  script_->Answer("https://h/bad.html", Failure(platform::TransferErrorKind::kTls));
  script_->Answer("http://h/slow.html", Failure(platform::TransferErrorKind::kTimeout));
  // Redirects to itself, so the fetch ends only if the thread or its client limits the number of
  // steps.
  script_->Answer("http://h/loop.html", Redirect("http://h/loop.html"));
  // One byte over the cap, the smallest body that must be refused.
  script_->Answer("http://h/huge.html", Body(std::string(PrefetchThread::kPageCapBytes + 1, 'x')));
  // A transfer that succeeds with no bytes counts as a failure too.
  script_->Answer("http://h/empty.html", Body(""));
  for (const char* url : {"http://h/tls.html", "https://h/bad.html", "http://h/slow.html",
                          "http://h/loop.html", "http://h/huge.html", "http://h/empty.html"}) {
    Prefetch(url, true);
    EXPECT_EQ(Stored(url), "<none>") << url;
  }
  // Missing entries alone would not reveal a half-written content file, so the folder is counted
  // as well.
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(PrefetchThreadTest, ImagesOfAPageAreFetchedWithThePageAsReferer) {
  const std::string page = "http://h/dir/page.html";
  script_->Serve(page,
                 "<html><body><img src=\"a.gif\"><img src='http://cdn/X.PNG'>"
                 "<img src=\"q.cgi%3Fn=1.jpg\"><img src=\"gone.gif\"><img src=\"moved.gif\">"
                 "<img src=\"out.gif\"><img src=\"back.gif\">" +
                     std::string(100, ' ') + "</body></html>");
  script_->Serve("http://h/dir/a.gif", "GIF-A", "image/gif");
  script_->Serve("http://cdn/X.PNG", "PNG-X", "image/png");
  script_->Serve("http://h/dir/q.cgi?n=1.jpg", "JPG-Q", "image/jpeg");
  // Redirects within the site, out of it, and out and back.
  script_->Answer("http://h/dir/moved.gif", Redirect("http://h/img/real.gif"));
  script_->Serve("http://h/img/real.gif", "GIF-R", "image/gif");
  // Where a redirect leads is known only once it is answered, so the foreign address does appear
  // among the requests; what counts is that its bytes are not kept.
  script_->Answer("http://h/dir/out.gif", Redirect("http://intranet/private.gif"));
  script_->Serve("http://intranet/private.gif", "GIF-P", "image/gif");
  // Ends on the page's own host again, but one step in between was elsewhere, and that is enough
  // to refuse it.
  script_->Answer("http://h/dir/back.gif", Redirect("http://intranet/bounce.gif"));
  script_->Answer("http://intranet/bounce.gif", Redirect("http://h/img/real2.gif"));
  script_->Serve("http://h/img/real2.gif", "GIF-2", "image/gif");
  Prefetch(page);
  // An image of another site is not fetched: it would be served to the page as its own.
  EXPECT_EQ(script_->RequestedUrls(),
            (std::vector<std::string>{page, "http://h/dir/a.gif", "http://h/dir/q.cgi?n=1.jpg",
                                      "http://h/dir/gone.gif", "http://h/dir/moved.gif",
                                      "http://h/img/real.gif", "http://h/dir/out.gif",
                                      "http://intranet/private.gif", "http://h/dir/back.gif",
                                      "http://intranet/bounce.gif", "http://h/img/real2.gif"}));
  for (const auto& record : script_->Records()) {
    // The page itself is left out because it is requested with a different referer. The steps of
    // redirected images are included, and they name the page too rather than the address that
    // redirected them.
    if (record.request.url != page) {
      EXPECT_EQ(record.request.referer, page);
    }
  }
  EXPECT_EQ(Stored("http://h/dir/q.cgi?n=1.jpg"), "JPG-Q");
  EXPECT_EQ(store_->LookUp("http://h/dir/a.gif")->content_type, "image/gif");
  // Ties the image to the page it was fetched for.
  EXPECT_EQ(store_->LookUp("http://h/dir/a.gif")->kept_for, page);
  // A redirected image is kept under the address its bytes came from, and only when every
  // step stayed on the page's site.
  EXPECT_EQ(Stored("http://h/img/real.gif"), "GIF-R");
  // moved.gif is in this list although its target was stored: unlike a redirected page, a
  // redirected image leaves no entry under its first address.
  for (const char* url : {"http://cdn/X.PNG", "http://h/dir/moved.gif", "http://h/dir/out.gif",
                          "http://intranet/private.gif", "http://h/dir/back.gif",
                          "http://h/img/real2.gif", "http://h/dir/gone.gif"}) {
    EXPECT_EQ(Stored(url), "<none>") << url;
  }
  // The page and three images remain; the failed and refused ones left no file.
  EXPECT_EQ(FilesInFolder(), 4u);
  EXPECT_FALSE(steps_->Shown().empty());  // byte counts went to the status bar
}

TEST_F(PrefetchThreadTest, ImagesAreLeftOutForTextOnlyAndSmallPages) {
  script_->Serve("http://h/small.html", "<html><img src=\"a.gif\"></html>");  // under 87 bytes
  // Long enough to have its images fetched, so text only is the one reason left for skipping them.
  const std::string big = "<html><img src=\"b.gif\">" + std::string(100, ' ') + "</html>";
  script_->Serve("http://h/big.html", big);
  // The reverse case: images are allowed here, and only the page's size rules them out.
  Prefetch("http://h/small.html", false);
  Prefetch("http://h/big.html", true);
  EXPECT_EQ(script_->RequestedUrls(),
            (std::vector<std::string>{"http://h/small.html", "http://h/big.html"}));
}

TEST_F(PrefetchThreadTest, EntriesItWroteAreFetchedAgainWhenQueuedAgain) {
  script_->Serve("http://h/a.html", "<html>a</html>");
  Prefetch("http://h/a.html", true);
  Prefetch("http://h/a.html", true);  // expiry = the moment of writing: never fresh
  // Having an entry does not suppress a fetch; two requests show that the second run went to the
  // server again.
  EXPECT_EQ(script_->RequestedUrls().size(), 2u);
  OnWorker(true, [&](PrefetchThread& thread) {
    // The entry expires at the second it was written, say T. With the clock set back to T - 1 the
    // expiry lies in the future and the entry is fresh; at T itself it no longer is. An address
    // without an entry is not fresh at any time.
    clock_.Advance(-1);
    EXPECT_TRUE(thread.IsFreshInCache("http://h/a.html"));
    EXPECT_FALSE(thread.IsFreshInCache("http://h/other.html"));
  });
}

}  // namespace
}  // namespace vorlane
