/*
 * Drives the site settings dialog through its named child widgets and checks both what the lists
 * show and what lands on disk. One long scenario runs in order: an empty name is refused, a site
 * is saved twice, its file is read back, the dialog reloads it, and it moves to the offered list.
 * Later steps rely on the file and the list entry left by earlier ones, so the blocks can't be
 * reordered.
 */
#include "browser/sites/ui/site_settings_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>

#include "browser/sites/site_file.h"
#include "common/sj.h"
#include "platform/core/libxml2_xml.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

class SiteSettingsDialogTest : public ::testing::Test {
 protected:
  template <typename T>
  T* Child(const char* name) {
    // Looks a widget up by object name and type; findChild gives null when either doesn't match,
    // and callers use the result unchecked, so renaming a widget breaks the test here.
    return dialog_.findChild<T*>(name);
  }
  QStringList Entries(const char* list) {
    QStringList out;
    auto* widget = Child<QListWidget>(list);
    for (int i = 0; i < widget->count(); ++i) out << widget->item(i)->text();
    return out;
  }

  testing_support::TempDir dir_;
  platform::Libxml2Xml xml_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingShell shell_;
  // Declared last because its initialiser uses the four members above, which must be constructed
  // first and destroyed after it.
  SiteSettingsDialog dialog_{{dir_.path(), xml_, dialogs_, shell_}, nullptr};
};

TEST_F(SiteSettingsDialogTest, SavesASiteListsItAndOffersWhatTheListsHold) {
  dialog_.FormShow({"web"});
  EXPECT_TRUE(std::filesystem::is_directory(SiteFolder(dir_.path())));
  EXPECT_EQ(Entries("DstList"), QStringList{"web"});
  EXPECT_TRUE(Entries("SrcList").isEmpty());
  EXPECT_FALSE(Child<QPushButton>("IncludeBtn")->isEnabled());

  Child<QPushButton>("Button1")->click();
  // An ASSERT, since the next line indexes the first message.
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text, common::Sj("サイト名が入力されていません"));

  Child<QLineEdit>("Edit1")->setText("cats/dogs");
  Child<QLineEdit>("Edit5")->setText("https://pets.example/?q=");
  Child<QPlainTextEdit>("Memo2")->setPlainText(QString::fromUtf8("次へ\n\nNext\n"));
  Child<QPushButton>("Button1")->click();
  // The slash is dropped from the typed name: "cats/dogs" is listed and stored as "catsdogs", so
  // it can't name a subfolder.
  EXPECT_EQ(Entries("SrcList"), QStringList{"catsdogs"});
  Child<QLineEdit>("Edit1")->setText("catsdogs");  // saving again: no second entry
  Child<QPushButton>("Button1")->click();
  EXPECT_EQ(Entries("SrcList"), QStringList{"catsdogs"});

  SiteSetting setting;
  ASSERT_TRUE(ReadSiteFile(xml_, SiteFolder(dir_.path()) / "catsdogs.kiv", setting));
  EXPECT_EQ(setting.link, "https://pets.example/?q=");
  // The blank line between the two words is dropped, and the UTF-8 text comes back as CP932.
  EXPECT_EQ(setting.nextWords, (std::vector<std::string>{common::Sj("次へ"), "Next"}));

  // A click on an entry loads its file into the fields.
  Child<QLineEdit>("Edit5")->clear();
  dialog_.LoadSite("catsdogs");
  EXPECT_EQ(Child<QLineEdit>("Edit5")->text(), "https://pets.example/?q=");

  // Saving is disabled on tab 3 and enabled again on tab 1; the pictures are written just when the
  // environment variable names a folder.
  dialog_.Tabs()->setCurrentIndex(3);
  EXPECT_FALSE(Child<QPushButton>("Button1")->isEnabled());
  if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
    dialog_.grab().save(QString("%1/site_settings_lists.png").arg(folder));
  }
  dialog_.Tabs()->setCurrentIndex(1);
  EXPECT_TRUE(Child<QPushButton>("Button1")->isEnabled());
  if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
    dialog_.grab().save(QString("%1/site_settings_query.png").arg(folder));
  }

  Child<QListWidget>("SrcList")->item(0)->setSelected(true);
  Child<QPushButton>("IncludeBtn")->click();
  // The included site goes after "web", and the model behind the list agrees with the widget.
  EXPECT_EQ(Entries("DstList"), (QStringList{"web", "catsdogs"}));
  EXPECT_EQ(dialog_.Lists().Offered(), (std::vector<std::string>{"web", "catsdogs"}));

  Child<QPushButton>("Button2")->click();
  ASSERT_EQ(shell_.opened_paths.size(), 1u);
  EXPECT_EQ(shell_.opened_paths[0], SiteFolder(dir_.path()));
}

}  // namespace
}  // namespace vorlane
