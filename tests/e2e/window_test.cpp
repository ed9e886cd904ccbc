// Window mode of the real executable on Qt's offscreen platform: start,
// close by signal, the configuration file it leaves, the second copy, no
// display.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QRegularExpression>

#include "e2e_support.h"

namespace {

// Settings and lock folders of one test, and the environment that uses them.
struct WindowHome {
    // Both folders are private to one test and removed when it ends, so no settings file or lock
    // carries over between tests.
    QTemporaryDir config;
    QTemporaryDir runtime;
    QString configFile() const { return config.path() + QStringLiteral("/Tolvane/rastoc/config.ini"); }
    // DISPLAY and WAYLAND_DISPLAY are always removed, so no test reaches a real display. An empty
    // platform also removes QT_QPA_PLATFORM, leaving the choice to Qt.
    QProcessEnvironment environment(const QString& platform = QStringLiteral("offscreen")) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (platform.isEmpty())
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        return env;
    }
    void writeConfig(const QByteArray& bytes) const {
        // Creates the nested settings folders before the file is written.
        QDir().mkpath(QFileInfo(configFile()).path());
        QFile file(configFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readConfig() const {
        QFile file(configFile());
        // A file that was never written reads as empty, so checks on its contents fail without
        // crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// True once the process handles the signal itself, read from its status in
// /proc; false when it ends first or the time runs out.
bool WaitUntilCatching(QProcess* process, int signal) {
    const QString status = QStringLiteral("/proc/%1/status").arg(process->processId());
    // SigCgt is a hex mask in which signal n is bit n - 1. SIGTERM, 15, is bit 14, or 0x4000.
    const quint64 bit = quint64(1) << (signal - 1);
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QFile file(status);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("SigCgt:") && (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit)) return true;
        }
        // Waiting on the process's end between looks: a window that ends by itself fails at once.
        if (process->waitForFinished(10)) return false;
    }
    return false;
}

// ready is false when the start fails or the signal is never caught in time. status stays -1 when
// the process never started.
struct WindowEnd {
    bool ready = false;
    bool crashed = false;
    int status = -1;
    QString err;
};

// Starts the window, waits until it takes SIGTERM as a close request, sends it.
WindowEnd RunWindowUntilTerminated(const WindowHome& home, const QStringList& args = {}) {
    QProcess process;
    process.setProcessEnvironment(home.environment());
    process.start(QStringLiteral(RASTOCCMD_PATH), args);
    WindowEnd end;
    // A failed start returns the defaults: not ready, with status -1.
    if (!process.waitForStarted()) return end;
    end.ready = WaitUntilCatching(&process, SIGTERM);
    // Sent even when the window never got ready. An uncaught SIGTERM then ends the process
    // abnormally, and crashed reports it.
    process.terminate();
    process.waitForFinished(60000);
    end.crashed = process.exitStatus() != QProcess::NormalExit;
    end.status = process.exitCode();
    end.err = QString::fromUtf8(process.readAllStandardError());
    return end;
}

// Runs the executable under the given environment and collects both output streams, waiting up to
// 60 seconds.
RunResult RunWith(const QProcessEnvironment& env, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RASTOCCMD_PATH), args);
    p.waitForFinished(60000);
    RunResult r;
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The value of a key in the file's text, or empty.
QString ConfigValue(const QByteArray& file, const char* key) {
    // The key must sit between CRLFs at the start of a line, so "Width" does not match a longer
    // key ending in Width. Only the first occurrence counts. "\r\nWidth = 510\r\n" gives "510".
    const QRegularExpression line(
        QStringLiteral("\r\n%1 = ([^\r]*)\r\n").arg(QRegularExpression::escape(QLatin1String(key))));
    return line.match(QString::fromUtf8(file)).captured(1);
}

}  // namespace

TEST(Window, StartsWithoutAnInputAndEndsOnSigtermLeavingTheConfiguration) {
    // With no arguments, with a bare file name, or with -q, the window is still expected to open.
    for (const QStringList& args : {QStringList{}, QStringList{"picture.png"}, QStringList{"-q"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const WindowHome home;
        const WindowEnd end = RunWindowUntilTerminated(home, args);
        EXPECT_TRUE(end.ready);
        EXPECT_FALSE(end.crashed);
        EXPECT_EQ(end.status, 0) << end.err.toStdString();

        const QByteArray file = home.readConfig();
        // The file begins with the UTF-8 byte order mark and an empty line, then [General].
        ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF\r\n[General]\r\n"));
        EXPECT_TRUE(file.endsWith("\r\n"));
        // Every newline belongs to a CRLF, so no bare LF appears.
        EXPECT_EQ(file.count('\n'), file.count("\r\n"));
        QStringList groups;
        for (const QByteArray& line : file.split('\n'))
            if (line.startsWith('[')) groups << QString::fromUtf8(line.trimmed());
        EXPECT_EQ(groups, QStringList({"[General]", "[Window]", "[Interface]", "[Input]", "[Output]", "[Transform]",
                                       "[Adjustment]", "[Frame]", "[Watermark]", "[Advanced]", "[File]", "[Privacy]"}));
        // The placement the window had: the default size, centred on the 800 x 800 offscreen screen.
        EXPECT_EQ(ConfigValue(file, "IsMaximized"), QStringLiteral("0"));
        EXPECT_EQ(ConfigValue(file, "Width"), QStringLiteral("510"));
        EXPECT_EQ(ConfigValue(file, "Height"), QStringLiteral("260"));
        // Centring gives (800 - 510) / 2 = 145 and (800 - 260) / 2 = 270.
        EXPECT_EQ(ConfigValue(file, "X"), QStringLiteral("145"));
        EXPECT_EQ(ConfigValue(file, "Y"), QStringLiteral("270"));
    }
}

TEST(Window, HostileSettingsStillGiveAWindowOnTheScreen) {
    const WindowHome home;
    // An oversized width, zero height, off-screen position, unknown theme and invalid UTF-8 in a
    // path all have to be survived.
    home.writeConfig(
        QByteArray("\xEF\xBB\xBF\r\n[General]\r\nCFG = 18\r\nSave Window Position = 1\r\n"
                   "[Window]\r\nIsMaximized = 0\r\nWidth = 100000\r\nHeight = 0\r\nX = -5000\r\nY = 99999\r\n"
                   "[Interface]\r\nUI Theme = no-such-theme\r\nUI Size = 7\r\n"
                   "[File]\r\nRecent Out Folders = /tmp/\xFF\xFE\xC3(\r\n"));
    const WindowEnd end = RunWindowUntilTerminated(home);
    EXPECT_TRUE(end.ready);
    EXPECT_EQ(end.status, 0) << end.err.toStdString();
    const QByteArray file = home.readConfig();
    const int x = ConfigValue(file, "X").toInt();
    const int y = ConfigValue(file, "Y").toInt();
    const int width = ConfigValue(file, "Width").toInt();
    const int height = ConfigValue(file, "Height").toInt();
    EXPECT_GE(width, 510);
    EXPECT_EQ(height, 260);
    // The whole saved window has to lie inside the 800 x 800 screen.
    EXPECT_TRUE(QRect(0, 0, 800, 800).contains(QRect(x, y, width, height))) << x << ',' << y << ' ' << width;
    // The UI Size value is expected back exactly as it was written.
    EXPECT_EQ(ConfigValue(file, "UI Size"), QStringLiteral("7"));
}

TEST(Window, ASecondWindowEndsSilentlyWhileACommandLineRunSaysWhy) {
    const WindowHome home;
    QProcess first;
    first.setProcessEnvironment(home.environment());
    first.start(QStringLiteral(RASTOCCMD_PATH), QStringList());
    ASSERT_TRUE(first.waitForStarted());
    // The first window must be running and handling SIGTERM before the second copies start, so
    // they find it there.
    ASSERT_TRUE(WaitUntilCatching(&first, SIGTERM));

    for (const QStringList& args : {QStringList{}, QStringList{"-q"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const RunResult second = RunWith(home.environment(), args);
        // A second window ends with status 3 and prints nothing, with or without -q.
        EXPECT_EQ(second.status, 3);
        EXPECT_EQ(second.out, QString());
        EXPECT_EQ(second.err, QString());
    }
    const RunResult commandLine = RunWith(home.environment(), {QStringLiteral("-i"), QStringLiteral("a.png")});
    EXPECT_EQ(commandLine.status, 3);
    EXPECT_EQ(commandLine.out, QString());
    // A command-line run with an input ends with the same status but explains itself in exactly
    // one stderr line.
    EXPECT_EQ(commandLine.err.count(u'\n'), 1);

    // The first window must still end cleanly after the others have been refused.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(Window, WithoutADisplayOneLineAndStatus4) {
    const WindowHome home;
    const struct {
        const char* name;
        QProcessEnvironment env;
    } cases[] = {
        {"nothing names a display", home.environment(QString())},
        // Qt's own failure to reach the display, which would abort, ends the same way.
        {"an X display that is not there",
         [&] {
             // Asks for the xcb platform with a display number that nothing serves.
             QProcessEnvironment env = home.environment(QStringLiteral("xcb"));
             env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7391"));
             return env;
         }()},
    };
    for (const auto& c : cases) {
        for (const QStringList& args : {QStringList{}, QStringList{"picture.png"}, QStringList{"-p"}}) {
            SCOPED_TRACE(c.name + (u' ' + args.join(u' ')).toStdString());
            const RunResult r = RunWith(c.env, args);
            EXPECT_FALSE(r.crashed);
            EXPECT_EQ(r.status, 4);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err, QStringLiteral("The window cannot open: no display is reachable.\n"));
        }
    }
    // When no window opened, no settings file is left behind.
    EXPECT_FALSE(QFile::exists(home.configFile()));
}
