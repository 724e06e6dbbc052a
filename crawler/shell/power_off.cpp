/*
 * Writes the settings, pauses and then powers off, all inside one guard, so an exception from the
 * write or the pause prevents the power-off.
 */
#include "crawler/shell/power_off.h"

#include "crawler/shell/error_guard.h"

namespace zarn {

void SaveAndPowerOff(const std::function<bool()>& write_settings,
                     const std::function<void()>& refuse, platform::UiThread& ui,
                     platform::System& system) {
  RunDiscardingErrors([&] {
    if (!write_settings()) {
      refuse();
      return;
    }
    ui.Pause(kPowerOffDelayMs);
    system.PowerOff();  // a refusal is not reported
  });
}

}  // namespace zarn
