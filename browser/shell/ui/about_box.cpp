/*
 * Builds a small modal dialog from top to bottom: the product name in the larger font, the version
 * text and the OK button. The widgets are parented to the dialog, so Qt deletes them with it.
 */
#include "browser/shell/ui/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/core/ui/ui_fonts.h"

namespace vorlane {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("TAboutBox");
  setWindowTitle(QString::fromUtf8("バージョン情報"));
  auto* layout = new QVBoxLayout(this);
  auto* product = new QLabel("Vorlane", this);
  product->setObjectName("ProductName");
  product->setFont(JapaneseUiFont(20));
  auto* version = new QLabel(QString::fromUtf8("バージョン 1.3.0 Rss搭載版"), this);
  version->setObjectName("Version");
  version->setFont(JapaneseUiFont(12));
  layout->addWidget(product);
  layout->addWidget(version);
  auto* buttons = new QDialogButtonBox(this);
  // The accept role turns a click into the box's accepted signal, which closes the dialog.
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  setModal(true);
}

}  // namespace vorlane
