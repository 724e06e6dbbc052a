// Feeds, text and HTML pages served without any declared code set, shown in the page view on
// the program's own web profile.

#include <gtest/gtest.h>

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "common/codeset.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"
#include "platform/webengine/persistent_profile.h"
#include "platform/webengine/web_engine_view.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using test_support::LoopbackServer;
using test_support::WaitUntil;

const std::string kText = "明日は駅前の本屋で新しい小説を買います。";
// The same text in EUC-JP.
const std::string kEucText =
    "\xCC\xC0\xC6\xFC\xA4\xCF\xB1\xD8\xC1\xB0\xA4\xCE\xCB\xDC\xB2\xB0\xA4\xC7\xBF\xB7\xA4\xB7"
    "\xA4\xA4\xBE\xAE\xC0\xE2\xA4\xF2\xC7\xE3\xA4\xA4\xA4\xDE\xA4\xB9\xA1\xA3";

std::string Feed(const std::string& title) {
  return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>" + title +
         "</title><link>http://127.0.0.1/</link></channel></rss>\n";
}

class Completions : public WebViewObserver {
 public:
  void OnDocumentComplete(const std::string& url, bool top) override {
    if (top) last = url;
    ++count;
  }
  int count = 0;
  std::string last;
};

class PageCodeSetTest : public ::testing::Test {
 protected:
  PageCodeSetTest() : profile_(OpenPersistentProfile(home_ / "WebProfile")) {
    host_ = std::make_unique<QWidget>();
    host_->resize(800, 600);
    view_ = std::make_unique<WebEngineView>(host_.get(), profile_.get());
    view_->widget()->resize(800, 600);
    host_->show();
    view_->SetObserver(&completions_);
  }
  ~PageCodeSetTest() override {
    view_.reset();
    host_.reset();
  }

  // What the page shows as the feed's title, as the engine reads it back: the XML viewer and
  // the plain-text view show the markup as text, an HTML page takes it for its title.
  std::string ShownTitle() {
    return PageValue(
        "(function () { var m = (document.body ? document.body.innerText : '')"
        ".match(/<title>([^<]*)<\\/title>/); return m ? m[1] : document.title; })()");
  }
  std::string CharacterSet() { return PageValue("document.characterSet"); }
  // What `script` gives in the page, as text; "(no answer)" when none came.
  std::string PageValue(const QString& script) {
    std::optional<QString> shown;
    view_->widget()->page()->runJavaScript(script,
                                           [&](const QVariant& v) { shown = v.toString(); });
    if (!WaitUntil([&] { return shown.has_value(); })) return "(no answer)";
    return shown->toStdString();
  }
  // Runs `step` and waits until the page has completed and shows the feed's title.
  bool ShowsTitleAfter(const std::function<void()>& step) {
    const int before = completions_.count;
    step();
    return WaitUntil(
        [&] { return completions_.count > before && !view_->Busy() && ShownTitle() == kText; });
  }

  testing_support::TempDir home_;
  std::unique_ptr<QWebEngineProfile> profile_;
  LoopbackServer server_;
  Completions completions_;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<WebEngineView> view_;
};

TEST_F(PageCodeSetTest, PagesShowTheirJapaneseInTheCodeSetTheyWereWrittenIn) {
  const struct {
    const char* code_set;
    std::string bytes;
  } kCodeSets[] = {
      {"UTF-8", Feed(kText)},
      {"Shift_JIS", common::Utf8ToCp932(Feed(kText))},
      {"EUC-JP", Feed(kEucText)},
  };
  for (const auto& c : kCodeSets) {
    for (const std::string type : {"application/xml", "text/xml", "application/rss+xml",
                                   "application/atom+xml", "text/plain", "text/html"}) {
      const std::string path = "/" + std::string(c.code_set) + "/" + type;
      server_.Serve(path, c.bytes, type);
      const std::string url = server_.Url(path);
      EXPECT_TRUE(ShowsTitleAfter([&] { view_->Navigate(url); })) << path << ": " << ShownTitle();
      EXPECT_EQ(CharacterSet(), c.code_set) << path;
      // The page keeps its own address, as the list and the links read it.
      EXPECT_EQ(view_->LocationUrl(), url) << path;
      EXPECT_EQ(completions_.last, url) << path;
    }
  }
}

// The engine's history holds the misread load before the one that shows the feed: Back
// leaves the feed for the page before it, and Forward comes back to the feed as shown, asking
// the server for nothing.
TEST_F(PageCodeSetTest, BackAndForwardPassOverTheMisreadLoad) {
  server_.Serve("/before.html", "<html><body>before</body></html>");
  server_.Serve("/feed.xml", common::Utf8ToCp932(Feed(kText)), "application/xml");
  const int before = completions_.count;
  view_->Navigate(server_.Url("/before.html"));
  ASSERT_TRUE(WaitUntil([&] { return completions_.count > before && !view_->Busy(); }));
  ASSERT_TRUE(ShowsTitleAfter([&] { view_->Navigate(server_.Url("/feed.xml")); }));
  EXPECT_TRUE(view_->CanGoBack());
  const int fetched = server_.Count("/feed.xml");

  const int at_feed = completions_.count;
  view_->GoBack();
  ASSERT_TRUE(WaitUntil([&] { return completions_.count > at_feed && !view_->Busy(); }));
  EXPECT_EQ(view_->LocationUrl(), server_.Url("/before.html"));
  EXPECT_FALSE(view_->CanGoBack());
  EXPECT_TRUE(view_->CanGoForward());

  EXPECT_TRUE(ShowsTitleAfter([&] { view_->GoForward(); }));
  EXPECT_EQ(view_->LocationUrl(), server_.Url("/feed.xml"));
  EXPECT_FALSE(view_->CanGoForward());
  EXPECT_EQ(server_.Count("/feed.xml"), fetched);

  // The page's own step back passes over it too.
  const int again = completions_.count;
  view_->widget()->page()->runJavaScript("history.back()");
  ASSERT_TRUE(WaitUntil([&] { return completions_.count > again && !view_->Busy(); }));
  EXPECT_EQ(view_->LocationUrl(), server_.Url("/before.html"));
}

// A server that names a code set is taken at its word, even when it is wrong.
TEST_F(PageCodeSetTest, AFeedWhoseServerNamesACodeSetIsLeftAsTheEngineShowsIt) {
  server_.Serve("/feed.xml", common::Utf8ToCp932(Feed(kText)), "application/xml; charset=UTF-8");
  const int before = completions_.count;
  view_->Navigate(server_.Url("/feed.xml"));
  // The page is read again once, to see whether it declares a code set.
  ASSERT_TRUE(
      WaitUntil([&] { return completions_.count > before && server_.Count("/feed.xml") == 2; }));
  EXPECT_EQ(CharacterSet(), "UTF-8");
  EXPECT_NE(ShownTitle(), kText);
  EXPECT_EQ(completions_.count, before + 1);
}

// A form's answer is never asked for again with a GET, which would not give it: it stays as the
// engine read it.
TEST_F(PageCodeSetTest, AFormsAnswerIsNotFetchedAgain) {
  server_.Serve("/form.html",
                "<html><body><form method='post' action='/answer.html'>"
                "<input name='q' value='1'></form>"
                "<script>document.forms[0].submit();</script></body></html>");
  // Markup the engine takes for GBK.
  server_.Serve("/answer.html", Feed(kEucText));
  view_->Navigate(server_.Url("/form.html"));
  ASSERT_TRUE(WaitUntil(
      [&] { return completions_.last == server_.Url("/answer.html") && !view_->Busy(); }));
  // One round trip later, nothing more was asked for.
  EXPECT_EQ(CharacterSet(), "GBK");
  EXPECT_EQ(server_.Count("/answer.html"), 1);
}

}  // namespace
}  // namespace platform
