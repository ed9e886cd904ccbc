#pragma once
#include <QString>
#include <QUrl>

// What the Help menu opens, through the desktop opener of platform/.

// The help file "rastoc.chm", relative to the current folder.
QString UserManualTarget();
// "mailto:" with the support address and the subject "<title> <version> Feedback".
QString FeedbackMailTarget();
// The product page of the maker's web site.
QString HomepageTarget();

void OpenUserManual();
void OpenFeedbackMail();
void OpenHomepage();

// The address the desktop is asked to open for a target: a target with a
// scheme ("https:", "mailto:") as it is, a path as a local file, a relative
// path taken from the folder given.
QUrl DesktopUrl(const QString& target, const QString& currentFolder);
// The desktop's own opener (xdg-open behind QDesktopServices); the window
// installs it as the opener of platform/.
void OpenWithDesktop(const QString& target);
