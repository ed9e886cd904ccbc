// Entry of rastoccmd: start-up, the single-instance guard, then the command
// line or the window.
#include <clocale>

#include "app/command_line.h"
#include "app/end_program.h"
#include "batch/job.h"
#include "engine/libraries.h"
#include "platform/console.h"
#include "platform/instance_lock.h"
#include "platform/native_text.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "settings/product.h"

int main(int argc, char** argv) {
    // First of all, so that no file opened below takes the place of a closed
    // standard descriptor and receives console text.
    if (!OpenStandardDescriptors()) EndProcess(ExitRefused);
    // Number reading and writing must not follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    for (int i = 1; i < argc; ++i) CommandLineParameters << DecodeNativeText(QByteArray(argv[i]));
    ConversionJob.programFolder = ProgramFolder();
    InitialiseImageLibraries();

    const QString guard = TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion);
    QString lockPath;
    switch (AcquireInstanceLock(guard, &lockPath)) {
        case InstanceLock::Acquired:
            break;
        case InstanceLock::HeldByAnother:
            // A second window ends silently; a command-line run says why it ends.
            if (!ParametersAskForWindow())
                PrintErrorLine(QStringLiteral("Another copy of ") + guard + QStringLiteral(" is running."));
            EndProgram(ExitAlreadyRunning);
        case InstanceLock::Unguarded:
            PrintErrorLine(QStringLiteral("Cannot use the lock file ") + lockPath +
                           QStringLiteral(" safely; running without the guard against a second copy."));
            break;
    }

    ParseCommandLine();
    EndProgram(RunWindow());
}
