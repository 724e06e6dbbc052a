#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "browser/sites/site_file_fields.h"
#include "browser/sites/site_lists.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/xml.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vorlane {

// What the site-settings editor works with; all must outlive it.
struct SiteSettingsParts {
  std::filesystem::path home;  // the program folder, which holds "Pageif"
  const platform::Xml& xml;
  platform::Dialogs& dialogs;
  platform::Shell& shell;
};

// "サイト設定": edits kiv site files in three tabs and chooses, on the fourth, which sites
// the search box offers. Made once and kept: its fields keep their contents from one opening
// to the next. UI thread only.
class SiteSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  SiteSettingsDialog(SiteSettingsParts parts, QWidget* parent);

  // Shows the dialog modally with `offered` (the site selector's items) and returns the
  // offered sites as they are when it closes, however it is closed.
  std::vector<std::string> Edit(const std::vector<std::string>& offered);

  // The steps behind the buttons, for the window's own tests.
  void FormShow(const std::vector<std::string>& offered);
  void LoadSite(const std::string& name);  // a click on an entry of either list
  void Save();                             // OK
  const SiteLists& Lists() const { return lists_; }
  QTabWidget* Tabs() const { return tabs_; }

 private:
  SiteFileFields Fields() const;
  void ShowFields(const SiteFileFields& fields);
  void ShowLists();
  QWidget* MakeDescriptionTab();
  QWidget* MakeQueryTab();
  QWidget* MakeRulesTab();
  QWidget* MakeListsTab();

  SiteSettingsParts parts_;
  SiteLists lists_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* name_ = nullptr;                 // Edit1
  QLineEdit* site_url_ = nullptr;             // Edit2
  QLineEdit* description_ = nullptr;          // Edit3
  QLineEdit* date_ = nullptr;                 // Edit4
  QComboBox* type_ = nullptr;                 // ComboBox1
  QComboBox* encoding_ = nullptr;             // ComboBox2
  QLineEdit* link_ = nullptr;                 // Edit5
  QLineEdit* taillink_ = nullptr;             // Edit6
  QPlainTextEdit* next_words_ = nullptr;      // Memo2
  QComboBox* next_regexp_ = nullptr;          // ComboBox3
  QPlainTextEdit* next_links_ = nullptr;      // Memo3
  QLineEdit* next_pattern_ = nullptr;         // Edit7
  QLineEdit* next_replace_ = nullptr;         // Edit8
  QPlainTextEdit* evasion_words_ = nullptr;   // Memo4
  QComboBox* evasion_regexp_ = nullptr;       // ComboBox4
  QPlainTextEdit* evasion_links_ = nullptr;   // Memo5
  QPlainTextEdit* required_words_ = nullptr;  // Memo6
  QComboBox* required_regexp_ = nullptr;      // ComboBox5
  QPlainTextEdit* required_links_ = nullptr;  // Memo7
  QLineEdit* pattern_ = nullptr;              // Edit9
  QLineEdit* replace_ = nullptr;              // Edit10
  QListWidget* source_ = nullptr;             // SrcList
  QListWidget* offered_ = nullptr;            // DstList
  QPushButton* ok_ = nullptr;
  QPushButton* include_ = nullptr;
  QPushButton* include_all_ = nullptr;
  QPushButton* exclude_ = nullptr;
  QPushButton* exclude_all_ = nullptr;
};

}  // namespace vorlane
