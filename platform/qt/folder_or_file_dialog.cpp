/*
 * Builds a modal tree dialog on the stack, runs it in a nested event loop and turns the current
 * row into a path. The model, tree, label and buttons are children of the dialog and die with it,
 * so the path is read before the function returns. The lambdas capture locals by reference, which
 * holds because they are called only while the dialog lives.
 */
#include "platform/qt/folder_or_file_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace platform {

QString ChooseFolderOrFileIn(QWidget* owner, const QString& caption, const QString& start) {
  QDialog dialog(owner);
  dialog.setWindowTitle(caption);
  dialog.resize(480, 420);
  auto* model = new QFileSystemModel(&dialog);
  model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
  model->setRootPath(QStringLiteral("/"));
  auto* tree = new QTreeView(&dialog);
  tree->setModel(model);
  // Column 0 holds the name; the loop starts at 1 so that only the details columns disappear.
  for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
  tree->header()->hide();
  auto* status = new QLabel(&dialog);
  status->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(status);
  layout->addWidget(tree);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Connected before the preselection below, so that setting the first row also fills the status
  // line and enables OK.
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                   [&](const QModelIndex& current) {
                     status->setText(model->filePath(current));
                     buttons->button(QDialogButtonBox::Ok)->setEnabled(current.isValid());
                   });
  QObject::connect(tree, &QTreeView::doubleClicked, &dialog, [&](const QModelIndex& index) {
    // A double click accepts a file at once; on a folder it is left to the tree, which opens or
    // closes the branch.
    if (!model->isDir(index)) dialog.accept();
  });
  // The last folder is preselected once the dialog has opened.
  const QModelIndex first = model->index(start);
  // A start path that does not exist gives an invalid index: nothing is preselected and OK stays
  // disabled until a row is chosen.
  if (first.isValid()) {
    tree->setCurrentIndex(first);
    tree->expand(first);
    tree->scrollTo(first);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return model->filePath(tree->currentIndex());
}

}  // namespace platform
