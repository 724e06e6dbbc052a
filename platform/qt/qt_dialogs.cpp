/*
 * Asks the user through modal Qt boxes and turns the outcome into plain values. Captions, prompts
 * and messages are converted from CP932 on the way in and typed text back to CP932 on the way out,
 * while paths bypass CP932. The owner window is looked up anew for each dialog, since the window
 * in front may have changed. Waiting for an answer runs a nested event loop, so other events of
 * the program can be handled before a call returns.
 */
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "platform/qt/dialog_owner.h"
#include "platform/qt/folder_or_file_dialog.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

// QString reads the path's bytes as UTF-8 and PathOf writes UTF-8 back, so a UTF-8 name survives
// the round trip.
QString PathText(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

std::optional<std::filesystem::path> PathOf(const QString& chosen) {
  // Qt's file dialogs return an empty string when cancelled, so callers get nullopt and not an
  // empty path.
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace

DialogAnswer QtDialogs::Message(const std::string& text, MessageKind kind, DialogButtons buttons,
                                const std::string& caption) {
  QMessageBox::Icon icon = QMessageBox::Information;
  switch (kind) {
    case MessageKind::kInformation:
      icon = QMessageBox::Information;
      break;
    case MessageKind::kWarning:
      icon = QMessageBox::Warning;
      break;
    case MessageKind::kError:
      icon = QMessageBox::Critical;
      break;
    case MessageKind::kConfirmation:
      icon = QMessageBox::Question;
      break;
  }
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  switch (buttons) {
    case DialogButtons::kOk:
      set = QMessageBox::Ok;
      break;
    case DialogButtons::kOkCancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case DialogButtons::kYesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      break;
    case DialogButtons::kYesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  QString title =
      caption.empty() ? QApplication::applicationDisplayName() : QStringFromCp932(caption);
  if (buttons == DialogButtons::kOk && !HasDisplay()) {
    // Nobody could answer a box: a notice goes to standard error instead.
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                 QStringFromCp932(text).toLocal8Bit().constData());
    return DialogAnswer::kOk;
  }
  QMessageBox box(icon, title, QString(), set, DialogOwner(parent_));
  // Messages name addresses, titles and files from outside: never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringFromCp932(text));
  // Closing a Yes/No box without choosing counts as No, because Qt takes the No button as its
  // escape button; where there is a Cancel button, closing counts as Cancel.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return DialogAnswer::kYes;
    case QMessageBox::No:
      return DialogAnswer::kNo;
    case QMessageBox::Cancel:
      return DialogAnswer::kCancel;
    default:
      break;
  }
  // A click on OK ends up here, as the switch has no case for it. A plain notice gives kOk however
  // it was closed; with OK and Cancel, kOk needs a real click on OK.
  return (buttons == DialogButtons::kOk || box.clickedButton() == box.button(QMessageBox::Ok))
             ? DialogAnswer::kOk
             : DialogAnswer::kCancel;
}

std::optional<std::string> QtDialogs::InputText(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& initial) {
  bool ok = false;
  QString value = QInputDialog::getText(DialogOwner(parent_), QStringFromCp932(caption),
                                        QStringFromCp932(prompt), QLineEdit::Normal,
                                        QStringFromCp932(initial), &ok);
  // The flag tells cancelling from confirming an empty field: the first gives nullopt, the second
  // an empty string.
  if (!ok) return std::nullopt;
  return platform::Cp932FromQString(value);
}

std::optional<std::filesystem::path> QtDialogs::ChooseFolder(const std::string& caption,
                                                             const std::filesystem::path& start) {
  return PathOf(QFileDialog::getExistingDirectory(DialogOwner(parent_), QStringFromCp932(caption),
                                                  PathText(start)));
}

std::optional<std::filesystem::path> QtDialogs::ChooseFolderOrFile(
    const std::string& caption, const std::filesystem::path& start) {
  return PathOf(
      ChooseFolderOrFileIn(DialogOwner(parent_), QStringFromCp932(caption), PathText(start)));
}

std::optional<std::filesystem::path> QtDialogs::ChooseOpenFile(const std::string& caption,
                                                               const std::filesystem::path& start,
                                                               const std::string& filter) {
  // The filter must be in Qt's own syntax, such as "Images (*.png *.jpg)", with ";;" between
  // several filters; only its encoding is changed here.
  return PathOf(QFileDialog::getOpenFileName(DialogOwner(parent_), QStringFromCp932(caption),
                                             PathText(start), QStringFromCp932(filter)));
}

std::optional<std::filesystem::path> QtDialogs::ChooseSaveFile(const std::string& caption,
                                                               const std::filesystem::path& start,
                                                               const std::string& filter) {
  // The chosen file need not exist. With no options passed, the dialog itself asks before it
  // accepts an existing file, so a returned path may be one the user agreed to overwrite.
  return PathOf(QFileDialog::getSaveFileName(DialogOwner(parent_), QStringFromCp932(caption),
                                             PathText(start), QStringFromCp932(filter)));
}

}  // namespace platform
