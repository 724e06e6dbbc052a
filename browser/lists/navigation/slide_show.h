#pragma once

#include <memory>

#include "browser/core/command_table.h"
#include "common/liveness.h"
#include "platform/timer.h"
#include "platform/ui_thread.h"

namespace vorlane {

// The slide show: `SpeedButton3` starts and stops its timer, whose interval is `SpinEdit1`
// seconds; each tick moves one row forward (`Action19`) while that command is enabled, and the
// show keeps running at the last row until the button is released. Edit mode (`Action49`) is
// off while it runs. UI thread only; the commands and the UI thread are borrowed.
class SlideShow {
 public:
  SlideShow(CommandTable& commands, platform::Clock& clock, platform::UiThread& ui);

  // `SpeedButton3` pressed (down) or released.
  void SetRunning(bool down);
  bool Running() const { return timer_->Enabled(); }
  // `SpinEdit1` changed (1..99 seconds).
  void SetIntervalSeconds(int seconds);
  int IntervalMs() const { return timer_->Interval(); }

  void Tick();

 private:
  CommandTable& commands_;
  platform::UiThread& ui_;
  std::unique_ptr<platform::Timer> timer_;
  common::Liveness liveness_;
};

}  // namespace vorlane
