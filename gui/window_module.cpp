// The window module's one entry, called by start-up through platform/.
#include "gui/window_mode.h"

extern "C" __attribute__((visibility("default"))) int RastocRunWindow(int mode, const char* argument) {
    static_cast<void>(argument);  // the screenshot mode's folder, once that mode exists
    switch (static_cast<WindowModuleMode>(mode)) {
        case WindowModuleMode::MainWindow:
            return static_cast<int>(RunWindowMode());
    }
    return static_cast<int>(WindowOutcome::NotRun);
}
