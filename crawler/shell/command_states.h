#pragma once

#include <array>
#include <functional>

namespace zarn {

// The main window's commands whose enabled state changes while the program runs.
enum class Command {
  kFind,        // BtnFind "検索"
  kCollect,     // Button15 "収集"
  kStop,        // Button9 "S"
  kResume,      // Button6 "リジューム"
  kErase,       // Button7 "完全消去"
  kBack,        // Button11 "戻る"
  kForward,     // Button12 "進む"
  kReload,      // Button14 "再読"
  kGo,          // Button13 "Go"
  kIrvine,      // CheckBox23 "Irvine"
  kResumeMenu,  // PopupMenu2 of the resume list
  kSlideshow,   // CheckBox21 "閃光B"
  kCount
};

enum class WindowMode {
  kIdle,      // every command enabled
  kCrawling,  // from EnterCrawling to LeaveCrawling
  kResuming,  // from the resume command to the end of the last resume worker
};

// The enabled state of each command and the window's mode. Commands keep individual states
// because the run steps also switch single commands. UI thread only; `on_change` (optional)
// runs after every change so the Qt layer can mirror the states.
class CommandStates {
 public:
  CommandStates();

  // Enabled: switched on by the run state and carried out by an attached part.
  bool Enabled(Command command) const {
    return enabled_[Index(command)] && attached_[Index(command)];
  }
  void SetEnabled(Command command, bool enabled);
  // Whether the part that carries out `commands` exists. A command of a missing part stays
  // disabled whatever the run state says (every command is attached at first).
  void SetAttached(std::initializer_list<Command> commands, bool attached);
  WindowMode Mode() const { return mode_; }

  // A crawl run starts: BtnFind, Button6, Button11..Button15 and CheckBox23 disabled.
  void EnterCrawling();
  // A run ends or is stopped: the same eight controls enabled again; the window is idle.
  void LeaveCrawling();
  // The resume command starts: BtnFind, Button6, Button7, Button15 and the pop-up menu off.
  void BeginResume();
  // The last resume worker ended or the resume was stopped: the same controls on again.
  void EndResume();

  void SetOnChange(std::function<void()> on_change) { on_change_ = std::move(on_change); }

 private:
  static std::size_t Index(Command c) { return static_cast<std::size_t>(c); }
  void Set(std::initializer_list<Command> commands, bool enabled);
  std::array<bool, static_cast<std::size_t>(Command::kCount)> enabled_{};
  std::array<bool, static_cast<std::size_t>(Command::kCount)> attached_{};
  WindowMode mode_ = WindowMode::kIdle;
  std::function<void()> on_change_;
};

}  // namespace zarn
