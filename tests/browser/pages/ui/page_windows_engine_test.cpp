// Page windows on the real engine, against a loopback server that logs every request.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QWebEngineView>
#include <optional>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "browser/pages/page_fixture.h"
#include "browser/pages/page_status_bar.h"
#include "browser/pages/page_windows.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "browser/pages/ui/support/engine_page_windows.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/mouse.h"
#include "platform/ui/support/separate_windows.h"
#include "platform/ui/support/wait_until.h"

namespace vorlane {
namespace {

using test_support::LoopbackServer;
using test_support::WaitUntil;

class PageWindowsEngineTest : public ::testing::Test {
 protected:
  PageWindowsEngineTest() {
    server_.Serve("/a.html", "<html><head><title>A</title></head><body>a</body></html>");
    server_.Serve("/b.html", "<html><head><title>B</title></head><body>b</body></html>");
  }

  QWebEngineView* Widget() { return p_.Widget(); }
  platform::WebView& View() { return p_.View(); }

  // Opens `path` through UrlNav and waits until the completion poll has run for it.
  void Open(const std::string& path) {
    ASSERT_TRUE(p_.Open(path)) << path << " tabs " << windows_.TabCount() << " at "
                               << (windows_.TabCount() ? View().LocationUrl() : "") << " busy "
                               << (windows_.TabCount() && View().Busy()) << " Action6 "
                               << commands_.Enabled(cmd::kSavePage) << " last "
                               << (windows_.TabCount() ? windows_.Tab(0).LastLocation : "");
  }

  // Moves the pointer onto `at` (from a point beside it, again until the page has laid out)
  // until the status panel shows `text`.
  bool HoverUntilStatus(QWidget* input, QPoint at, const std::string& text) {
    return test_support::HoverUntil(input, at, [&] { return status_.PanelText(4) == text; });
  }

  // One round trip through the page's renderer.
  void RoundTrip() {
    bool done = false;
    View().TakeSnapshot([&](platform::DocumentSnapshot) { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
  }

  testing::EnginePageWindows p_;
  LoopbackServer& server_ = p_.server;
  CommandTable& commands_ = p_.commands;
  PageStatusBar& status_ = p_.status;
  testing::FakeHost& host_ = p_.host;
  PageWindows& windows_ = p_.windows;
};

TEST_F(PageWindowsEngineTest, APageOpenedTwiceIsLoadedOnce) {
  windows_.UrlNav(server_.Url("/a.html"));
  EXPECT_FALSE(commands_.Enabled(cmd::kSavePage));  // the page actions wait for completion
  Open("/a.html");
  EXPECT_TRUE(commands_.Enabled(cmd::kHarvestLinks));
  EXPECT_EQ(host_.url_box.Text(), server_.Url("/a.html"));
  EXPECT_EQ(windows_.TabCaption(0), "A");

  windows_.UrlNav(server_.Url("/a.html"));
  RoundTrip();
  Open("/b.html");
  EXPECT_EQ(server_.Count("/a.html"), 1);
  EXPECT_EQ(server_.Count("/b.html"), 1);
  EXPECT_EQ(windows_.TabCount(), 1);
}

TEST_F(PageWindowsEngineTest, LinksToOtherProgramsSchemesAskOrOpenByTheRule) {
  const char* kBlock = " style='display:block;width:400px;height:100px'";
  server_.Serve("/links.html", std::string("<html><head><title>L</title></head>"
                                           "<body style='margin:0'><a href='zzz-test://run?x=1'") +
                                   kBlock + ">z</a><a href='mailto:me@h.test'" + kBlock +
                                   ">m</a><a href='ftp://127.0.0.1/pub/f.zip'" + kBlock +
                                   ">f</a></body></html>");
  platform::RecordingShell& shell = p_.shell;
  // The user points at a link and clicks it: the engine hands on only what a user clicked.
  const auto click = [&](int row, const std::string& url) {
    QWidget* input = Widget()->focusProxy();
    ASSERT_NE(input, nullptr);
    const QPoint at(50, 50 + 100 * row);
    ASSERT_TRUE(HoverUntilStatus(input, at, url));
    test_support::SendLeftClick(input, at);
  };
  Open("/links.html");
  // Another program's scheme: asked, with the address shown; "no" opens nothing.
  p_.dialogs.answers = {platform::DialogAnswer::kNo};
  click(0, "zzz-test://run?x=1");
  ASSERT_TRUE(WaitUntil([&] { return !p_.dialogs.asked.empty(); }));
  EXPECT_EQ(p_.dialogs.asked[0].kind, platform::MessageKind::kConfirmation);
  EXPECT_NE(p_.dialogs.asked[0].text.find("zzz-test://run?x=1"), std::string::npos);
  RoundTrip();
  EXPECT_TRUE(shell.opened_urls.empty());
  EXPECT_EQ(View().LocationUrl(), server_.Url("/links.html"));

  // Mail and ftp open without a question; "yes" opens the rest.
  Open("/a.html");
  Open("/links.html");
  click(1, "mailto:me@h.test");
  ASSERT_TRUE(WaitUntil([&] { return shell.opened_urls.size() == 1; }));
  click(2, "ftp://127.0.0.1/pub/f.zip");
  ASSERT_TRUE(WaitUntil([&] { return shell.opened_urls.size() == 2; }));
  p_.dialogs.answers = {platform::DialogAnswer::kYes};
  click(0, "zzz-test://run?x=1");
  ASSERT_TRUE(WaitUntil([&] { return shell.opened_urls.size() == 3; }));
  EXPECT_EQ(shell.opened_urls,
            (std::vector<std::string>{"mailto:me@h.test", "ftp://127.0.0.1/pub/f.zip",
                                      "zzz-test://run?x=1"}));
  EXPECT_EQ(p_.dialogs.asked.size(), 2u);
}

TEST_F(PageWindowsEngineTest, BackAndForwardFollowTheHistory) {
  Open("/a.html");
  EXPECT_FALSE(commands_.Enabled(cmd::kPageBack));
  EXPECT_FALSE(commands_.Enabled(cmd::kPageForward));
  Open("/b.html");
  ASSERT_TRUE(WaitUntil([&] { return commands_.Enabled(cmd::kPageBack); }));
  EXPECT_FALSE(commands_.Enabled(cmd::kPageForward));

  windows_.Back();
  EXPECT_TRUE(windows_.BackForwardPending);
  ASSERT_TRUE(WaitUntil([&] {
    return commands_.Enabled(cmd::kPageForward) && !commands_.Enabled(cmd::kPageBack) &&
           View().LocationUrl() == server_.Url("/a.html");
  }));
  windows_.Forward();
  ASSERT_TRUE(WaitUntil([&] {
    return !commands_.Enabled(cmd::kPageForward) && commands_.Enabled(cmd::kPageBack) &&
           View().LocationUrl() == server_.Url("/b.html");
  }));
}

TEST_F(PageWindowsEngineTest, TextModeLoadsNoImagesNoScriptsAndTheModeChangeReloads) {
  test_support::ServeImageAndScriptPage(server_, "/m.html");
  windows_.ModeButtonClick(4);  // "文", before any window
  Open("/m.html");
  RoundTrip();
  EXPECT_EQ(server_.Count("/img.gif"), 0);
  EXPECT_EQ(server_.Count("/ran"), 0);

  windows_.ModeButtonClick(0);  // "普": reloads with images and scripts
  ASSERT_TRUE(WaitUntil([&] {
    return server_.Count("/m.html") == 2 && server_.Count("/img.gif") >= 1 &&
           server_.Count("/ran") == 1;
  }));
  EXPECT_EQ(windows_.Tab(0).BrowseMode, 0);
}

// A pop-up in mode "普" turns into navigating the page window to the link under the pointer;
// in mode "IE" it opens in a window of its own.
class PopUpTest : public PageWindowsEngineTest {
 protected:
  PopUpTest() {
    server_.Serve("/pop.html", "<html><head><title>P</title></head><body>pop</body></html>");
    server_.Serve("/opener.html",
                  "<html><head><title>O</title></head><body style='margin:0'>"
                  "<a href='/pop.html' target='_blank' "
                  "style='display:block;width:400px;height:200px'>open</a></body></html>");
  }
  ~PopUpTest() override { test_support::CloseSeparateBrowserWindows(); }
  // Opens the opener page, points at its link and clicks it.
  void ClickThePopUpLink() {
    Open("/a.html");
    Open("/opener.html");
    QWidget* input = Widget()->focusProxy();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(HoverUntilStatus(input, kAt, server_.Url("/pop.html")));
    test_support::SendLeftClick(input, kAt);
  }
  const QPoint kAt{50, 50};
};

TEST_F(PopUpTest, NormalModeNavigatesThePageWindowToTheLink) {
  ClickThePopUpLink();
  ASSERT_TRUE(WaitUntil([&] { return View().LocationUrl() == server_.Url("/pop.html"); }));
  EXPECT_EQ(windows_.TabCount(), 1);
  EXPECT_EQ(test_support::SeparateBrowserWindows(), 0);
  EXPECT_EQ(server_.Count("/pop.html"), 1);
}

TEST_F(PopUpTest, IeModeLetsThePopUpOpenItsOwnWindow) {
  windows_.ModeButtonClick(1);
  ClickThePopUpLink();
  ASSERT_TRUE(WaitUntil([&] { return server_.Count("/pop.html") == 1; }));
  EXPECT_EQ(test_support::SeparateBrowserWindows(), 1);
  EXPECT_EQ(View().LocationUrl(), server_.Url("/opener.html"));
}

}  // namespace
}  // namespace vorlane
