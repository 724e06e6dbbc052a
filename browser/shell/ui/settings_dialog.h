#pragma once

#include <QDialog>
#include <array>

#include "browser/shell/settings_form.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace vorlane {

// "VorLane設定": the list filters of the three lists, the search-engine link list, the feed
// list, the prefetch options and the list font, in six tabs. Made once and kept, so the tab
// chosen last stays chosen. UI thread only.
class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(QWidget* parent);

  // Shows `form`, runs modally and, when confirmed with OK, writes the widgets back into it.
  // True when confirmed; Cancel leaves `form` as it was.
  bool Edit(SettingsForm& form);

  // The widgets, for the window's own tests.
  QTabWidget* Tabs() const { return tabs_; }

 private:
  struct Group {
    QCheckBox* on = nullptr;
    QLineEdit* edit = nullptr;       // the extension groups
    QPlainTextEdit* memo = nullptr;  // the word and URL groups
  };
  struct ListTab {
    Group extensions;
    Group words;
    Group urls;
  };
  QWidget* MakeListTab(ListTab& tab, Group* required);
  QWidget* MakeGroup(const char* caption, Group& group, bool memo, const QString& name);
  void Show(const SettingsForm& form);
  void Collect(SettingsForm& form) const;

  QTabWidget* tabs_ = nullptr;
  std::array<ListTab, 3> lists_;  // indexed by FilteredList
  Group required_;
  QPlainTextEdit* moonlist_ = nullptr;
  QPlainTextEdit* rss_ = nullptr;
  QCheckBox* prefetch_on_ = nullptr;
  QCheckBox* pages_only_ = nullptr;
  QSpinBox* threads_ = nullptr;
  QSpinBox* window_ = nullptr;  // how many rows are fetched ahead
  QSpinBox* list_font_ = nullptr;
  QCheckBox* session_restore_ = nullptr;
};

}  // namespace vorlane
