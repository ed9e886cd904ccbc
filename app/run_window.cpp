// Window mode: the window module runs the window; the settings are saved
// here once it has closed.
#include "app/end_program.h"
#include "platform/console.h"
#include "platform/window_module.h"
#include "settings/config_file.h"

// Settings are saved only when the window closed. A module that fails to run prints its error, and
// NoDisplay or NotRun return ExitNoWindow without saving.
int RunWindow() {
    WindowOutcome outcome = WindowOutcome::NotRun;
    QString error;
    if (!RunWindowModule(WindowModuleMode::MainWindow, QString(), &outcome, &error)) {
        PrintErrorLine(error);
        return ExitNoWindow;
    }
    switch (outcome) {
        case WindowOutcome::Closed:
            SaveConfig();
            return ExitSuccess;
        case WindowOutcome::NoDisplay:
        case WindowOutcome::NotRun:
            break;
    }
    return ExitNoWindow;
}

// Maps outcomes the same way as RunWindow but never calls SaveConfig.
int RunOneShotWindow(WindowModuleMode mode, const QString& argument) {
    WindowOutcome outcome = WindowOutcome::NotRun;
    QString error;
    if (!RunWindowModule(mode, argument, &outcome, &error)) {
        PrintErrorLine(error);
        return ExitNoWindow;
    }
    return outcome == WindowOutcome::Closed ? ExitSuccess : ExitNoWindow;
}
