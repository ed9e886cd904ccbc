#include "app/end_program.h"

#include "platform/console.h"
#include "platform/instance_lock.h"
#include "platform/process.h"

void EndProgram(int status) {
    // Output that never arrived is a failure, whatever the run reported.
    QString reason;
    if (!FlushStandardOutput(&reason)) {
        PrintErrorLine(reason);
        status = ExitRefused;
    }
    ReleaseInstanceLock();
    EndProcess(status);
}
