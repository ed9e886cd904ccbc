#pragma once
#include <QString>

// The one file being written under a temporary name. While a path is
// registered, SIGINT, SIGTERM, SIGHUP and SIGQUIT first remove that file and
// then end the process as the signal would have, so an interrupted
// conversion leaves no partial file behind. A file-size limit (SIGXFSZ) does
// not end the process: the write that passes it fails as on a full disk.
// The handlers are installed on the first registration; a signal the process
// was started to ignore stays ignored, and a handler the process had already
// installed (a close request) still runs after the file is removed, every
// time, with the process going on.
void RegisterTemporaryFile(const QString& path);
// Forgets the path (it has been renamed or deleted).
void UnregisterTemporaryFile();
