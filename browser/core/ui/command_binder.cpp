#include "browser/core/ui/command_binder.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "browser/core/ui/ui_fonts.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {}  // namespace

CommandBinder::CommandBinder(CommandTable& commands, QObject* parent)
    : QObject(parent), commands_(commands) {
  for (const Command& c : commands_.All()) {
    if (c.kind == CommandKind::kControl) continue;
    auto* action = new QAction(platform::QStringFromCp932(c.caption), this);
    action->setObjectName(QString::fromStdString(c.name));
    if (!c.hint.empty()) {
      action->setToolTip(platform::QStringFromCp932(c.hint));
      action->setStatusTip(platform::QStringFromCp932(c.hint));
    }
    const std::string shortcut = commands_.EffectiveShortcut(c.name);
    if (!shortcut.empty()) {
      action->setShortcut(
          QKeySequence::fromString(QString::fromStdString(shortcut), QKeySequence::PortableText));
    }
    if (c.kind == CommandKind::kAction) action->setIcon(CommandIcon(c));
    action->setEnabled(c.enabled);
    action->setChecked(c.checked);
    const std::string name = c.name;
    connect(action, &QAction::triggered, this, [this, name] { commands_.Execute(name); });
    actions_.insert(QString::fromStdString(c.name), action);
  }
  commands_.Subscribe([this](const Command& c) { Mirror(c); });
}

QAction* CommandBinder::Action(const std::string& name) const {
  return actions_.value(QString::fromStdString(name), nullptr);
}

void CommandBinder::BindControl(const std::string& name, QAbstractButton* button) {
  const Command& c = commands_.Get(name);
  button->setObjectName(QString::fromStdString(name));
  if (!c.hint.empty()) button->setToolTip(platform::QStringFromCp932(c.hint));
  button->setEnabled(c.enabled);
  controls_.insert(QString::fromStdString(name), button);
  connect(button, &QAbstractButton::clicked, this, [this, name, button] {
    if (button->isCheckable()) commands_.SetChecked(name, button->isChecked());
    commands_.Execute(name);
  });
}

void CommandBinder::SetMenuCaption(const std::string& name, const std::string& caption_cp932) {
  if (QAction* action = Action(name)) action->setText(platform::QStringFromCp932(caption_cp932));
}

void CommandBinder::Mirror(const Command& c) {
  const QString key = QString::fromStdString(c.name);
  if (QAction* action = actions_.value(key, nullptr)) {
    action->setEnabled(c.enabled);
    if (action->isCheckable()) action->setChecked(c.checked);
  }
  if (QAbstractButton* button = controls_.value(key, nullptr)) {
    button->setEnabled(c.enabled);
    if (button->isCheckable()) button->setChecked(c.checked);
  }
}

QIcon CommandIcon(const Command& command) {
  static const QHash<QString, QStyle::StandardPixmap> kStandard = {
      {"Action17", QStyle::SP_MediaSeekBackward}, {"Action18", QStyle::SP_ArrowUp},
      {"Action19", QStyle::SP_ArrowDown},         {"Action20", QStyle::SP_MediaSeekForward},
      {"Action21", QStyle::SP_ArrowBack},         {"Action22", QStyle::SP_ArrowForward},
      {"Action23", QStyle::SP_BrowserReload},     {"Action27", QStyle::SP_DirIcon},
      {"Action1", QStyle::SP_DialogOpenButton},   {"Action6", QStyle::SP_DialogSaveButton},
      {"Action40", QStyle::SP_DialogCloseButton}, {"Action14", QStyle::SP_DialogHelpButton},
      {"Action43", QStyle::SP_DirHomeIcon},
  };
  const QString name = QString::fromStdString(command.name);
  if (kStandard.contains(name)) return QApplication::style()->standardIcon(kStandard[name]);
  QPixmap tile(20, 20);
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(90, 110, 150));
  painter.setBrush(QColor(226, 234, 248));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
  painter.setFont(JapaneseUiFont(command.caption.size() > 2 ? 13 : 11));
  painter.setPen(QColor(30, 40, 80));
  painter.drawText(tile.rect(), Qt::AlignCenter,
                   platform::QStringFromCp932(command.caption).left(1));
  return QIcon(tile);
}

}  // namespace vorlane
