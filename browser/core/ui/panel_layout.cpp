/*
 * Builds the tight Qt layouts of the window's panels; each layout is installed on the panel passed
 * to its constructor.
 */
#include "browser/core/ui/panel_layout.h"

namespace vorlane {

QHBoxLayout* PanelRow(QWidget* panel, int margin_x, int margin_y) {
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(margin_x, margin_y, margin_x, margin_y);
  // The default margin of 2 gives a spacing of 2; margins 0 and 1 give 1.
  row->setSpacing(margin_x > 1 ? 2 : 1);
  return row;
}

QWidget* StackPanel(const char* name, QWidget* parent,
                    std::initializer_list<std::pair<QWidget*, int>> children) {
  auto* panel = Named<QWidget>(name, parent);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Adding a child makes the panel its parent.
  for (auto [child, stretch] : children) column->addWidget(child, stretch);
  return panel;
}

}  // namespace vorlane
