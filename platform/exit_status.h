#pragma once

// Exit statuses of the process.
enum ExitStatus {
    ExitSuccess = 0,  // success, help, version, a normal end of the window
    ExitRefused = 1,  // the command line was refused, a check printed "Error: ", or standard output failed
    ExitNothingConverted = 2,
    ExitAlreadyRunning = 3,  // another copy of the same version holds the lock
    ExitNoWindow = 4,        // the window cannot open: no display, or no window module
};
