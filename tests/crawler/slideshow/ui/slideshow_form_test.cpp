#include "crawler/slideshow/ui/slideshow_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "crawler/shell/ui/main_window.h"
#include "platform/failure_log.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

class SlideshowFormTest : public CrawlFixture {
 protected:
  QWidget owner_;
  SlideshowFormFactory factory_{&owner_};
  Slideshow slideshow_{*window_, state(), factory_};
};

TEST_F(SlideshowFormTest, TheWindowCannotBeClosedFromItsTitleBar) {
  slideshow_.SetOpen(true);
  QWidget* form = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "Form2") form = w;
  }
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->findChild<QSpinBox*>("SpinEdit1")->minimum(), 1);
  EXPECT_EQ(form->findChild<QSpinBox*>("SpinEdit1")->maximum(), 9999);
  for (const char* name : {"Button1", "Button2", "Button3"}) {
    EXPECT_NE(form->findChild<QPushButton*>(name), nullptr) << name;
  }
  slideshow_.SetOpen(false);
  // Qt's list holds hidden windows too, so the form must be destroyed by the time SetOpen returns;
  // hiding it or deleting it later would fail here.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "Form2");
}

// What the slideshow's page cannot show goes to the program's log, not only to standard
// error: here a feed without a declared code set too large to be shown again in its own.
TEST_F(SlideshowFormTest, WhatItsPageCannotShowIsWrittenToTheProgramsLog) {
  testing_support::TempDir home;
  platform::FailureLog log;
  log.OpenFile(home / "zarn.log");
  test_support::LoopbackServer server;
  std::string titles;
  while (titles.size() < 1'000'000)
    titles += "<title>" + common::Sj("新しい写真の案内") + "</title>";
  server.Serve("/big.xml", "<?xml version=\"1.0\"?><rss><channel>" + titles + "</channel></rss>",
               "application/xml");
  SlideshowFormFactory logging{&owner_, &log};
  const std::unique_ptr<SlideshowWindow> window = logging.Create(slideshow_);
  window->page().Navigate(server.Url("/big.xml"));
  EXPECT_TRUE(test_support::WaitUntil([&] {
    return common::ReadWholeFile(home / "zarn.log").value_or("").find(server.Url("/big.xml")) !=
           std::string::npos;
  }));
}

// The slideshow's window refuses to close until the shutdown; closing the main window still
// ends the program's event loop (a quit would be cancelled by the refusal, leaving the program
// running with the slideshow on screen).
TEST_F(SlideshowFormTest, ClosingTheMainWindowEndsTheEventLoopWhileTheSlideshowIsOpen) {
  slideshow_.SetOpen(true);
  MainWindow main;
  main.EndEventLoopOnClose(*QCoreApplication::instance());
  main.show();
  QTimer::singleShot(0, &main, [&main] { main.close(); });
  // Bounded: a loop the close did not end is ended with another code.
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  give_up.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  slideshow_.SetOpen(false);
}

}  // namespace
}  // namespace zarn
