// The main window over the real engine: harvesting a loopback page with a frame, and the key
// table with the keyboard focus in a list, in the URL box and inside the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWebEngineView>

#include "browser/core/command_ids.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "browser/shell/support/model_fakes.h"
#include "browser/shell/ui/tform1.h"
#include "common/file_io.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using test_support::WaitUntil;

class InputRoutingEngineTest : public ::testing::Test {
 protected:
  InputRoutingEngineTest() {
    server_.Serve("/page.html",
                  "<html><head><title>Links</title></head><body>"
                  "<a href=\"one.html\">First</a> <a href=\"" +
                      server_.Url("/two.html") +
                      "\">Second</a>"
                      "<input id=\"i\" onkeydown=\"if (event.key == 'Enter') "
                      "document.title = 'entered'\">"
                      "<iframe src=\"frame.html\"></iframe></body></html>");
    server_.Serve("/frame.html", "<html><body><a href=\"three.html\">Third</a></body></html>");
    form_ = std::make_unique<TForm1>(model_, frames_, fakes_.engine);
    model_.FormCreate();
    form_->show();
    form_->activateWindow();
    QApplication::processEvents();
  }
  ~InputRoutingEngineTest() override {
    form_->close();
    form_.reset();
  }

  CommandTable& Commands() { return model_.Commands(); }
  UrlLists& Lists() { return model_.Lists(); }
  QWebEngineView* PageView() {
    return static_cast<QtPageFrame&>(model_.Pages().Active()->Frame()).EngineView().widget();
  }
  std::vector<std::string> Urls(const ListModel& list, int column) {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < list.RowCount(); ++i) urls.push_back(list.Cell(i, column));
    return urls;
  }
  void OpenPage() {
    model_.Pages().UrlNav(server_.Url("/page.html"));
    ASSERT_TRUE(WaitUntil([&] { return Commands().Enabled(cmd::kHarvestLinks); }));
  }
  bool HarvestEnded() {
    return !model_.Harvest().Running() && !model_.Harvest().ReadingSource() &&
           Commands().Enabled(cmd::kHarvestLinks);
  }
  // A key pressed where the keyboard focus is, as the window system delivers it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, key, modifiers);
  }
  void FocusPage() {
    PageView()->setFocus();
    ASSERT_TRUE(WaitUntil([&] {
      QWidget* focus = QApplication::focusWidget();
      return focus && (focus == PageView() || PageView()->isAncestorOf(focus));
    }));
  }

  test_support::LoopbackServer server_;
  testing_support::TempDir home_;
  testing_fakes::ModelFakes fakes_;
  platform::QtUiThread ui_{qApp};
  platform::QtClock clock_;
  QtPageFrameFactory frames_{nullptr};
  VorlaneModel model_{
      fakes_.Services(home_.path(), {ui_, clock_, fakes_.engine, frames_, fakes_.http})};
  std::unique_ptr<TForm1> form_;
};

// A drag as the window system delivers it to the widget under the pointer: enter, then drop.
bool DragAndDrop(QWidget* target, const QList<QUrl>& urls) {
  QMimeData mime;
  mime.setUrls(urls);
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

TEST_F(InputRoutingEngineTest, AListFileDroppedOnThePageOpensAndADraggedLinkIsThePages) {
  OpenPage();
  ASSERT_TRUE(common::WriteFileAtomic(home_ / "dropped.csv", "\"http://d/1\",\"dropped\"\r\n"));
  // The engine's own widget under the pointer gets the drag.
  QWidget* page_area = PageView()->focusProxy() ? PageView()->focusProxy() : PageView();
  EXPECT_TRUE(DragAndDrop(
      page_area, {QUrl::fromLocalFile(QString::fromStdString((home_ / "dropped.csv").string()))}));
  ASSERT_EQ(Lists().top.RowCount(), 1u);
  EXPECT_EQ(Lists().top.Cell(0, kTopUrl), "http://d/1");
  // A link dragged out of a page is left to the engine: no list is touched.
  DragAndDrop(page_area, {QUrl(QString::fromStdString(server_.Url("/two.html")))});
  EXPECT_EQ(Lists().top.Cell(0, kTopUrl), "http://d/1");
}

TEST_F(InputRoutingEngineTest, F2InsideThePageHarvestsItAndItsFrameInSourceOrder) {
  OpenPage();
  FocusPage();
  Press(Qt::Key_F2);
  ASSERT_TRUE(WaitUntil([&] { return HarvestEnded() && !Lists().btm.Empty(); }));
  EXPECT_EQ(Urls(Lists().btm, kBtmUrl),
            (std::vector<std::string>{server_.Url("/one.html"), server_.Url("/two.html"),
                                      server_.Url("/three.html")}));
  EXPECT_EQ(Urls(Lists().btm, kBtmFileName),
            (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_TRUE(Commands().Enabled(cmd::kTopFromBtm));
}

// The engine's markup writes an "&" of an attribute as "&amp;"; the harvest reads addresses
// as the page meant them, so a query with "&" is kept, and noscript text still counts.
TEST_F(InputRoutingEngineTest, TheHarvestKeepsLinksWithAnAmpersandInTheirQuery) {
  server_.Serve("/query.html",
                "<html><head><title>Q</title></head><body>"
                "<a href=\"a.cgi?x=1&y=2\">Plain</a> <a href=\"b.cgi?x=1&amp;y=2\">Written</a> "
                "<a href=\"c.cgi?x=1;y=2\">Semicolon</a> Tom &amp; Jerry "
                "<noscript><a href=\"n.html\">Hidden</a></noscript></body></html>");
  model_.Pages().UrlNav(server_.Url("/query.html"));
  ASSERT_TRUE(WaitUntil([&] { return Commands().Enabled(cmd::kHarvestLinks); }));
  model_.Harvest().HarvestActivePage();
  ASSERT_TRUE(WaitUntil([&] { return HarvestEnded() && !Lists().btm.Empty(); }));
  EXPECT_EQ(Urls(Lists().btm, kBtmUrl),
            (std::vector<std::string>{server_.Url("/a.cgi?x=1&y=2"), server_.Url("/b.cgi?x=1&y=2"),
                                      server_.Url("/n.html")}));
  EXPECT_EQ(Urls(Lists().btm, kBtmFileName),
            (std::vector<std::string>{"Plain", "Written", "Hidden"}));
}

TEST_F(InputRoutingEngineTest, TheKeyTableWorksWithTheFocusInsideThePageInAListAndInTheUrlBox) {
  OpenPage();
  FocusPage();
  Press(Qt::Key_F2);
  ASSERT_TRUE(WaitUntil([&] { return HarvestEnded() && Lists().btm.RowCount() == 3; }));

  // Inside the page: the list-menu keys.
  FocusPage();
  Press(Qt::Key_F3);  // all Btm rows replace the Top list
  EXPECT_EQ(Lists().top.RowCount(), 3u);
  Press(Qt::Key_F4);  // and are appended
  EXPECT_EQ(Lists().top.RowCount(), 6u);
  // The visited pages are in the Mid list: its rows replace the Top list.
  ASSERT_FALSE(Lists().mid.Empty());
  Press(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_EQ(Lists().top.RowCount(), Lists().mid.RowCount());
  Press(Qt::Key_F6);  // clear
  EXPECT_TRUE(Lists().top.Empty());
  Press(Qt::Key_F7);  // the link page of an empty Top list: WEB1 is disabled
  Press(Qt::Key_F3);
  ASSERT_EQ(Lists().top.RowCount(), 3u);
  const int pane = form_->PaneWidth();
  Press(Qt::Key_L, Qt::ControlModifier);  // the list-pane cycle, once: the pane is hidden
  EXPECT_TRUE(WaitUntil([&] { return form_->PaneWidth() < pane; })) << form_->PaneWidth();
  Press(Qt::Key_L, Qt::ControlModifier);  // and shown again in full
  EXPECT_TRUE(WaitUntil([&] { return form_->PaneWidth() > pane; })) << form_->PaneWidth();

  // In the URL box the list-menu keys do nothing, the function keys of the hook still work.
  form_->UrlBox()->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return form_->UrlBox()->hasFocus(); }));
  Press(Qt::Key_F6);
  EXPECT_EQ(Lists().top.RowCount(), 3u);
  Press(Qt::Key_F2, Qt::ControlModifier);  // quick save
  EXPECT_TRUE(std::filesystem::exists(home_ / "Listdata" / "L_First.csv"));
  std::filesystem::remove(home_ / "Listdata" / "L_First.csv");

  // In a list: the hook's keys and the list's own menu shortcuts.
  form_->Pane().TopView()->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return form_->Pane().TopView()->hasFocus(); }));
  Press(Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(home_ / "Listdata" / "L_First.csv"));
  Press(Qt::Key_F6);  // the Top list's own "リストをクリア"
  EXPECT_TRUE(Lists().top.Empty());
}

TEST_F(InputRoutingEngineTest, CtrlWInsideThePageClosesTheWindow) {
  OpenPage();
  FocusPage();
  ASSERT_TRUE(form_->isVisible());
  Press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(WaitUntil([&] { return !form_->isVisible(); }));
}

TEST_F(InputRoutingEngineTest, EnterInsideThePageReachesItAsTypedInput) {
  OpenPage();
  FocusPage();
  bool focused = false;
  PageView()->page()->runJavaScript("document.getElementById('i').focus(); true",
                                    [&](const QVariant&) { focused = true; });
  ASSERT_TRUE(WaitUntil([&] { return focused; }));
  ASSERT_TRUE(WaitUntil([&] {
    Press(Qt::Key_Return);
    return model_.Pages().Active()->View().LocationName() == "entered";
  }));
}

}  // namespace
}  // namespace vorlane
