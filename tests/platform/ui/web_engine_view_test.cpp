/*
 * Runs a real web view against pages from a loopback server and checks the events it reports, what
 * can be read from or written into a page, and which requests reach the server. Loading and page
 * reads finish asynchronously, so the tests start an action and then wait on recorded events,
 * callback results or request counts. A request count also proves a negative: a script, image or
 * popup that must stay off leaves its address at zero. Most tests share a fixture with one server,
 * one event recorder and one view; the log test builds its own view because it must pass in a log.
 */
#include "platform/webengine/web_engine_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/sj.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/mouse.h"
#include "platform/ui/support/separate_windows.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using test_support::LoopbackServer;
using test_support::WaitUntil;

// Records the events in the order they arrive; may cancel new windows.
class Recorder : public WebViewObserver {
 public:
  void OnBeforeNavigate(const std::string& url, bool top) override {
    // Frame events are left out, so the list describes the main document alone and can be compared
    // exactly.
    if (top) events.push_back("before:" + url);
  }
  void OnNavigateComplete(const std::string& url, bool top) override {
    if (top) events.push_back("navigated:" + url);
  }
  // Any command other than kBack is stored as the forward state.
  void OnCommandStateChange(BrowserCommand c, bool enabled) override {
    (c == BrowserCommand::kBack ? back : forward) = enabled;
  }
  void OnStatusTextChange(const std::string& text) override { status = text; }
  void OnDownloadBegin() override { events.push_back("begin"); }
  void OnDownloadComplete() override { events.push_back("downloaded"); }
  void OnTitleChange(const std::string& t) override { title = t; }
  void OnDocumentComplete(const std::string& url, bool top) override {
    if (top) events.push_back("complete:" + url);
    // Counted for frames as well, unlike the event list, so a rise does not by itself prove that
    // the main document is done.
    ++completions;
  }
  void OnNewWindow(const std::string& url, bool& cancel) override {
    new_windows.push_back(url);
    // The answer goes back through the reference; with the default of true every new window is
    // refused until a test clears the flag.
    cancel = cancel_new_windows;
  }
  void OnSecureLockChange(SecureLockState s) override { lock = s; }

  std::vector<std::string> events;
  std::string title;
  std::string status;
  int completions = 0;
  bool back = false;
  bool forward = false;
  bool cancel_new_windows = true;
  std::vector<std::string> new_windows;
  // Stays empty until the view first reports a lock state, which keeps "not reported" apart from a
  // reported kNone.
  std::optional<SecureLockState> lock;
};

class WebEngineViewTest : public ::testing::Test {
 protected:
  WebEngineViewTest() {
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 600);
    view_ = std::make_unique<WebEngineView>(host_.get());
    view_->widget()->resize(800, 600);
    host_->show();
    view_->SetObserver(&recorder_);
  }
  // The view goes first, while its host and the recorder it reports to still exist; members are
  // destroyed only after this body. The last call clears browser windows a test let open, so that
  // they do not reach into the next test.
  ~WebEngineViewTest() override {
    view_.reset();
    host_.reset();
    test_support::CloseSeparateBrowserWindows();
  }

  // Reads the counter before navigating, so a completion that arrives at once is not missed. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  void Load(const std::string& url) {
    const int before = recorder_.completions;
    view_->Navigate(url);
    ASSERT_TRUE(WaitUntil([&] { return recorder_.completions > before; }));
  }

  // Turns the callback into a return value by waiting for it. ASSERT cannot be used in a function
  // that returns a value, so a timeout is recorded as a failure and an empty snapshot is returned.
  DocumentSnapshot Snapshot() {
    std::optional<DocumentSnapshot> got;
    view_->TakeSnapshot([&](DocumentSnapshot s) { got = std::move(s); });
    EXPECT_TRUE(WaitUntil([&] { return got.has_value(); }));
    return got.value_or(DocumentSnapshot{});
  }

  LoopbackServer server_;
  Recorder recorder_;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<WebEngineView> view_;
};

TEST_F(WebEngineViewTest, LoadReportsEventsInOrderAndState) {
  server_.Serve("/a.html", "<html><head><title>Page A</title></head><body>a</body></html>");
  const std::string url = server_.Url("/a.html");
  Load(url);
  const std::vector<std::string> expected = {"before:" + url, "begin", "navigated:" + url,
                                             "downloaded", "complete:" + url};
  // The comparison is exact: a repeated, missing or swapped event fails it. Title, status and
  // command changes are kept in other fields and do not disturb the order.
  EXPECT_EQ(recorder_.events, expected);
  EXPECT_EQ(view_->LocationUrl(), url);
  EXPECT_EQ(view_->LocationName(), "Page A");
  EXPECT_EQ(recorder_.title, "Page A");
  EXPECT_FALSE(view_->Busy());
  EXPECT_EQ(view_->GetReadyState(), ReadyState::kComplete);
  EXPECT_EQ(recorder_.lock.value_or(SecureLockState::kNone), SecureLockState::kNone);
}

// A page window may close from any handler of its view's events, destroying the view in the
// middle of reporting a load: the view must then report nothing more and touch nothing of
// itself.
TEST_F(WebEngineViewTest, AViewDestroyedByAHandlerReportsNothingMore) {
  server_.Serve("/a.html", "<html><head><title>A</title></head><body>a</body></html>");
  const std::string url = server_.Url("/a.html");
  for (const std::string& closing_at :
       std::vector<std::string>{"begin", "navigated:" + url, "downloaded"}) {
    // Owns the very view it observes and drops it inside the handler, after the base class has
    // recorded the event, so the view's own reporting code is still on the stack when it is
    // destroyed.
    class Closer : public Recorder {
     public:
      std::string at;
      std::unique_ptr<WebEngineView> view;
      void Check() {
        if (!events.empty() && events.back() == at) view.reset();
      }
      void OnNavigateComplete(const std::string& u, bool top) override {
        Recorder::OnNavigateComplete(u, top);
        Check();
      }
      void OnDownloadBegin() override {
        Recorder::OnDownloadBegin();
        Check();
      }
      void OnDownloadComplete() override {
        Recorder::OnDownloadComplete();
        Check();
      }
    } closer;
    closer.at = closing_at;
    closer.view = std::make_unique<WebEngineView>(host_.get());
    closer.view->SetObserver(&closer);
    closer.view->Navigate(url);
    // Waits for the view to be gone, not for a completion, since no completion may come.
    ASSERT_TRUE(WaitUntil([&] { return !closer.view; })) << closing_at;
    EXPECT_EQ(closer.events.back(), closing_at);
    // With the event order of the first test this is 2 for "begin", 3 for "navigated" and 4 for
    // "downloaded". Running the pending events once gives a late report the chance to show up as a
    // higher count.
    const std::size_t heard = closer.events.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(closer.events.size(), heard) << closing_at;
    EXPECT_EQ(closer.completions, 0) << closing_at;
  }
}

TEST_F(WebEngineViewTest, BackAndForwardFollowHistory) {
  server_.Serve("/1.html", "<title>1</title>one");
  server_.Serve("/2.html", "<title>2</title>two");
  Load(server_.Url("/1.html"));
  EXPECT_FALSE(recorder_.back);
  Load(server_.Url("/2.html"));
  EXPECT_TRUE(WaitUntil([&] { return recorder_.back; }));
  EXPECT_FALSE(recorder_.forward);
  const int before = recorder_.completions;
  view_->GoBack();
  // Both conditions are needed because the command state may change apart from the completion of
  // the load.
  ASSERT_TRUE(WaitUntil([&] { return recorder_.completions > before && recorder_.forward; }));
  EXPECT_FALSE(recorder_.back);
  EXPECT_EQ(view_->LocationUrl(), server_.Url("/1.html"));
}

TEST_F(WebEngineViewTest, SnapshotReadsAnchorsImagesFramesAndText) {
  server_.Serve("/f.html", "<html><body><a href='/in-frame.html'>inner</a></body></html>");
  server_.Serve("/img.gif", test_support::TinyGif(), "image/gif");
  server_.Serve("/s.html",
                "<!DOCTYPE html><html><head><meta charset='utf-8'><title>S</title></head>"
                "<body style='height:5000px'><a href='/x.html'>日本語</a><a name='no-href'>n</a>"
                "<a href='y.html'>Y</a><img src='/img.gif'>"
                "<iframe src='/f.html'></iframe></body></html>");
  Load(server_.Url("/s.html"));
  view_->ScrollTo(0, 300);
  DocumentSnapshot s;
  // The scroll and the frame's load settle independently, so a new snapshot is taken on each round
  // and the last one is kept for the checks below. The size and readable tests come before
  // document[0] is indexed.
  ASSERT_TRUE(WaitUntil([&] {
    s = Snapshot();
    return s.scroll_top == 300 && s.frames.size() == 1 && s.frames[0].readable &&
           !s.frames[0].document[0].anchors.empty();
  }));
  EXPECT_TRUE(WaitUntil([&] { return view_->ScrollTop() == 300 && view_->HasBody(); }));
  ASSERT_TRUE(s.has_document);
  EXPECT_TRUE(s.has_body);
  // Only the page's own links count here; the link inside the iframe is found under frames[0].
  ASSERT_EQ(s.anchors.size(), 3u);
  EXPECT_EQ(s.anchors[0].href, server_.Url("/x.html"));
  EXPECT_EQ(s.anchors[0].text, common::Sj("日本語"));
  // A link without href keeps its place with an empty address, so the indexes follow the order in
  // the page.
  EXPECT_EQ(s.anchors[1].href, "");
  EXPECT_EQ(s.anchors[2].href, server_.Url("/y.html"));
  ASSERT_EQ(s.images.size(), 1u);
  EXPECT_EQ(s.images[0], server_.Url("/img.gif"));
  EXPECT_EQ(s.frames[0].document[0].anchors[0].href, server_.Url("/in-frame.html"));
  // The doctype puts the page in standards mode; without it a browser reports BackCompat.
  EXPECT_EQ(s.compat_mode, "CSS1Compat");
  EXPECT_FALSE(s.last_modified.empty());
  EXPECT_NE(s.body_html.find("iframe"), std::string::npos);
}

// The text-only flags: no images, no scripts; the snapshot still works without page scripts.
TEST_F(WebEngineViewTest, FlagsSwitchImagesAndScripts) {
  test_support::ServeImageAndScriptPage(server_, "/m.html");
  // Images are switched on by a flag and scripts are switched off by one, so leaving out
  // kDlctlDlImages is what stops the images here.
  view_->SetDownloadControlFlags(kDlctlNoScripts | kDlctlNoJava | kDlctlNoRunActiveXCtls |
                                 kDlctlNoDlActiveXCtls | kDlctlSilent);
  Load(server_.Url("/m.html"));
  EXPECT_EQ(Snapshot().anchors.size(), 1u);
  EXPECT_EQ(server_.Count("/img.gif"), 0);
  EXPECT_EQ(server_.Count("/ran"), 0);

  view_->SetDownloadControlFlags(kDlctlDlImages | kDlctlVideos | kDlctlBgSounds | kDlctlSilent);
  const int before = recorder_.completions;
  // The reload fetches the page again under the new flags. As /ran was at 0 before, a count of
  // exactly 1 belongs to this load.
  view_->Refresh();
  ASSERT_TRUE(WaitUntil([&] { return recorder_.completions > before; }));
  EXPECT_TRUE(WaitUntil([&] {
    return server_.Count("/img.gif") >= 1 && server_.Count("/ran") == 1;
  })) << server_.Count("/img.gif")
      << " " << server_.Count("/ran");
}

TEST_F(WebEngineViewTest, BodyMarkupIsReadAndWrittenWholeWithScriptsOff) {
  // Characters outside CP932 and markup a script literal could break on come back unchanged.
  const std::string body = "<p id=\"a\">猫 \xF0\x9F\x90\x88 \xC2\xA9 \\ '\"\n\xE2\x80\xA8 x</p>";
  server_.Serve("/b.html", "<html><body><p>old</p></body></html>");
  view_->SetDownloadControlFlags(kDlctlDlImages | kDlctlNoScripts | kDlctlSilent);
  Load(server_.Url("/b.html"));
  view_->WriteBodyHtml(body);
  std::optional<std::string> read;
  // Asked for without waiting on the write, so this also checks that a read issued after a write
  // sees its result.
  view_->ReadBodyHtml([&](std::string html) { read = std::move(html); });
  ASSERT_TRUE(WaitUntil([&] { return read.has_value(); }));
  EXPECT_EQ(*read, body);
}

TEST_F(WebEngineViewTest, ScriptAddressesAreNotOpenedButLocalPathsAre) {
  server_.Serve("/a.html", "<title>A</title>a");
  server_.Serve("/js", "j", "text/plain");
  Load(server_.Url("/a.html"));
  // The relative address would resolve against page A, so a script that ran would show as a
  // request for /js. Load is not used, as it would wait for a completion.
  view_->Navigate("javascript:fetch('/js')");
  view_->Navigate("JavaScript:fetch('/js')");
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "local.html";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is loaded.
  std::ofstream(file) << "<html><head><title>Local</title></head><body>l</body></html>";
  Load(file.string());
  EXPECT_EQ(view_->LocationUrl(), "file://" + file.string());
  EXPECT_EQ(view_->LocationName(), "Local");
  EXPECT_EQ(server_.Count("/js"), 0);
}

// DLCTL_SILENT: the page's own dialogs do not show; a confirmation answers no.
TEST_F(WebEngineViewTest, SilentFlagSuppressesThePagesDialogs) {
  server_.Serve("/yes", "y", "text/plain");
  server_.Serve("/no", "n", "text/plain");
  server_.Serve("/d.html",
                "<html><body><script>alert('a'); fetch(confirm('q') ? '/yes' : '/no');"
                "</script></body></html>");
  view_->SetDownloadControlFlags(kDlctlDlImages | kDlctlSilent);
  Load(server_.Url("/d.html"));
  // The fetch comes after the alert in the script, so this request shows both that the alert
  // returned and that the confirmation gave false.
  EXPECT_TRUE(WaitUntil([&] { return server_.Count("/no") == 1; }));
  EXPECT_EQ(server_.Count("/yes"), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WebEngineViewTest, NewWindowCancelledOrOpenedSeparately) {
  server_.Serve("/pop.html", "<title>pop</title>popup");
  // The page shows in its title where it last saw the pointer.
  server_.Serve("/opener.html",
                "<html><head><script>onmousemove = function (e) {"
                " document.title = e.clientX + ',' + e.clientY; };</script></head>"
                "<body style='margin:0'><a id='l' href='/pop.html' target='_blank' "
                "style='display:block;width:400px;height:200px'>open</a></body></html>");
  Load(server_.Url("/opener.html"));
  // Mouse events go to the focus proxy, the inner widget that takes the page's input, not to the
  // outer view.
  QWidget* input = view_->widget()->focusProxy();
  ASSERT_NE(input, nullptr);
  // The link covers 400 x 200 pixels from the corner, so (50, 50) is on it and (600, 400) is not.
  // Seeing its address in the status first shows that the page is laid out and reacts before the
  // click.
  EXPECT_TRUE(test_support::HoverUntil(
      input, QPoint(50, 50), [&] { return recorder_.status == server_.Url("/pop.html"); }));

  test_support::SendLeftClick(input, QPoint(50, 50));
  ASSERT_TRUE(WaitUntil([&] { return recorder_.new_windows.size() == 1; }));
  EXPECT_EQ(recorder_.new_windows[0], server_.Url("/pop.html"));
  EXPECT_EQ(server_.Count("/pop.html"), 0);
  // The page still follows the pointer after a refused window. The status text alone does not
  // show that the page saw the pointer leave: refusing the window may empty it before, and a
  // page that never saw the pointer leave the link reports no new link when it comes back.
  EXPECT_TRUE(test_support::HoverUntil(input, QPoint(600, 400), [&] {
    return recorder_.status.empty() &&
           (recorder_.title == "600,400" || recorder_.title == "601,401");
  }));
  EXPECT_TRUE(test_support::HoverUntil(
      input, QPoint(60, 60), [&] { return recorder_.status == server_.Url("/pop.html"); }));

  recorder_.cancel_new_windows = false;
  test_support::SendLeftClick(input, QPoint(50, 50));
  EXPECT_TRUE(WaitUntil([&] { return server_.Count("/pop.html") == 1; }));
  // The popup was fetched, yet this view stayed on its page: the window opened separately.
  EXPECT_EQ(view_->LocationUrl(), server_.Url("/opener.html"));
}

// What the view cannot show is kept in the program's log, not only on standard error: here a
// feed without a declared code set too large to be shown again in its own.
TEST(WebEngineViewLogTest, APageTooLargeToShowAgainInItsCodeSetIsLogged) {
  testing_support::TempDir home;
  FailureLog log;
  log.OpenFile(home / "vorlane.log");
  LoopbackServer server;
  std::string titles;
  // At two bytes a character in Shift_JIS each title takes 7 + 16 + 8 = 31 bytes, so the loop ends
  // after 32,259 titles with 1,000,029 bytes.
  while (titles.size() < 1'000'000)
    titles += "<title>" + common::Sj("新しい小説の案内") + "</title>";
  server.Serve("/big.xml", "<?xml version=\"1.0\"?><rss><channel>" + titles + "</channel></rss>",
               "application/xml");
  // Declared after the log and the server, so the view is destroyed before the log it points to.
  QWidget host;
  WebEngineView view(&host, nullptr, &log);
  view.Navigate(server.Url("/big.xml"));
  EXPECT_TRUE(WaitUntil([&] {
    // A log that cannot be read yet counts as empty, and the wait goes on.
    return common::ReadWholeFile(home / "vorlane.log")
               .value_or("")
               .find("too large to show again in Shift_JIS: " + server.Url("/big.xml")) !=
           std::string::npos;
  }));
}

}  // namespace
}  // namespace platform
