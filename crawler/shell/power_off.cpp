#include "crawler/shell/power_off.h"

#include "crawler/shell/error_guard.h"

namespace zarn {

void Pow_off(const std::function<void()>& write_settings, platform::UiThread& ui,
             platform::System& system) {
  RunDiscardingErrors([&] {
    write_settings();
    ui.Pause(kPowerOffDelayMs);
    system.PowerOff();  // a refusal is not reported
  });
}

}  // namespace zarn
