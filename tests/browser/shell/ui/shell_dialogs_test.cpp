/*
 * Checks two parts of the shell without a main window: the engine settings dialog, whose buttons
 * act on a counting fake engine, and the status panels, which are laid out from the widths in
 * their model.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "browser/core/ui/status_panels.h"
#include "browser/shell/ui/engine_settings_dialog.h"
#include "browser/shell/ui/support/form_fakes.h"

namespace vorlane {
namespace {

TEST(EngineSettingsDialogTest, ButtonsActOnTheEngine) {
  testing_fakes::CountingEngine engine;
  EngineSettingsDialog dialog(engine, nullptr);
  dialog.findChild<QPushButton*>("ClearCache")->click();
  dialog.findChild<QPushButton*>("ClearCookies")->click();
  EXPECT_EQ(engine.cache, 1);
  EXPECT_EQ(engine.cookies, 1);
  auto* system_proxy = dialog.findChild<QRadioButton*>("SystemProxy");
  EXPECT_TRUE(system_proxy->isChecked());
  dialog.findChild<QRadioButton*>("NoProxy")->click();
  EXPECT_FALSE(engine.system_proxy);
  system_proxy->click();
  EXPECT_TRUE(engine.system_proxy);
}

TEST(StatusPanelsTest, PanelFourTakesTheRestAndTheGaugeCoversPanelZero) {
  StatusBarModel model;
  StatusPanels panels(model, nullptr);
  model.SetWidth(5, 100, 700);
  panels.resize(700, 22);
  panels.show();
  EXPECT_EQ(model.Width(5), 0);
  // The other panels take 225 of the 700 pixels, which leaves 475 for panel 4; panel 6, the last,
  // starts at 700 - 35 = 665.
  EXPECT_EQ(model.Width(4), 700 - (40 + 40 + 0 + 110 + 35));
  EXPECT_EQ(panels.PanelRect(6), QRect(665, 0, 35, 22));
  EXPECT_FALSE(panels.Gauge()->isVisible());
  EXPECT_EQ(panels.Gauge()->geometry(), QRect(0, 2, 40, 20));
}

}  // namespace
}  // namespace vorlane
