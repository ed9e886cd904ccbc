// The one-shot modes of the real executable: -T photographs the window into
// JPEG files on Qt's offscreen platform, -U and -T without a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <filesystem>

#include "e2e_support.h"

namespace {

struct OneShotHome {
    QTemporaryDir config;
    QTemporaryDir runtime;
    QString configFile() const { return config.path() + QStringLiteral("/Tolvane/rastoc/config.ini"); }
    // Points the XDG config and runtime folders at the two temporary folders and strips DISPLAY
    // and WAYLAND_DISPLAY, so no real display or user settings are reached. With a display, Qt is
    // sent to its offscreen platform; without one, QT_QPA_PLATFORM is removed so the program finds
    // no display at all.
    QProcessEnvironment environment(bool display = true) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }
};

// Waits up to 120000 ms (two minutes) for the program. A run that did not exit normally counts as
// crashed, and both output streams are decoded as UTF-8.
RunResult RunWith(const QProcessEnvironment& env, const QStringList& args,
                  const QString& program = QStringLiteral(RASTOCCMD_PATH)) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(120000);
    RunResult r;
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The size in a JPEG's start-of-frame marker; false when the bytes are not
// a whole JPEG file.
bool JpegSize(const QByteArray& bytes, int* width, int* height) {
    // A whole JPEG starts with the FF D8 start marker and ends with the FF D9 end marker.
    if (!bytes.startsWith("\xff\xd8") || !bytes.endsWith("\xff\xd9")) return false;
    qsizetype i = 2;
    // Walks the segments: each is FF, a marker byte and a big-endian length that counts itself but
    // not those two bytes. For example, a segment at 2 with length 16 puts the next one at 20. The
    // i + 9 bound keeps the reads up to i + 8 inside the array.
    while (i + 9 < bytes.size()) {
        if (static_cast<uchar>(bytes[i]) != 0xff) return false;
        const auto marker = static_cast<uchar>(bytes[i + 1]);
        const int length = (static_cast<uchar>(bytes[i + 2]) << 8) | static_cast<uchar>(bytes[i + 3]);
        // Markers C0 to C2 are start-of-frame segments. After the length and one precision byte
        // come the height and then the width, each as two big-endian bytes.
        if (marker >= 0xc0 && marker <= 0xc2) {
            *height = (static_cast<uchar>(bytes[i + 5]) << 8) | static_cast<uchar>(bytes[i + 6]);
            *width = (static_cast<uchar>(bytes[i + 7]) << 8) | static_cast<uchar>(bytes[i + 8]);
            return true;
        }
        i += 2 + length;
    }
    // Reached when no frame segment comes before the bound, or when the segment lengths lead off
    // the data.
    return false;
}

// An unreadable file gives an empty array, which JpegSize rejects.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both pictures in the folder: the full one at least the window's inner
// size, the small one 180 wide with the full one's proportions.
void ExpectShots(const QString& folder) {
    int width = 0, height = 0, smallWidth = 0, smallHeight = 0;
    ASSERT_TRUE(JpegSize(ReadAll(folder + QStringLiteral("/rastoc1.jpg")), &width, &height));
    ASSERT_TRUE(JpegSize(ReadAll(folder + QStringLiteral("/rastoc1x.jpg")), &smallWidth, &smallHeight));
    EXPECT_GE(width, 510);
    EXPECT_GE(height, 200);
    EXPECT_EQ(smallWidth, 180);
    // The small height follows the full picture's proportions. For example, 600 x 400 gives a
    // ratio of 1.5 and 180 / 1.5 = 120.
    EXPECT_EQ(smallHeight, std::lround(180.0F / (static_cast<float>(width) / static_cast<float>(height))));
}

// The program folder's files (executable, modules, themes) linked or copied
// into a folder of their own.
bool CopyProgramFolder(const QString& to) {
    namespace fs = std::filesystem;
    const fs::path from = QFileInfo(QStringLiteral(RASTOCCMD_PATH)).absolutePath().toStdString();
    std::error_code error;
    for (const char* name : {"rastoccmd", "librastoc-window.so", "librastoc-drawing.so"}) {
        const fs::path target = fs::path(to.toStdString()) / name;
        // A hard link is tried first. When it fails, the file is copied instead, and success
        // clears the error again.
        fs::create_hard_link(from / name, target, error);
        if (error && !fs::copy_file(from / name, target, error)) return false;
    }
    // Only this copy's error decides the result, because each earlier success left the error
    // cleared.
    fs::copy(from / "gfx", fs::path(to.toStdString()) / "gfx", fs::copy_options::recursive, error);
    return !error;
}

}  // namespace

TEST(Screenshots, WritesBothPicturesIntoTheFolderWithOrWithoutTheFinalSlash) {
    const OneShotHome home;
    for (const bool slash : {false, true}) {
        SCOPED_TRACE(slash ? "with /" : "without /");
        QTemporaryDir shots;
        const RunResult r =
            RunWith(home.environment(), {"-T", shots.path() + (slash ? QStringLiteral("/") : QString())});
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
        ExpectShots(shots.path());
        // Hidden files are counted too, so a leftover temporary file would make more than two.
        EXPECT_EQ(QDir(shots.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
    // Neither read nor written: the screenshots use no settings file.
    EXPECT_FALSE(QFile::exists(home.configFile()));
}

TEST(Screenshots, LeavesAnExistingConfigurationAlone) {
    const OneShotHome home;
    // The settings folder has to exist before the file can be written into it.
    QDir().mkpath(QFileInfo(home.configFile()).path());
    // Were it read, this would ask the update question at once.
    const QByteArray config =
        "\xEF\xBB\xBF[General]\r\nUpdate Range = 0\r\nUpdate Date = 1000\r\n[Window]\r\nWidth = 900\r\n";
    {
        // The inner block closes the file, so every byte is on disk before the program runs.
        QFile file(home.configFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(config);
    }
    QTemporaryDir shots;
    const RunResult r = RunWith(home.environment(), {"-T", shots.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    ExpectShots(shots.path());
    // Compared byte for byte, so even a rewrite with the same settings would fail here.
    EXPECT_EQ(ReadAll(home.configFile()), config);
}

TEST(Screenshots, AMissingFolderEndsAtOnceEvenWithoutADisplay) {
    const OneShotHome home;
    QTemporaryDir base;
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "display" : "no display");
        // Three unusable folders: one that is missing, a nested missing one with a final slash,
        // and a regular file. Each must end with status 0 and no output, with and without a
        // display.
        for (const QString& folder : {base.filePath(QStringLiteral("missing")), base.filePath(QStringLiteral("a/b/")),
                                      base.filePath(QStringLiteral("file.txt"))}) {
            SCOPED_TRACE(folder.toStdString());
            // Creates file.txt again before each run, so the third folder always names an existing
            // file.
            QFile(base.filePath(QStringLiteral("file.txt"))).open(QIODevice::WriteOnly);
            const RunResult r = RunWith(home.environment(display), {"-T", folder});
            EXPECT_FALSE(r.crashed);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err, QString());
        }
    }
    // Afterwards only file.txt remains, so no run created any folder.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"file.txt"});
}

TEST(Screenshots, WithoutAFolderWritesIntoTheRealProgramFolderThroughALink) {
    const OneShotHome home;
    QTemporaryDir program, links;
    // A private copy of the program folder, so the pictures written there cannot touch the build
    // folder.
    ASSERT_TRUE(CopyProgramFolder(program.path()));
    const QString link = links.filePath(QStringLiteral("rastoccmd"));
    ASSERT_TRUE(QFile::link(program.filePath(QStringLiteral("rastoccmd")), link));
    // Started through a symbolic link in another folder and with no folder argument. The pictures
    // must land beside the linked executable, and the link's own folder must hold nothing but the
    // link.
    const RunResult r = RunWith(home.environment(), {"-T"}, link);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    ExpectShots(program.path());
    EXPECT_EQ(QDir(links.path()).entryList(QDir::Files), QStringList{"rastoccmd"});
}

TEST(OneShotModes, WithoutADisplayOneLineAndStatus4) {
    const OneShotHome home;
    QTemporaryDir shots;
    // Both -U and -T must fail the same way without a display: status 4 and the one line on
    // standard error.
    for (const QStringList& args : {QStringList{"-U"}, QStringList{"-T", shots.path()}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const RunResult r = RunWith(home.environment(false), args);
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QStringLiteral("The window cannot open: no display is reachable.\n"));
    }
    // The shots folder stays empty and no settings file appears.
    EXPECT_TRUE(QDir(shots.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(home.configFile()));
}
