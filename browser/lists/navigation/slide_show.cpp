#include "browser/lists/navigation/slide_show.h"

#include "browser/core/command_ids.h"

namespace vorlane {

SlideShow::SlideShow(CommandTable& commands, platform::Clock& clock, platform::UiThread& ui)
    : commands_(commands), ui_(ui), timer_(clock.CreateTimer()) {
  timer_->SetInterval(1000);
  timer_->SetEnabled(false);
  timer_->SetCallback([this] { Tick(); });
}

void SlideShow::SetRunning(bool down) {
  timer_->SetEnabled(down);
  commands_.SetEnabled(cmd::kEditMode, !down);
}

void SlideShow::SetIntervalSeconds(int seconds) { timer_->SetInterval(seconds * 1000); }

void SlideShow::Tick() {
  if (!commands_.Enabled(cmd::kListForward)) return;
  const common::LivenessWatch alive = liveness_.Watch();
  ui_.ProcessEvents();
  if (!alive.Alive()) return;  // the events closed the window
  // Runs only while still enabled: the events may have emptied the list.
  commands_.Execute(cmd::kListForward);
}

}  // namespace vorlane
