/*
 * Builds the Help menu's targets from the product constants and passes them to OpenWithShell.
 * DesktopUrl and OpenWithDesktop turn any target into an address for QDesktopServices.
 */
#include "gui/desktop_links.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

#include "platform/desktop_opener.h"
#include "settings/product.h"

QString UserManualTarget() {
    return QString::fromLatin1(ShortName) + QStringLiteral(".chm");
}

QString FeedbackMailTarget() {
    return QString::fromLatin1(SupportMailAddress) + QStringLiteral("?subject=") +
           TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion) + QStringLiteral(" Feedback");
}

QString HomepageTarget() {
    return QString::fromLatin1(ProductPageAddress);
}

void OpenUserManual() {
    OpenWithShell(UserManualTarget());
}

void OpenFeedbackMail() {
    OpenWithShell(FeedbackMailTarget());
}

void OpenHomepage() {
    OpenWithShell(HomepageTarget());
}

QUrl DesktopUrl(const QString& target, const QString& currentFolder) {
    // A scheme is at least two characters, so no one-letter prefix is taken for one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // An empty target gives an invalid URL, which OpenWithDesktop ignores.
    if (target.isEmpty()) return QUrl();
    if (scheme.match(target).hasMatch()) return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(target)));
}

void OpenWithDesktop(const QString& target) {
    const QUrl url = DesktopUrl(target, QDir::currentPath());
    if (url.isValid()) QDesktopServices::openUrl(url);
}
