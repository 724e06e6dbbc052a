#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// A browse dialog over the whole file system that lets the user pick a folder or a single
// file: a tree of folders and files opened at `start`, a status line with the selected path,
// OK and Cancel. The chosen path, or an empty text when cancelled. UI thread only.
QString ChooseFolderOrFileIn(QWidget* owner, const QString& caption, const QString& start);

}  // namespace platform
