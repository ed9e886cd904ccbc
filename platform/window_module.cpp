#include "platform/window_module.h"

#include <dlfcn.h>

#include "platform/program_folder.h"

bool RunWindowModule(WindowModuleMode mode, const QString& argument, WindowOutcome* outcome, QString* error) {
    const QString path = ProgramFolder() + QString::fromLatin1(kWindowModuleName);
    // Global lookup first: the module's references to the settings, the job
    // and the other shared records bind to the executable's definitions.
    void* module = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        *error = QStringLiteral("The window module cannot be loaded: ") + QString::fromLocal8Bit(dlerror());
        return false;
    }
    auto entry = reinterpret_cast<WindowEntry>(dlsym(module, kWindowEntrySymbol));
    if (!entry) {
        *error = QStringLiteral("The window module ") + path + QStringLiteral(" has no entry.");
        return false;
    }
    *outcome = static_cast<WindowOutcome>(entry(static_cast<int>(mode), argument.toUtf8().constData()));
    // The module stays loaded: Qt leaves handlers and threads behind it.
    return true;
}
