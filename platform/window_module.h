#pragma once
#include <QString>

// The window front end (Qt Widgets) lives in a module beside the executable,
// loaded only when a window is to open: a command-line run never loads a
// GUI library. The module uses the executable's own settings, job and
// string table; it carries no copy of them.

inline constexpr const char* kWindowModuleName = "librastoc-window.so";
inline constexpr const char* kWindowEntrySymbol = "RastocRunWindow";

// What the module is asked to run.
enum class WindowModuleMode : int {
    MainWindow = 0,     // window mode: the main window until the user quits
    UninstallPage = 1,  // the uninstall page window until Next or close
    Screenshots = 2,    // the main window photographed into the folder given
};

// How a run of the module ended.
enum class WindowOutcome : int {
    Closed = 0,     // the window ran and was closed; the settings are ready to save
    NoDisplay = 1,  // no display could be reached; the line saying so is printed
    NotRun = 2,     // the module does not know the mode
};

// The module's one entry: runs the mode with its argument (UTF-8) and
// returns a WindowOutcome.
using WindowEntry = int (*)(int mode, const char* argument);

// Loads the module and runs its entry. False when the module cannot be
// loaded, with the reason in *error; otherwise *outcome says how it ended.
bool RunWindowModule(WindowModuleMode mode, const QString& argument, WindowOutcome* outcome, QString* error);
