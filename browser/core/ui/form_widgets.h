#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <vector>

#include "browser/core/memo_lines.h"
#include "platform/qt/qt_text.h"

namespace vorlane {

// Small helpers the dialogs' forms share: named edits and memos, and the CP932 texts they show.
inline QLineEdit* NamedLineEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// A memo of list entries: one per line, never wrapped.
inline QPlainTextEdit* NamedMemo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

// A memo's entries (CP932), one per line, and back.
inline std::vector<std::string> MemoEntries(const QPlainTextEdit* memo) {
  return MemoLines(platform::Cp932FromQString(memo->toPlainText()));
}
inline void ShowMemoEntries(QPlainTextEdit* memo, const std::vector<std::string>& entries) {
  memo->setPlainText(platform::QStringFromCp932(MemoText(entries)));
}

}  // namespace vorlane
