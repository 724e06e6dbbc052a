#pragma once

namespace platform {

// Asks systemd-logind over the system D-Bus to power the computer off (interactive, so that
// polkit may ask the user). False when the bus or the call fails. UI thread only.
bool LogindPowerOff();

}  // namespace platform
