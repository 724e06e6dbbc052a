#pragma once

#include <QWidget>

namespace platform {

// The window a modal dialog opened now belongs to: the modal dialog in front, else the
// active window, else `fallback`. A modal dialog owned by the window the user is working in
// opens in front of it, never behind a dialog the user had opened over the main window.
// UI thread only.
QWidget* DialogOwner(QWidget* fallback);

// True when dialogs can be seen: a GUI application on a real display (not the offscreen or
// minimal platforms of headless runs, where a modal box would wait for nobody).
bool HasDisplay();

}  // namespace platform
