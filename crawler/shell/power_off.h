#pragma once

#include <functional>

#include "platform/system.h"
#include "platform/ui_thread.h"

namespace zarn {

// The pause between writing the settings and asking for the power-off.
inline constexpr int kPowerOffDelayMs = 1500;

// Writes the settings (`write_settings`, false when they could not be written), lets
// 1,500 ms pass and asks the system to power off. Settings that could not be written would be
// lost with the power: then `refuse` tells the user and nothing more happens. Any other
// failure is silent. UI thread only; nothing is kept.
void SaveAndPowerOff(const std::function<bool()>& write_settings,
                     const std::function<void()>& refuse, platform::UiThread& ui,
                     platform::System& system);

}  // namespace zarn
