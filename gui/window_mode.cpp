#include "gui/window_mode.h"

#include <QApplication>
#include <QList>
#include <QScreen>
#include <utility>

#include "gui/desktop_links.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/themes.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/desktop_opener.h"
#include "platform/display.h"
#include "platform/exit_status.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "settings/config_file.h"
#include "strings/string_table.h"

namespace {

// While the application object is made, Qt's messages are held back: when
// no platform plugin can start, Qt ends with a fatal message and an abort,
// which becomes the one line and the exit status of a missing display.
QtMessageHandler previousHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldMessages;

void HoldStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        PrintErrorLine(NoDisplayLine());
        EndProcessNow(ExitNoWindow);
    }
    heldMessages.append({type, message});
}

void ReleaseStartMessages() {
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const auto& [type, message] : std::as_const(heldMessages))
        if (previousHandler) previousHandler(type, context, message);
    heldMessages.clear();
}

}  // namespace

QString NoDisplayLine() {
    return QStringLiteral("The window cannot open: no display is reachable.");
}

WindowOutcome RunInApplication(void (*body)(const QString& argument), const QString& argument) {
    if (!DisplayNamed()) {
        PrintErrorLine(NoDisplayLine());
        return WindowOutcome::NoDisplay;
    }
    // Qt gets the program's name only, so it takes none of the parameters for itself.
    QByteArray name = ProgramPath().toLocal8Bit();
    int argc = 1;
    char* argv[] = {name.data(), nullptr};
    previousHandler = qInstallMessageHandler(HoldStartMessage);
    QApplication application(argc, argv);
    ReleaseStartMessages();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        PrintErrorLine(NoDisplayLine());
        return WindowOutcome::NoDisplay;
    }
    QApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    // The default position of the window depends on the screen's size.
    RegisterPrimaryDesktopSize({screen->size().width(), screen->size().height()});
    const DesktopOpener previousOpener = SetDesktopOpener(OpenWithDesktop);
    body(argument);
    SetDesktopOpener(previousOpener);
    return WindowOutcome::Closed;
}

WindowOutcome RunWindowMode() {
    return RunInApplication(
        [](const QString&) {
            LoadConfig();
            LoadStringTable(QString());
            LoadBuiltInImages();
            ListThemes();
            LoadThemeImages(true, true, true);
            BuildMainWindow();
            FinishMainWindowStart();
            RunMainLoop();
            DestroyMainWindow();
        },
        QString());
}
