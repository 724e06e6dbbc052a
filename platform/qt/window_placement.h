#pragma once

#include <QComboBox>
#include <QWidget>

#include "common/window_geometry.h"

namespace platform {

// The available area (without panels) of the screen that holds the centre of `stored`, or of
// the primary screen when no screen does; an empty rectangle when there is no screen at all.
common::WindowRect AvailableAreaFor(const common::WindowRect& stored);

// Moves and sizes a top-level window to its stored rectangle, fitted into the available area
// of a screen (common::FitWindowToArea). UI thread only.
void PlaceStoredWindow(QWidget& window, const common::WindowRect& stored, int min_width = 100,
                       int min_height = 100);

// Widens the opened list of `box` to `wanted` pixels (never narrower than the box itself),
// but never beyond the available width of the box's screen, however long its texts are.
// Call in showPopup before the list opens. UI thread only.
void WidenDropDownList(QComboBox& box, int wanted);

}  // namespace platform
