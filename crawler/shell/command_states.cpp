#include "crawler/shell/command_states.h"

namespace zarn {
namespace {

constexpr std::initializer_list<Command> kRunControls = {
    Command::kFind, Command::kResume, Command::kBack,    Command::kForward,
    Command::kGo,   Command::kReload, Command::kCollect, Command::kIrvine};

}  // namespace

CommandStates::CommandStates() {
  enabled_.fill(true);
  attached_.fill(true);
}

void CommandStates::SetAttached(std::initializer_list<Command> commands, bool attached) {
  // Attachment has its own flags, so ButtonOn cannot enable a command whose part is detached.
  for (Command c : commands) attached_[Index(c)] = attached;
  if (on_change_) on_change_();
}

void CommandStates::Set(std::initializer_list<Command> commands, bool enabled) {
  for (Command c : commands) enabled_[Index(c)] = enabled;
  // Runs once per group, after all its flags are written, so the listener sees no half-switched
  // state.
  if (on_change_) on_change_();
}

void CommandStates::SetEnabled(Command command, bool enabled) { Set({command}, enabled); }

void CommandStates::EnterCrawling() {
  mode_ = WindowMode::kCrawling;
  Set(kRunControls, false);
}

void CommandStates::LeaveCrawling() {
  mode_ = WindowMode::kIdle;
  Set(kRunControls, true);
}

namespace {
constexpr std::initializer_list<Command> kResumeControls = {
    Command::kFind, Command::kResume, Command::kErase, Command::kCollect, Command::kResumeMenu};
}  // namespace

void CommandStates::BeginResume() {
  mode_ = WindowMode::kResuming;
  Set(kResumeControls, false);
}

void CommandStates::EndResume() {
  mode_ = WindowMode::kIdle;
  Set(kResumeControls, true);
}

}  // namespace zarn
