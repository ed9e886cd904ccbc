// The window module's one entry, called by start-up through platform/.
#include "gui/dialogs.h"
#include "gui/screenshots.h"
#include "gui/window_mode.h"

// Maps the mode number to one run of the window module and returns its WindowOutcome as an int. A
// value outside the three modes falls through to NotRun without making an application object.
extern "C" __attribute__((visibility("default"))) int RastocRunWindow(int mode, const char* argument) {
    switch (static_cast<WindowModuleMode>(mode)) {
        case WindowModuleMode::MainWindow:
            return static_cast<int>(RunWindowMode());
        case WindowModuleMode::UninstallPage:
            return static_cast<int>(RunInApplication([](const QString&) { RunUninstallPage(); }, QString()));
        case WindowModuleMode::Screenshots:
            // Only the screenshot mode uses the argument, read as UTF-8.
            return static_cast<int>(RunInApplication(TakeScreenshots, QString::fromUtf8(argument)));
    }
    return static_cast<int>(WindowOutcome::NotRun);
}
