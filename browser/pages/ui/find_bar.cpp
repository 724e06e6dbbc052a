/*
 * Builds a small search dialog and passes its text and options to the web engine's own search.
 * ShowFor chooses the view, the buttons call Find, and the engine reports the match count later
 * through a callback that fills the result label. The view is held weakly, so once it is destroyed
 * Find does nothing.
 */
#include "browser/pages/ui/find_bar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace vorlane {

FindBar::FindBar(QWidget* parent)
    : QDialog(parent),
      text_(new QLineEdit(this)),
      match_case_(new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this)),
      result_(new QLabel(this)) {
  setObjectName("FindBar");
  setWindowTitle(QStringLiteral("このページの検索"));
  setModal(false);
  auto* next = new QPushButton(QStringLiteral("次を検索"), this);
  auto* previous = new QPushButton(QStringLiteral("前を検索"), this);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  // As the default button, this one also runs when Enter is pressed in the text box.
  next->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("検索する文字列:"), this), 0, 0);
  grid->addWidget(text_, 0, 1);
  grid->addWidget(next, 0, 2);
  grid->addWidget(match_case_, 1, 1);
  grid->addWidget(previous, 1, 2);
  grid->addWidget(result_, 2, 1);
  grid->addWidget(close, 2, 2);
  connect(next, &QPushButton::clicked, this, [this] { Find(false); });
  connect(previous, &QPushButton::clicked, this, [this] { Find(true); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // A count belongs to the text it was found for, so editing the text removes it.
  connect(text_, &QLineEdit::textChanged, result_, &QLabel::clear);
}

void FindBar::ShowFor(QWebEngineView* view) {
  view_ = view;
  result_->clear();
  show();
  raise();
  activateWindow();
  text_->setFocus();
  text_->selectAll();
}

void FindBar::Find(bool backward) {
  if (!view_ || text_->text().isEmpty()) return;
  QWebEnginePage::FindFlags flags;
  if (backward) flags |= QWebEnginePage::FindBackward;
  if (match_case_->isChecked()) flags |= QWebEnginePage::FindCaseSensitively;
  // The engine goes on with a running search of the same text as it began it: a search whose
  // letter case rule changed starts afresh.
  if (match_case_->isChecked() != last_match_case_) view_->page()->findText(QString());
  // Remembered even when the box did not change, so the next search restarts only after a real
  // switch of the letter case rule.
  last_match_case_ = match_case_->isChecked();
  // The answer arrives asynchronously and may come after the dialog has gone, so the callback
  // holds the label weakly.
  QPointer<QLabel> result(result_);
  view_->page()->findText(text_->text(), flags, [result](const QWebEngineFindTextResult& found) {
    if (!result) return;
    result->setText(
        found.numberOfMatches() > 0
            ? QStringLiteral("%1 / %2 件").arg(found.activeMatch()).arg(found.numberOfMatches())
            : QStringLiteral("見つかりません"));
  });
}

}  // namespace vorlane
