#pragma once

// True when the environment names a display or a Qt platform to show
// windows on (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not
// empty). False means no window can open.
bool DisplayNamed();
