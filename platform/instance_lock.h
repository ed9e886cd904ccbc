#pragma once
#include <QString>

// How taking the per-version lock against a second copy came out.
enum class InstanceLock {
    Acquired,       // this process holds it until it ends or ReleaseInstanceLock
    HeldByAnother,  // another running copy of this version for this user holds it
    Unguarded,      // no safe place for the lock file: run without the guard
};

// Takes an exclusive lock on "<name>.lock" in $XDG_RUNTIME_DIR when that is a
// folder of this user that no one else can write, else on
// "<name>-<user id>.lock" in /tmp. The file is opened without following
// links and used only when it is a regular file of this user; it is never
// written. The lock file's path goes to *path when one is given.
InstanceLock AcquireInstanceLock(const QString& name, QString* path = nullptr);
void ReleaseInstanceLock();
