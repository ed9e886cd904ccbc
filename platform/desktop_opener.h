#pragma once
#include <QString>

// Everything the program opens outside itself (the help file, web pages,
// mail links) goes through one opener. Command-line runs have none, so
// nothing is opened; the window installs the desktop's, tests a recorder.
using DesktopOpener = void (*)(const QString& target);

// Installs the opener (nullptr: none) and returns the one it replaces.
DesktopOpener SetDesktopOpener(DesktopOpener opener);
// Hands a file path (relative paths are taken from the current folder), an
// address or a "mailto:" link to the opener; the result is not examined.
void OpenWithShell(const QString& target);
