/*
 * Opens the real slideshow form through its factory and looks it up among Qt's top-level widgets
 * by object name, to check that it refuses to close, has its controls and goes away with the
 * slideshow.
 */
#include "crawler/slideshow/ui/slideshow_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "crawler/crawl/support/crawl_fixture.h"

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

}  // namespace
}  // namespace zarn
