#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "crawler/shell/command_states.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/ui/bindings.h"

namespace zarn {

// The widgets that show a command's enabled state.
class CommandWidgets {
 public:
  void Add(Command command, QWidget* widget) { widgets_.emplace_back(command, widget); }
  void Apply(const CommandStates& states) const {
    for (const auto& [command, widget] : widgets_) widget->setEnabled(states.Enabled(command));
  }

 private:
  std::vector<std::pair<Command, QWidget*>> widgets_;
};

// What every part of the window is built with. Not owned; lives while the window is built.
struct PartContext {
  MainWindowModel& model;
  Bindings& bindings;
  CommandWidgets& commands;
};

// The parts of the main window, each made with its controls bound to the model. The caller
// owns what is returned. UI thread only.
QWidget* BuildTopPanel(PartContext& context);                       // Panel1
QWidget* BuildCommandRow(PartContext& context);                     // Button2 ... Edit16
QWidget* BuildDownloadTab(PartContext& context, QWidget* browser);  // TabSheet1
QWidget* BuildTypeTab(PartContext& context);                        // TabSheet2
QWidget* BuildProxyTab(PartContext& context);                       // TabSheet3
QWidget* BuildLimitTab(PartContext& context);                       // TabSheet4
QWidget* BuildResumeTab(PartContext& context);                      // TabSheet7
QWidget* BuildCrawlTab(PartContext& context);                       // TabSheet6
QWidget* BuildSetupTab(PartContext& context);                       // TabSheet5

}  // namespace zarn
