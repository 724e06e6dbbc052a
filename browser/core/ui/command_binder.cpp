/*
 * Turns the command table into Qt actions and keeps them and the bound buttons in step with it.
 * State flows one way, from the table through its listener to Mirror and on to the widgets. A
 * trigger or click goes the other way, into Execute, which decides whether the command runs.
 * Buttons are created elsewhere and join through BindControl.
 */
#include "browser/core/ui/command_binder.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <string_view>
#include <unordered_map>

#include "browser/core/command_ids.h"
#include "browser/core/ui/ui_fonts.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {}  // namespace

CommandBinder::CommandBinder(CommandTable& commands, QObject* parent)
    : QObject(parent), commands_(commands) {
  for (const Command& c : commands_.All()) {
    // Controls get no QAction; Action returns nullptr for them.
    if (c.kind == CommandKind::kControl) continue;
    auto* action = new QAction(platform::QStringFromCp932(c.caption), this);
    action->setObjectName(QString::fromStdString(c.name));
    if (!c.hint.empty()) {
      action->setToolTip(platform::QStringFromCp932(c.hint));
      action->setStatusTip(platform::QStringFromCp932(c.hint));
    }
    // Qt treats a key sequence shared by two active actions as ambiguous and triggers neither, so
    // only the owning action receives it. A popup item gets its own shortcut unchanged.
    const std::string shortcut = commands_.EffectiveShortcut(c.name);
    if (!shortcut.empty()) {
      action->setShortcut(
          QKeySequence::fromString(QString::fromStdString(shortcut), QKeySequence::PortableText));
    }
    if (c.kind == CommandKind::kAction) action->setIcon(CommandIcon(c));
    // A command whose handler is not attached yet starts disabled; SetHandler notifies the
    // listeners, and Mirror then enables it if its rules allow.
    action->setEnabled(c.Usable());
    action->setChecked(c.checked);
    const std::string name = c.name;
    connect(action, &QAction::triggered, this, [this, name] { commands_.Execute(name); });
    actions_.insert(QString::fromStdString(c.name), action);
  }
  // The table outlives the window: a listener of a binder that is gone does nothing.
  commands_.Subscribe([self = QPointer<CommandBinder>(this)](const Command& c) {
    if (self) self->Mirror(c);
  });
}

QAction* CommandBinder::Action(std::string_view name) const {
  return actions_.value(CommandObjectName(name), nullptr);
}

void CommandBinder::BindControl(std::string_view name_view, QAbstractButton* button) {
  const std::string name(name_view);
  // Get throws for an unknown name, before the button has been touched.
  const Command& c = commands_.Get(name);
  button->setObjectName(QString::fromStdString(name));
  if (!c.hint.empty()) button->setToolTip(platform::QStringFromCp932(c.hint));
  button->setEnabled(c.Usable());
  // One button per name: binding a second one replaces the first here, and Mirror then updates the
  // second only.
  controls_.insert(QString::fromStdString(name), button);
  connect(button, &QAbstractButton::clicked, this, [this, name, button] {
    // The button has already toggled itself when clicked arrives. Its state goes into the table
    // first, so the handler reads the new value through Checked.
    if (button->isCheckable()) commands_.SetChecked(name, button->isChecked());
    commands_.Execute(name);
  });
}

void CommandBinder::SetMenuCaption(std::string_view name, const std::string& caption_cp932) {
  if (QAction* action = Action(name)) action->setText(platform::QStringFromCp932(caption_cp932));
}

void CommandBinder::Mirror(const Command& c) {
  const QString key = QString::fromStdString(c.name);
  if (QAction* action = actions_.value(key, nullptr)) {
    action->setEnabled(c.Usable());
    // setChecked emits toggled but not triggered, so mirroring a state never runs the command
    // again.
    if (action->isCheckable()) action->setChecked(c.checked);
  }
  // Not an else branch, because a button may also be bound to a name that has an action; both are
  // then updated.
  if (QAbstractButton* button = controls_.value(key, nullptr)) {
    button->setEnabled(c.Usable());
    if (button->isCheckable()) button->setChecked(c.checked);
  }
}

QIcon CommandIcon(const Command& command) {
  // The string_view keys stay valid because they refer to string literals.
  static const std::unordered_map<std::string_view, QStyle::StandardPixmap> kStandard = {
      {cmd::kListBack30, QStyle::SP_MediaSeekBackward},
      {cmd::kListBack, QStyle::SP_ArrowUp},
      {cmd::kListForward, QStyle::SP_ArrowDown},
      {cmd::kListForward30, QStyle::SP_MediaSeekForward},
      {cmd::kPageBack, QStyle::SP_ArrowBack},
      {cmd::kPageForward, QStyle::SP_ArrowForward},
      {cmd::kRefresh, QStyle::SP_BrowserReload},
      {cmd::kLocalFilesList, QStyle::SP_DirIcon},
      {cmd::kOpenList, QStyle::SP_DialogOpenButton},
      {cmd::kSavePage, QStyle::SP_DialogSaveButton},
      {cmd::kClose, QStyle::SP_DialogCloseButton},
      {cmd::kHelp, QStyle::SP_DialogHelpButton},
      {cmd::kHome, QStyle::SP_DirHomeIcon},
  };
  if (auto it = kStandard.find(command.name); it != kStandard.end()) {
    return QApplication::style()->standardIcon(it->second);
  }
  QPixmap tile(20, 20);
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(90, 110, 150));
  painter.setBrush(QColor(226, 234, 248));
  // The half-pixel offset centres the one-pixel outline on the pixels and keeps it inside the 20
  // by 20 tile.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
  // The size counts CP932 bytes: a caption of one double-byte character has 2 and gets 11, a
  // longer one gets 13.
  painter.setFont(JapaneseUiFont(command.caption.size() > 2 ? 13 : 11));
  painter.setPen(QColor(30, 40, 80));
  // The first character is taken after conversion, so a double-byte character is not cut in half.
  painter.drawText(tile.rect(), Qt::AlignCenter,
                   platform::QStringFromCp932(command.caption).left(1));
  return QIcon(tile);
}

}  // namespace vorlane
