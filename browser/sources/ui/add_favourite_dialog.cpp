/*
 * Builds a modal dialog on the stack, runs it, and returns the trimmed name and folder as CP932,
 * or nullopt unless it was accepted. "追加" is enabled only while the trimmed name has text, so a
 * blank name cannot be accepted.
 */
#include "browser/sources/ui/add_favourite_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/dialog_owner.h"
#include "platform/qt/qt_text.h"

namespace vorlane {

std::optional<FavouriteChoice> AddFavouriteDialog::Ask(const std::string& name,
                                                       const std::vector<std::string>& subfolders) {
  QDialog dialog(platform::DialogOwner(parent_));
  dialog.setObjectName("AddFavouriteDialog");
  dialog.setWindowTitle(QString::fromUtf8("お気に入りに追加"));
  // The widgets made with new are children of `dialog`, which deletes them when Ask returns.
  auto* name_box = new QLineEdit(platform::QStringFromCp932(name), &dialog);
  name_box->setObjectName("FavouriteName");
  name_box->selectAll();
  auto* folder_box = new QComboBox(&dialog);
  folder_box->setObjectName("FavouriteFolder");
  folder_box->setEditable(true);
  // The empty first entry is the current one at the start, so an untouched box gives an empty
  // folder.
  folder_box->addItem(QString());
  for (const std::string& folder : subfolders) {
    folder_box->addItem(platform::QStringFromCp932(folder));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("追加"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
  auto* form = new QFormLayout(&dialog);
  form->addRow(QString::fromUtf8("名前:"), name_box);
  form->addRow(QString::fromUtf8("作成先:"), folder_box);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Capturing the local `buttons` by reference holds because exec runs inside this function.
  QObject::connect(name_box, &QLineEdit::textChanged, &dialog, [&](const QString& text) {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
  });
  // textChanged reports later edits only, so the prefilled name needs this check of its own.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!name_box->text().trimmed().isEmpty());
  dialog.resize(420, dialog.sizeHint().height());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FavouriteChoice{platform::Cp932FromQString(name_box->text().trimmed()),
                         platform::Cp932FromQString(folder_box->currentText().trimmed())};
}

}  // namespace vorlane
