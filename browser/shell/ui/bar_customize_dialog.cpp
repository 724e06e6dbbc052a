/*
 * Edits its own copy of the bar layout through two trees. An edit takes its place from Target(),
 * reaches the entries through Bar(), alters layout_ and ends in Changed(), which rebuilds the
 * right-hand tree, selects again and passes the layout on. layout_ is the state and that tree only
 * a view of it, whose items carry the bar and entry numbers leading back into it. A drop selects
 * the item under the mouse and then takes the same path as the add button.
 */
#include "browser/shell/ui/bar_customize_dialog.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {

// Item data: the command name on the left; on the right the bar number and the entry's index, -1
// for the bar itself.
constexpr int kNameRole = Qt::UserRole;
constexpr int kBarRole = Qt::UserRole + 1;
constexpr int kEntryRole = Qt::UserRole + 2;

}  // namespace

BarCustomizeDialog::BarCustomizeDialog(const CommandTable& commands, BarLayout layout,
                                       std::function<void(const BarLayout&)> on_change,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog),
      commands_(commands),
      layout_(std::move(layout)),
      on_change_(std::move(on_change)),
      commands_tree_(new QTreeWidget(this)),
      bars_tree_(new QTreeWidget(this)) {
  setWindowTitle(QString::fromUtf8("バーカスタマイズ"));
  commands_tree_->setHeaderLabel(QString::fromUtf8("コマンド"));
  bars_tree_->setHeaderLabel(QString::fromUtf8("メニューとツールバー"));
  QHash<QString, QTreeWidgetItem*> categories;
  for (const Command& c : commands_.All()) {
    if (c.kind != CommandKind::kAction) continue;
    const QString category = platform::QStringFromCp932(c.category);
    // A reference into the hash: a new category yields a null pointer here, and the item assigned
    // below is stored in the hash for the category's later commands.
    QTreeWidgetItem*& parent_item = categories[category];
    if (!parent_item) parent_item = new QTreeWidgetItem(commands_tree_, {category});
    auto* item = new QTreeWidgetItem(parent_item, {platform::QStringFromCp932(c.caption)});
    // Category items get no name, which is how the double click and AddSelectedCommand() tell them
    // from commands.
    item->setData(0, kNameRole, QString::fromStdString(c.name));
    item->setToolTip(0, QString::fromStdString(c.name));
  }
  commands_tree_->expandAll();
  commands_tree_->setDragEnabled(true);
  commands_tree_->setDragDropMode(QAbstractItemView::DragOnly);
  bars_tree_->setAcceptDrops(true);
  bars_tree_->viewport()->setAcceptDrops(true);
  // Qt delivers drags over a scrolling view to its viewport, so the filter is installed there and
  // not on the tree.
  bars_tree_->viewport()->installEventFilter(this);
  FillBars();

  auto* buttons = new QVBoxLayout;
  auto button = [&](const char* caption_utf8, auto slot) {
    auto* b = new QPushButton(QString::fromUtf8(caption_utf8), this);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("追加 →", [this] { AddSelectedCommand(); });
  button("区切りを追加", [this] { AddSeparator(); });
  button("削除", [this] { RemoveEntry(); });
  button("上へ", [this] { MoveEntry(-1); });
  button("下へ", [this] { MoveEntry(1); });
  button("標準に戻す", [this] { RestoreBuiltIn(); });
  buttons->addStretch();
  button("閉じる", [this] { close(); });
  connect(commands_tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (!item->data(0, kNameRole).toString().isEmpty()) AddSelectedCommand();
  });

  auto* layout_box = new QHBoxLayout(this);
  layout_box->addWidget(commands_tree_, 1);
  layout_box->addLayout(buttons);
  layout_box->addWidget(bars_tree_, 1);
  resize(620, 460);
}

bool BarCustomizeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bars_tree_->viewport()) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      const bool ours = drag->source() == commands_tree_;
      drag->setAccepted(ours);
      if (ours) drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // A foreign drop is consumed without a change, so the tree's own drop handling does not see
      // it.
      if (drop->source() != commands_tree_) return true;
      if (QTreeWidgetItem* target = bars_tree_->itemAt(drop->position().toPoint())) {
        bars_tree_->setCurrentItem(target);
        AddSelectedCommand();
      }
      drop->acceptProposedAction();
      return true;
    }
    default:
      return QDialog::eventFilter(watched, event);
  }
}

// Numbers run through the menus and then the tool bar: with 3 menus, 0 to 2 are menus, 3 is the
// tool bar and anything else gives null. The pointer leads into layout_ and does not survive a
// replacement of the layout.
std::vector<BarItem>* BarCustomizeDialog::Bar(int bar) {
  if (bar < 0) return nullptr;
  if (bar < static_cast<int>(layout_.menus.size())) return &layout_.menus[bar].items;
  if (bar == static_cast<int>(layout_.menus.size())) return &layout_.toolbar;
  return nullptr;
}

// With nothing selected the tool bar itself is the target, so an insertion is appended there,
// while removing and moving do nothing.
std::pair<int, int> BarCustomizeDialog::Target() const {
  QTreeWidgetItem* item = bars_tree_->currentItem();
  if (!item) return {static_cast<int>(layout_.menus.size()), -1};  // the tool bar
  return {item->data(0, kBarRole).toInt(), item->data(0, kEntryRole).toInt()};
}

void BarCustomizeDialog::SelectTarget(int bar, int entry) {
  QTreeWidgetItem* bar_item = bars_tree_->topLevelItem(bar);
  if (!bar_item) return;
  QTreeWidgetItem* item = entry >= 0 ? bar_item->child(entry) : bar_item;
  // An entry index without an item falls back to selecting the bar.
  bars_tree_->setCurrentItem(item ? item : bar_item);
}

void BarCustomizeDialog::SelectCommand(const std::string& name) {
  const QString key = QString::fromStdString(name);
  for (QTreeWidgetItemIterator it(commands_tree_); *it; ++it) {
    if ((*it)->data(0, kNameRole).toString() == key) {
      commands_tree_->setCurrentItem(*it);
      return;
    }
  }
}

void BarCustomizeDialog::Insert(BarItem item) {
  auto [bar, entry] = Target();
  std::vector<BarItem>* items = Bar(bar);
  if (!items) return;
  // With 4 entries, a selected entry 1 puts the new one at index 2; a selected bar (-1) puts it at
  // index 4, the end.
  const int at = entry < 0 ? static_cast<int>(items->size()) : entry + 1;
  items->insert(items->begin() + at, std::move(item));
  Changed(bar, at);
}

void BarCustomizeDialog::AddSelectedCommand() {
  QTreeWidgetItem* item = commands_tree_->currentItem();
  if (!item) return;
  const std::string name = item->data(0, kNameRole).toString().toStdString();
  if (name.empty()) return;
  Insert(BarItem{name, {}});
}

void BarCustomizeDialog::AddSeparator() { Insert(BarItem{}); }

void BarCustomizeDialog::RemoveEntry() {
  auto [bar, entry] = Target();
  std::vector<BarItem>* items = Bar(bar);
  if (!items || entry < 0 || entry >= static_cast<int>(items->size())) return;
  items->erase(items->begin() + entry);
  // Selects the entry that moved into the gap, or the new last one: removing index 2 of 3 selects
  // 1. Removing the sole entry gives -1, the bar.
  Changed(bar, std::min(entry, static_cast<int>(items->size()) - 1));
}

void BarCustomizeDialog::MoveEntry(int step) {
  auto [bar, entry] = Target();
  std::vector<BarItem>* items = Bar(bar);
  const int to = entry + step;
  // Entry must be checked as well as the destination: with the bar selected, -1 and a step of 1
  // would give a destination of 0.
  if (!items || entry < 0 || to < 0 || to >= static_cast<int>(items->size())) return;
  std::swap((*items)[entry], (*items)[to]);
  Changed(bar, to);
}

void BarCustomizeDialog::RestoreBuiltIn() {
  layout_ = DefaultBarLayout();
  // Counted after the replacement, since the built-in layout may have another number of menus.
  Changed(static_cast<int>(layout_.menus.size()), -1);
}

// Rebuilding deletes the items, so callers pass the selection as numbers and it is set again
// afterwards. The callback comes last, when tree and layout agree.
void BarCustomizeDialog::Changed(int bar, int entry) {
  FillBars();
  SelectTarget(bar, entry);
  if (on_change_) on_change_(layout_);
}

void BarCustomizeDialog::FillBars() {
  bars_tree_->clear();
  auto add_bar = [this](const QString& caption, const std::vector<BarItem>& items, int bar) {
    auto* bar_item = new QTreeWidgetItem(bars_tree_, {caption});
    bar_item->setData(0, kBarRole, bar);
    bar_item->setData(0, kEntryRole, -1);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const BarItem& entry = items[i];
      QString text = QString::fromUtf8("――――");
      if (!entry.IsSeparator()) {
        const Command* c = commands_.Find(entry.command);
        // An entry's own caption wins; without one the command's caption is shown, or an empty
        // text if the table does not know the command.
        text = platform::QStringFromCp932(entry.caption.empty() && c ? c->caption : entry.caption);
      }
      auto* child = new QTreeWidgetItem(bar_item, {text});
      child->setData(0, kBarRole, bar);
      child->setData(0, kEntryRole, i);
    }
  };
  // The order of the top-level items must match the numbering in Bar(), because SelectTarget()
  // uses the bar number as the item index.
  for (int m = 0; m < static_cast<int>(layout_.menus.size()); ++m) {
    add_bar(platform::QStringFromCp932(layout_.menus[m].caption), layout_.menus[m].items, m);
  }
  add_bar(QString::fromUtf8("ツールバー"), layout_.toolbar, static_cast<int>(layout_.menus.size()));
  bars_tree_->expandAll();
}

}  // namespace vorlane
