#pragma once

// Puts /dev/null on each of standard input, output and error that is closed,
// so no file the program opens later takes their place and receives console
// text. Call first, before anything is opened. False when /dev/null cannot
// be opened.
bool OpenStandardDescriptors();

// Ends the process at once with the status, after flushing the standard streams.
[[noreturn]] void EndProcess(int status);
// Ends the process with the status after flushing the standard streams,
// without running exit handlers or destructors: for a library that cannot
// be returned from safely.
[[noreturn]] void EndProcessNow(int status);
