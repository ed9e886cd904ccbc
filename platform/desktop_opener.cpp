/*
 * Keeps the single installed opener in a global; OpenWithShell does nothing while none is
 * installed.
 */
#include "platform/desktop_opener.h"

namespace {
DesktopOpener installed = nullptr;
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    const DesktopOpener previous = installed;
    installed = opener;
    return previous;
}

void OpenWithShell(const QString& target) {
    if (installed) installed(target);
}
