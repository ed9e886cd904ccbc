#pragma once

// SIGTERM and SIGINT as a request to close the window: while watched, each
// of them writes one byte to a pipe instead of ending the process, and the
// window reads the pipe from its event loop. The handler does nothing but
// that write, which is async-signal-safe.

// Starts watching; returns the pipe's read end (non-blocking), or -1 when
// no pipe could be made. Watching again returns the same descriptor. A
// signal the process was started to ignore stays ignored.
int WatchCloseSignals();
// Reads what the pipe holds; true when at least one signal had arrived.
bool TakeCloseRequests();
