#pragma once

#include <QDialog>
#include <functional>

#include "browser/core/command_table.h"
#include "browser/shell/bar_layout.h"

class QTreeWidget;

namespace vorlane {

// The customisation dialog of the command bars ("バーカスタマイズ"): the commands by category
// on the left; the menus and the tool bar with their entries on the right; a command dragged
// onto an entry (or a double-click, or the add button) goes in after it; buttons also add a
// separator, remove an entry and move it up or down. Every change is handed to
// `on_change` at once, so the bars follow while the dialog stays open. It is modeless and
// stays in front of its owner only (never on top of everything, so a modal dialog opened
// meanwhile comes in front of it). UI thread only; borrows the command table.
class BarCustomizeDialog : public QDialog {
  Q_OBJECT
 public:
  BarCustomizeDialog(const CommandTable& commands, BarLayout layout,
                     std::function<void(const BarLayout&)> on_change, QWidget* parent);

  const BarLayout& Layout() const { return layout_; }
  // The entry operations behind the buttons, on the bar and entry selected on the right.
  void AddSelectedCommand();
  void AddSeparator();
  void RemoveEntry();
  void MoveEntry(int step);
  void RestoreBuiltIn();
  // Selects on the right: bar `bar` (the menus in order, then the tool bar), entry `entry`
  // (-1: the bar itself). Selects on the left the command `name`.
  void SelectTarget(int bar, int entry);
  void SelectCommand(const std::string& name);

 protected:
  // Drops of commands onto the bars.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<BarItem>* Bar(int bar);
  void Insert(BarItem item);
  void Changed(int bar, int entry);
  void FillBars();
  std::pair<int, int> Target() const;

  const CommandTable& commands_;
  BarLayout layout_;
  std::function<void(const BarLayout&)> on_change_;
  QTreeWidget* commands_tree_;
  QTreeWidget* bars_tree_;
};

}  // namespace vorlane
