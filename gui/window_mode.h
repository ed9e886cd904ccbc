#pragma once
#include "platform/window_module.h"

// Window mode from the application object to the closed window: the
// screen, the settings, the strings, the images, the main window and its
// loop. Returns how it ended; the settings are saved by the caller.
WindowOutcome RunWindowMode();

// The one line on standard error when no display can be reached.
QString NoDisplayLine();
