/*
 * Keeps the commands' states and handlers, and tells the listeners when a state changes. Names
 * resolve through an index of positions in a vector that is never resized after construction, so
 * ids and references to commands stay good. Each setter compares before it writes, and Notify runs
 * only on a real change.
 */
#include "browser/core/command_table.h"

#include <stdexcept>

namespace vorlane {

CommandTable::CommandTable(std::vector<Command> commands) : commands_(std::move(commands)) {
  // emplace keeps the first position if a name occurs twice.
  for (std::size_t i = 0; i < commands_.size(); ++i) index_.emplace(commands_[i].name, i);
}

const Command* CommandTable::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &commands_[it->second];
}

const Command& CommandTable::Get(std::string_view name) const {
  const Command* command = Find(name);
  if (!command) throw std::out_of_range("unknown command " + std::string(name));
  return *command;
}

Command& CommandTable::Mutable(std::string_view name) { return const_cast<Command&>(Get(name)); }

void CommandTable::SetEnabled(std::string_view name, bool enabled) {
  SetEnabled(IdOf(name), enabled);
}

// The id must come from IdOf on this table, since it indexes the vector unchecked.
void CommandTable::SetEnabled(Id id, bool enabled) {
  Command& command = commands_[id];
  if (command.enabled == enabled) return;
  command.enabled = enabled;
  Notify(command);
}

void CommandTable::SetChecked(std::string_view name, bool checked) {
  Command& command = Mutable(name);
  if (command.checked == checked) return;
  command.checked = checked;
  Notify(command);
}

const Command* CommandTable::ShortcutOwner(std::string_view shortcut) const {
  if (shortcut.empty()) return nullptr;
  for (const Command& command : commands_) {
    if (command.kind == CommandKind::kAction && command.shortcut == shortcut) return &command;
  }
  return nullptr;
}

std::string CommandTable::EffectiveShortcut(std::string_view name) const {
  const Command& command = Get(name);
  if (command.kind != CommandKind::kAction) return command.shortcut;
  // Owner and command are compared by address: if two actions both carry "F5", the first listed
  // gets "F5" and the second gets an empty string.
  return ShortcutOwner(command.shortcut) == &command ? command.shortcut : std::string();
}

void CommandTable::SetHandler(std::string_view name, std::function<void()> handler) {
  Command& command = Mutable(name);
  // Read before the move below, which leaves the handler in an unspecified state.
  const bool attached = static_cast<bool>(handler);
  handlers_[std::string(name)] = std::move(handler);
  if (command.attached == attached) return;
  command.attached = attached;
  Notify(command);
}

bool CommandTable::Execute(std::string_view name) {
  if (!Enabled(name)) return false;
  auto it = handlers_.find(std::string(name));
  // A handler detached with an empty function stays in the map, so both tests are needed.
  if (it == handlers_.end() || !it->second) return false;
  std::function<void()> handler = it->second;  // the handler may replace itself
  handler();
  return true;
}

void CommandTable::Notify(const Command& command) {
  for (const Listener& listener : listeners_) listener(command);
}

}  // namespace vorlane
