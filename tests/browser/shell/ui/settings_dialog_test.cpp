/*
 * Opens the settings and site dialogs through their commands on the running main window, edits
 * their widgets by object name and checks what reaches the model, the list pane and the files.
 * Both dialogs are modal, so the work on them is queued on a zero timer before the command is
 * triggered and runs inside the dialog's own event loop. A queued step has to close its dialog, or
 * the trigger would not return. Some settings take effect on OK, while the ini files are read only
 * after the window has quit.
 */
#include "browser/shell/ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/shell/ui/support/form_fakes.h"
#include "browser/shell/ui/tform1.h"
#include "browser/sites/ui/site_settings_dialog.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

// `dir_` and `fakes_` are declared before `window_`, so they are destroyed after it; the window
// refers to both until its end.
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<testing_fakes::FormUnderTest>(fakes_, dir_.path());
    window_->Start();
  }

  // Opens VorLane設定 through its command and lets `act` work on the shown dialog, which it
  // ends with OK or Cancel.
  void OpenSettings(const std::function<void(SettingsDialog&)>& act) {
    // An assertion inside the timer's lambda leaves only the lambda. `acted` stays false when no
    // settings dialog came up, and the check after the trigger then fails the test.
    bool acted = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      acted = true;
      act(*dialog);
    });
    window_->form->Binder().Action(cmd::kSettings)->trigger();
    EXPECT_TRUE(acted);
  }
  // `name` must be the object name of a button in the dialog, as the result of the search is used
  // directly.
  static void Press(SettingsDialog& dialog, const char* name) {
    dialog.findChild<QPushButton*>(name)->click();
  }
  // Without VORLANE_SHOT_DIR nothing is drawn or written. The folder must already exist, since
  // saving a pixmap does not create it.
  static void Shot(QWidget& widget, const char* name) {
    if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
      widget.grab().save(QString("%1/%2.png").arg(folder, name));
    }
  }

  testing_support::TempDir dir_;
  testing_fakes::ModelFakes fakes_;
  std::unique_ptr<testing_fakes::FormUnderTest> window_;
};

TEST_F(SettingsDialogTest, OkAppliesFiltersAndFontAtOnceAndWritesTheLinkList) {
  OpenSettings([](SettingsDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("VorLane設定"));
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);  // the first tab at the first opening
    QStringList captions;
    for (int i = 0; i < dialog.Tabs()->count(); ++i) captions << dialog.Tabs()->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{QString::fromUtf8("上リスト回避"), QString::fromUtf8("中リスト回避"),
                           QString::fromUtf8("下リスト回避"), "Moonlist", "RSS",
                           QString::fromUtf8("先読み設定等")}));
    // List0 is the Top list here: the word typed on its tab blocks titles for kTop and leaves kMid
    // alone.
    dialog.findChild<QCheckBox*>("List0WordsOn")->setChecked(true);
    dialog.findChild<QPlainTextEdit*>("List0Words")->setPlainText(QString::fromUtf8("広告\n"));
    dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText("\"http://s.example/\",\"S\"");
    Shot(dialog, "settings_dialog_lists");
    dialog.findChild<QSpinBox*>("SpinEdit2")->setValue(20);
    dialog.findChild<QSpinBox*>("SpinEdit1")->setValue(15);
    // Tab 5 is the last of the six. It is left open on OK so that the second opening can show that
    // the choice was remembered.
    dialog.Tabs()->setCurrentIndex(5);
    Shot(dialog, "settings_dialog_options");
    Press(dialog, "OKBtn");
  });
  const ListFilter& filter = window_->model.Lists().filter;
  // The title contains the blocked word 広告 as a part, and that is enough for the Top list to
  // refuse it. The same title passes for the Mid list, whose words were not set.
  EXPECT_FALSE(filter.Admits(FilteredList::kTop, "http://a.example/", common::Sj("安い広告")));
  EXPECT_TRUE(filter.Admits(FilteredList::kMid, "http://a.example/", common::Sj("安い広告")));
  EXPECT_EQ(window_->form->Pane().ListFontSize(), 20);
  // The text was typed without a line end, and the file gets one: each row is stored with CR LF.
  EXPECT_EQ(testing_support::ReadFile(dir_.path() / "Vn_sh.csv"),
            "\"http://s.example/\",\"S\"\r\n");
  // The thread count is stored for the next start; nothing started now.
  EXPECT_EQ(window_->model.CurrentSettings().prefetch.extra_threads, 15);

  // Cancel changes nothing, and the tab chosen last is shown again.
  OpenSettings([](SettingsDialog& dialog) {
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 5);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("List0WordsOn")->isChecked());
    // Edits both a file-backed text and a value that OK would apply at once, so Cancel is shown to
    // drop either kind.
    dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText("changed");
    dialog.findChild<QSpinBox*>("SpinEdit2")->setValue(30);
    Press(dialog, "CancelBtn");
  });
  EXPECT_EQ(testing_support::ReadFile(dir_.path() / "Vn_sh.csv"),
            "\"http://s.example/\",\"S\"\r\n");
  EXPECT_EQ(window_->form->Pane().ListFontSize(), 20);

  // The values reach the files at the end.
  window_->Quit();
  // The fallbacks 0 and false differ from the values expected, so a missing key fails the check
  // instead of passing unseen.
  const common::IniFile set1(dir_.path() / "Vn_set1.ini");
  EXPECT_EQ(set1.ReadInteger("Setup", "Listfont", 0), 20);
  EXPECT_EQ(set1.ReadInteger("Setup", "Saki_th", 0), 15);
  const common::IniFile set2(dir_.path() / "Vn_set2.ini");
  EXPECT_TRUE(set2.ReadBool("Setup", "L3_ig_word_bo", false));
}

TEST_F(SettingsDialogTest, ASiteMadeInTheSiteEditorIsOfferedInTheSearchBox) {
  // `step` is captured by value, because `act` returns before the timer fires and the function
  // passed to it is gone by then.
  const auto act = [](const std::function<void(SiteSettingsDialog&)>& step) {
    QTimer::singleShot(0, [step] {
      auto* dialog = qobject_cast<SiteSettingsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      step(*dialog);
      dialog->findChild<QPushButton*>("CancelBtn")->click();  // 終了
    });
  };
  // The order matters: Button1 makes the site from the name and address, and only then can it be
  // picked as the first entry of SrcList and moved to the offered ones.
  act([](SiteSettingsDialog& dialog) {
    dialog.findChild<QLineEdit*>("Edit1")->setText("loop");
    dialog.findChild<QLineEdit*>("Edit5")->setText("http://127.0.0.1/find?q=");
    dialog.findChild<QPushButton*>("Button1")->click();
    dialog.findChild<QListWidget*>("SrcList")->item(0)->setSelected(true);
    dialog.findChild<QPushButton*>("IncludeBtn")->click();
  });
  window_->form->Binder().Action(cmd::kSiteSettings)->trigger();
  EXPECT_EQ(window_->model.Sites().Names(), std::vector<std::string>{"loop"});
  EXPECT_EQ(window_->model.Sites().Index(), 0);
  // The selector belongs to the main window, so the same pointer serves for both rounds and shows
  // that the box is refilled in place.
  auto* selector = window_->form->findChild<QComboBox*>("ComboBox2");
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->count(), 1);
  EXPECT_EQ(selector->currentText(), "loop");

  // Closing with nothing offered empties the selector.
  act([](SiteSettingsDialog& dialog) { dialog.findChild<QPushButton*>("ExAllBtn")->click(); });
  window_->form->Binder().Action(cmd::kSiteSettings)->trigger();
  EXPECT_TRUE(window_->model.Sites().Names().empty());
  EXPECT_EQ(selector->count(), 0);
}

}  // namespace
}  // namespace vorlane
