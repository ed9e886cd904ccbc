#pragma once

#include "platform/exit_status.h"
#include "platform/window_module.h"

// The one orderly end of the program: releases what start-up took and ends
// the process with the status, or with ExitRefused when writing to standard
// output failed.
[[noreturn]] void EndProgram(int status);

// Runs the command-line conversion the parameters asked for; returns the exit status.
int RunConversion(bool quiet);
// Runs window mode through the window module and saves the settings when
// the window has closed; returns the exit status.
int RunWindow();
// Runs a one-shot window (the uninstall page, the screenshots) through the
// window module; saves no settings. Returns the exit status.
int RunOneShotWindow(WindowModuleMode mode, const QString& argument);
