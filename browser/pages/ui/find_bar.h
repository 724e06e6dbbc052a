#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWebEngineView;

namespace vorlane {

// The find bar of `Action36` "このページの検索": a small window over the page's own find
// (next, previous, letter case), searching the page it was last opened for. It is not modal
// and stays until closed. UI thread only.
class FindBar : public QDialog {
  Q_OBJECT
 public:
  explicit FindBar(QWidget* parent);
  // Searches `view` from now on, and comes to the front with its text selected.
  void ShowFor(QWebEngineView* view);
  // Finds the text forward or backward and says how many matches there are.
  void Find(bool backward);

  QLineEdit* TextBox() { return text_; }
  QCheckBox* MatchCase() { return match_case_; }
  QLabel* Result() { return result_; }

 private:
  QPointer<QWebEngineView> view_;
  QLineEdit* text_;
  QCheckBox* match_case_;
  QLabel* result_;
  bool last_match_case_ = false;
};

}  // namespace vorlane
