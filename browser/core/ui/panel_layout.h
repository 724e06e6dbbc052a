#pragma once

#include <QBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace vorlane {

// Small helpers for the window's panels. UI thread only; what they create belongs to the
// widgets' parents.

// A widget of type W made with `args` and named `name` (the form's control name).
template <typename W, typename... Args>
W* Named(const char* name, Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)...);
  widget->setObjectName(name);
  return widget;
}

// A tight row layout on `panel`.
QHBoxLayout* PanelRow(QWidget* panel, int margin_x = 2, int margin_y = 0);

// A panel named `name` stacking `children` top to bottom without margins; each child with
// its stretch factor.
QWidget* StackPanel(const char* name, QWidget* parent,
                    std::initializer_list<std::pair<QWidget*, int>> children);

}  // namespace vorlane
