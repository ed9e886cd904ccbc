#pragma once
#include "platform/window_module.h"

// Window mode from the application object to the closed window: the
// screen, the settings, the strings, the images, the main window and its
// loop. Returns how it ended; the settings are saved by the caller.
WindowOutcome RunWindowMode();

// Makes the application object on the screen, with the desktop opener
// installed, and runs the body in it. NoDisplay, after the one line, when
// no display can be reached; Closed once the body has returned.
WindowOutcome RunInApplication(void (*body)(const QString& argument), const QString& argument);

// The one line on standard error when no display can be reached.
QString NoDisplayLine();
