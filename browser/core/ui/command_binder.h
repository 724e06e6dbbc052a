#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QObject>
#include <string_view>

#include "browser/core/command_table.h"

namespace vorlane {

// Mirrors the command table into Qt: one QAction per action and popup item (caption, hint as
// tool tip, the shortcut it owns, enabled and checked states kept current as the table
// changes) and the panel controls the table governs. Triggering runs the command through the
// table. UI thread only; borrows the table, which must outlive the binder.
class CommandBinder : public QObject {
  Q_OBJECT
 public:
  CommandBinder(CommandTable& commands, QObject* parent);

  CommandTable& Commands() { return commands_; }
  // The QAction of an action or popup item; nullptr for other names.
  QAction* Action(std::string_view name) const;
  // Binds a control: its enabled state follows the command and a click runs it.
  void BindControl(std::string_view name, QAbstractButton* button);
  // The text an action shows in a menu (with its accelerator).
  void SetMenuCaption(std::string_view name, const std::string& caption_cp932);

 private:
  void Mirror(const Command& command);

  CommandTable& commands_;
  QHash<QString, QAction*> actions_;
  QHash<QString, QAbstractButton*> controls_;
};

// The Qt object name of a command's action or control: its id.
inline QString CommandObjectName(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The icon of a command on the tool bar: a standard icon where one fits, else its caption's
// first character drawn on a small tile.
QIcon CommandIcon(const Command& command);

}  // namespace vorlane
