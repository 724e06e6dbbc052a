#include "browser/lists/navigation/slide_show.h"

namespace vorlane {

SlideShow::SlideShow(CommandTable& commands, platform::Clock& clock, platform::UiThread& ui)
    : commands_(commands), ui_(ui), timer_(clock.CreateTimer()) {
  timer_->SetInterval(1000);
  timer_->SetEnabled(false);
  timer_->SetCallback([this] { Timer1Timer(); });
}

void SlideShow::SpeedButton3Click(bool down) {
  timer_->SetEnabled(down);
  commands_.SetEnabled("Action49", !down);
}

void SlideShow::SpinEdit1Change(int seconds) { timer_->SetInterval(seconds * 1000); }

void SlideShow::Timer1Timer() {
  if (!commands_.Enabled("Action19")) return;
  ui_.ProcessEvents();
  commands_.Execute("Action19");
}

}  // namespace vorlane
