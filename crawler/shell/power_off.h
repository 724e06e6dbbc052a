#pragma once

#include <functional>

#include "platform/system.h"
#include "platform/ui_thread.h"

namespace zarn {

// The pause between writing the settings and asking for the power-off.
inline constexpr int kPowerOffDelayMs = 1500;

// Pow_off: writes the settings (`write_settings`), lets 1,500 ms pass and asks the system to
// power off. Any failure, of any step, is silent. UI thread only; nothing is kept.
void Pow_off(const std::function<void()>& write_settings, platform::UiThread& ui,
             platform::System& system);

}  // namespace zarn
