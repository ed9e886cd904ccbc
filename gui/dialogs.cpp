/*
 * Shows the program's message boxes and its small fixed-layout dialogs: the About window, the
 * converter search and the uninstall page. Each is parented to DialogOwner, run modally and then
 * deleted through a QPointer, because its owner may delete it first. Texts come from the string
 * table by group and key. Links and the search address are opened through OpenWithShell rather
 * than by Qt's own link handling. ConverterSearchTarget and CleanExtension turn the two typed
 * extensions into a search address, or into an empty string that brings up a warning.
 */
#include "gui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "platform/desktop_opener.h"
#include "settings/product.h"
#include "strings/string_table.h"

namespace {
// The box's parent may go away while the box runs, hence the guard.
int RunBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton) {
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, DialogOwner());
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setDefaultButton(defaultButton);
    // exec blocks until the box closes and returns the pressed StandardButton as an int; if the
    // parent deleted the box meanwhile, the guard is null and the delete does nothing.
    const int answer = box->exec();
    delete box.data();
    return answer;
}

// Looks a text up by group and key, for example ("Msg", "Warning").
QString Text(const char* group, const char* key) {
    return GetString(QLatin1String(group), QLatin1String(key));
}

// The most of a field's text that counts as an extension.
constexpr int kExtensionLength = 12;

// A small fixed-size window with a title bar and a close box only, owned by
// the window in front.
QDialog* MakeSmallWindow(const char* objectName, const QString& title, int width, int height) {
    // CustomizeWindowHint drops the default title-bar buttons, so only the listed title, system
    // menu and close box appear; the fixed size rules out resizing.
    auto* dialog = new QDialog(DialogOwner(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setWindowTitle(title);
    dialog->setFixedSize(width, height);
    return dialog;
}

QLabel* MakeText(QWidget* parent, const char* objectName, const QString& text, const QRect& place,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

// A link that opens its target through the desktop opener; the window stays.
QLabel* MakeLink(QWidget* parent, const char* objectName, const QString& shown, const QString& target,
                 const QRect& place) {
    // Both the address and the shown text are escaped, so an & becomes &amp; and a quote cannot
    // end the href early.
    const QString html = QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                             .arg(target.toHtmlEscaped(), shown.toHtmlEscaped());
    QLabel* link = MakeText(parent, objectName, html, place);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // With Qt's own opening turned off, a click only raises linkActivated, which hands the address
    // to OpenWithShell.
    link->setOpenExternalLinks(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(shown);
    QObject::connect(link, &QLabel::linkActivated, [](const QString& address) { OpenWithShell(address); });
    return link;
}

// Runs a dialog until it closes; the guard covers an owner that goes first.
void RunDialog(QDialog* dialog) {
    QPointer<QDialog> guard = dialog;
    dialog->exec();
    delete guard.data();
}

QString MailAddressShown() {
    QString address = QString::fromLatin1(SupportMailAddress);
    // "mailto:" is seven characters, so "mailto:a@b" shows as "a@b"; an address without the prefix
    // is shown whole.
    if (address.startsWith(QLatin1String("mailto:"))) address.remove(0, 7);
    return address;
}

}  // namespace

// A modal dialog comes first, then the active window, then the main window, so a box raised from a
// dialog is owned by that dialog.
QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return MainWindow.window;
}

void ShowInfo(const QString& title, const QString& text) {
    RunBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskQuestion(const QString& title, const QString& text) {
    // Yes is the default, so Enter agrees; any other answer gives false.
    return RunBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void ShowWarning(const QString& text) {
    RunBox(QMessageBox::Warning, Text("Msg", "Warning"), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskWarning(const QString& text) {
    return RunBox(QMessageBox::Warning, Text("Msg", "Warning"), text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) == QMessageBox::Yes;
}

void ShowError(const QString& text) {
    RunBox(QMessageBox::Critical, Text("Msg", "Error"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void OpenAbout() {
    // Every item sits at a fixed pixel position in the 360 by 240 window: the banner at the top, a
    // sunken frame behind the texts, and OK at the bottom.
    QDialog* about = MakeSmallWindow("AboutWindow", Text("About", "Title"), 360, 240);

    auto* banner = MakeText(about, "AboutBanner", QString(), QRect(0, 0, 360, 40));
    banner->setPixmap(QPixmap::fromImage(AboutBanner));
    auto* frame = new QFrame(about);
    frame->setObjectName(QStringLiteral("AboutFrame"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setGeometry(0, 40, 360, 150);

    MakeText(about, "AboutTitleText", TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion),
             QRect(20, 50, 320, 20), Qt::AlignCenter);
    MakeText(about, "AboutCopyrightText", QString::fromUtf8(CopyrightText), QRect(20, 70, 320, 20), Qt::AlignCenter);
    MakeText(about, "AboutWebLabel", Text("About", "Website"), QRect(80, 100, 60, 20));
    MakeText(about, "AboutEmailLabel", Text("About", "Email"), QRect(80, 120, 50, 20));
    MakeLink(about, "AboutWebLink", QString::fromLatin1(WebSiteAddress), QString::fromLatin1(WebSiteAddress),
             QRect(140, 100, 215, 20));
    MakeLink(about, "AboutEmailLink", MailAddressShown(), QString::fromLatin1(SupportMailAddress),
             QRect(140, 120, 215, 20));

    // Enter presses the default button and Escape rejects: both close, like OK.
    auto* ok = new QPushButton(Text("Dialog", "OK"), about);
    ok->setObjectName(QStringLiteral("AboutOkButton"));
    ok->setGeometry(140, 200, 80, 25);
    ok->setDefault(true);
    ok->setFocus();
    // OK accepts, which ends RunDialog's exec, and the window is deleted there.
    QObject::connect(ok, &QPushButton::clicked, about, &QDialog::accept);

    RunDialog(about);
}

// Keeps only ASCII digits and letters, in order: ".J-pg 2" gives "Jpg2"; any other character,
// accented letters included, is dropped.
QString CleanExtension(const QString& text) {
    QString clean;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) clean += c;
    }
    return clean;
}

QString ConverterSearchTarget(const QString& fromText, const QString& toText) {
    // The text is lowercased and cut to 12 characters before cleaning, so punctuation counts
    // toward the 12: ".tar.gz" becomes "targz".
    const QString from = CleanExtension(fromText.toLower().left(kExtensionLength));
    const QString to = CleanExtension(toText.toLower().left(kExtensionLength));
    // An empty result on either side means no search address.
    if (from.isEmpty() || to.isEmpty()) return QString();
    // From "PNG" and ".jpg" the address ends in "png-jpg/".
    return QString::fromLatin1(ConverterSearchAddress) + from + u'-' + to + u'/';
}

void OpenFindConverter() {
    QDialog* finder = MakeSmallWindow("FindConverterWindow", Text("Custom-Converter", "Title"), 370, 60);

    MakeText(finder, "FromExtensionLabel", Text("Custom-Converter", "From"), QRect(10, 23, 40, 20));
    auto* from = new QLineEdit(finder);
    from->setObjectName(QStringLiteral("FromExtensionField"));
    from->setGeometry(50, 20, 80, 20);
    MakeText(finder, "ToExtensionLabel", Text("Custom-Converter", "To"), QRect(150, 23, 30, 20));
    auto* to = new QLineEdit(finder);
    to->setObjectName(QStringLiteral("ToExtensionField"));
    to->setGeometry(180, 20, 80, 20);
    // The labels found are the ones made just above; as buddies, their mnemonics move focus to the
    // fields.
    finder->findChild<QLabel*>(QStringLiteral("FromExtensionLabel"))->setBuddy(from);
    finder->findChild<QLabel*>(QStringLiteral("ToExtensionLabel"))->setBuddy(to);

    // The default button: Enter in either field searches; Escape closes.
    auto* search = new QPushButton(Text("Custom-Converter", "Search"), finder);
    search->setObjectName(QStringLiteral("SearchButton"));
    search->setGeometry(280, 18, 80, 25);
    search->setDefault(true);
    QObject::connect(search, &QPushButton::clicked, finder, [finder, from, to] {
        const QString target = ConverterSearchTarget(from->text(), to->text());
        if (target.isEmpty()) {
            ShowWarning(Text("Msg", "Empty extensions"));
            return;
        }
        // The window is hidden before the opener runs, and then accept ends RunDialog's exec.
        finder->hide();
        OpenWithShell(target);
        finder->accept();
    });

    from->setFocus();
    RunDialog(finder);
}

void RunUninstallPage() {
    QDialog* page = MakeSmallWindow("UninstallWindow", Text("Uninstall", "Title"), 300, 100);
    auto* box = new QCheckBox(Text("Uninstall", "Uninstall Text"), page);
    box->setObjectName(QStringLiteral("FullUninstallBox"));
    box->setGeometry(30, 20, 250, 20);
    // The box starts checked; Next opens the uninstall page only while it is checked, and Next
    // closes the window either way.
    box->setChecked(true);
    auto* next = new QPushButton(Text("Uninstall", "Next"), page);
    next->setObjectName(QStringLiteral("NextButton"));
    next->setGeometry(200, 60, 80, 25);
    next->setDefault(true);
    QObject::connect(next, &QPushButton::clicked, page, [page, box] {
        if (box->isChecked()) OpenWithShell(QString::fromLatin1(UninstallPageAddress));
        page->accept();
    });
    next->setFocus();
    RunDialog(page);
}
