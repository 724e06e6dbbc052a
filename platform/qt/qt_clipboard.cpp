/*
 * Moves text between the Qt clipboard, which holds UTF-16, and callers that use CP932; when Qt
 * returns no clipboard, reading gives an empty string and writing or clearing does nothing.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/qt_text.h"

namespace platform {

std::string QtClipboard::Text() const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? Cp932FromQString(clipboard->text()) : std::string();
}

void QtClipboard::SetText(std::string_view text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(QStringFromCp932(std::string(text)));
  }
}

void QtClipboard::Clear() {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}

}  // namespace platform
