#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlane {

// What a named command is on the window: an action of the action manager (menus, tool bar,
// window-wide shortcut), an item of a list's popup menu (shortcut while that list has the
// focus), or a plain control whose enabled state the logic decides (a button of a panel).
enum class CommandKind { kAction, kPopupItem, kControl };

// One command. Texts are CP932; `shortcut` is ASCII in the portable form "Ctrl+Alt+E", "F1"
// or empty.
struct Command {
  std::string name;  // "Action17", "N1", "Button1"
  CommandKind kind = CommandKind::kAction;
  std::string caption;
  std::string category;
  std::string hint;
  std::string shortcut;
  bool enabled = true;  // as the rules of its subsystem set it
  bool checked = false;
  // Whether the subsystem that carries the command out is there (it has attached a handler).
  // A command without one shows disabled whatever its rules say.
  bool attached = false;
  bool Usable() const { return enabled && attached; }
};

// The commands of the main window with their current states, and the handlers that run them.
// The Qt layer mirrors every state change into its widgets through the listeners; logic
// changes states here and never touches a widget. UI thread only; the table owns its commands
// and handlers, listeners are owned by whoever subscribes and must outlive the table's use.
class CommandTable {
 public:
  using Listener = std::function<void(const Command&)>;

  explicit CommandTable(std::vector<Command> commands);

  const std::vector<Command>& All() const { return commands_; }
  // nullptr when no command has that name.
  const Command* Find(std::string_view name) const;
  const Command& Get(std::string_view name) const;  // the name must exist

  // A command's position in the table, for code that updates the same commands often.
  using Id = std::size_t;
  Id IdOf(std::string_view name) const { return static_cast<Id>(&Get(name) - commands_.data()); }
  void SetEnabled(Id id, bool enabled);
  bool Enabled(Id id) const { return commands_[id].enabled; }

  bool Enabled(std::string_view name) const { return Get(name).enabled; }
  bool Usable(std::string_view name) const { return Get(name).Usable(); }
  bool Checked(std::string_view name) const { return Get(name).checked; }
  // Both notify the listeners only when the state really changes.
  void SetEnabled(std::string_view name, bool enabled);
  void SetChecked(std::string_view name, bool checked);

  // The action that a shortcut reaches: when actions share a shortcut the first listed takes
  // it. nullptr when no action carries it.
  const Command* ShortcutOwner(std::string_view shortcut) const;
  // The shortcut a command really answers to: its own when it owns it, else empty.
  std::string EffectiveShortcut(std::string_view name) const;

  // The code that runs a command; each subsystem attaches its own, which makes the command
  // usable (listeners hear of it). Execute runs it only while the command is enabled and
  // returns whether it ran.
  void SetHandler(std::string_view name, std::function<void()> handler);
  bool Execute(std::string_view name);

  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  Command& Mutable(std::string_view name);
  void Notify(const Command& command);

  // Looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  std::vector<Command> commands_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
  std::unordered_map<std::string, std::function<void()>> handlers_;
  std::vector<Listener> listeners_;
};

}  // namespace vorlane
