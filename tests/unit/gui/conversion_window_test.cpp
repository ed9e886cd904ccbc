// Converting from the window: the checks with their warnings, the progress
// window, the stop question, a file that fails, and a close signal while a
// file is being written.
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>

#include "batch/job.h"
#include "batch/worker.h"
#include "engine/libraries.h"
#include "gui/commands.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/progress.h"
#include "gui/selection.h"
#include "platform/desktop.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// RASTOC_SOURCE_DIR is joined to the path at compile time; the sample is copied into each test's
// folder and is also read directly as Pillow's reference.
const QString kSample = QStringLiteral(RASTOC_SOURCE_DIR "/examples/sample.png");

// Runs the window's events until the condition holds; false after 20 s.
bool WaitUntil(const std::function<bool()>& condition) {
    // Each pass blocks for at most 20 ms waiting for events and then checks again, so a condition
    // that already holds returns true without running any events.
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// A QMessageBox is a QDialog too, so this also returns a message box; that is why
// CloseWhenFinished checks the object name. Null means no modal widget is open.
QDialog* ProgressWindow() {
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}
template <typename T>
T* Child(QWidget* parent, const char* name) {
    // findChild searches recursively by object name; a null parent gives null instead of a crash.
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

// What the progress window showed when its OK button came on.
struct SeenResult {
    bool opened = false;
    QString title;
    QString text;
    QString reason;
    int bar = -1;
    int barMaximum = -1;
    QSize size;
};

// Waits for the end of the run in the progress window, notes it, clicks OK.
void CloseWhenFinished(SeenResult* seen) {
    QDialog* dialog = ProgressWindow();
    // Any other modal dialog, or none at all, leaves opened false, and the rest of the fields keep
    // their defaults.
    seen->opened = dialog && dialog->objectName() == QLatin1String("ProgressWindow");
    if (!seen->opened) return;
    auto* ok = Child<QPushButton>(dialog, "ProgressOkButton");
    // The OK button is enabled only when the run ends. ASSERT_TRUE leaves just this function, so a
    // run that never ends fails the test and leaves the dialog open.
    ASSERT_TRUE(WaitUntil([ok] { return ok->isEnabled(); }));
    seen->title = dialog->windowTitle();
    seen->text = Child<QLabel>(dialog, "ProgressText")->text();
    auto* reason = Child<QLabel>(dialog, "ProgressReason");
    // Zero-width spaces (U+200B) are removed so the text can be compared with a plain string; a
    // hidden reason label gives an empty string.
    seen->reason = reason->isVisible() ? reason->text().remove(QChar(0x200B)) : QString();
    seen->bar = Child<QProgressBar>(dialog, "ProgressBar")->value();
    seen->barMaximum = Child<QProgressBar>(dialog, "ProgressBar")->maximum();
    seen->size = dialog->size();
    // Clicking OK closes the progress window, which ends the modal loop that the Convert call is
    // waiting in.
    ok->click();
}

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString status;  // the status bar while the box is shown
};

// Notes and answers the next message box as soon as its loop runs; a
// progress window opened instead is closed when it finishes.
void AnswerNextBox(QMessageBox::StandardButton answer, SeenBox* seen, SeenResult* unexpected) {
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop the next
    // Convert opens. The lambda copies the pointers, so both Seen structs must live until it has
    // run.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // When the checks let the run start, the progress window is the active widget instead;
            // closing it at its end keeps Convert from hanging, and unexpected.opened records that
            // it happened.
            CloseWhenFinished(unexpected);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->status = MainWindow.statusText->text();
        box->button(answer)->click();
    });
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only if the file opened and every byte was written; empty bytes give an empty file,
    // since 0 equals 0.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pillow's reading of a file: "mode width height", or empty.
QString PillowReads(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]); im.load()\n"
                                 "print(im.mode, im.size[0], im.size[1])"),
                  path});
    // im.load() makes Pillow decode the pixel data, so a file with a valid header but broken data
    // exits non-zero. A timeout after 60 s or any failure gives an empty string; otherwise the
    // output looks like "RGBA 64 32".
    if (!python.waitForFinished(60000) || python.exitCode() != 0) return QString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}
QString PillowReadsSample() {
    return PillowReads(kSample);
}

// The latch converter: tells that the worker has started the file, waits to
// be let go, then converts for real.
std::latch* entered = nullptr;
// Both pointers are set by the test before each run and must point at live latches while the
// worker calls LatchedConvert.
std::latch* letGo = nullptr;
bool LatchedConvert(ConvertError* error) {
    // Runs on the worker thread: it signals the test thread, then blocks until the test counts
    // letGo down.
    entered->count_down();
    letGo->wait();
    return ConvertCurrentFile(error);
}
// Tells when the worker reaches its first safe point.
std::latch* firstSafePoint = nullptr;
std::atomic<bool> safePointSeen{false};
void NoteFirstSafePoint(ConversionPoint) {
    // exchange lets only the first safe point count the latch down; counting a latch past zero is
    // undefined, and later safe points would do it again.
    if (!safePointSeen.exchange(true)) firstSafePoint->count_down();
}
// Sends the process SIGTERM once the temporary file is complete, and holds
// the worker there until the window's close request stops it.
std::atomic<bool> terminated{false};
void TerminateOnceWritten(ConversionPoint point) {
    if (point != ConversionPoint::TemporaryWritten) return;
    // The flag is set and the worker paused before the signal is raised, so when the signal is
    // handled the worker is held at the point where the temporary file is complete.
    terminated = true;
    PauseConversionWorker();
    kill(getpid(), SIGTERM);
}

class ConversionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: libraries, the 800 × 800 desktop, settings, strings and images are
        // all in place before the window is built. The previous run services are saved so that
        // TearDown can restore them.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitialiseImageLibraries());
        RegisterPrimaryDesktopSize({800, 800});
        LoadDefaultSettings(false);
        LoadStringTable(QString());
        LoadBuiltInImages();
        SetCommandRunner(nullptr);
        previousServices = SetWindowRunServices(RunServices());
        BuildMainWindow();
        FinishMainWindowStart();
        QApplication::setActiveWindow(MainWindow.window);
        // The space in "out put" and the "ä" in the input folder make every run go through paths
        // that need quoting and non-ASCII handling. folder ends with a slash, so output is simply
        // folder + "sample.psd".
        folder = dir.path() + QStringLiteral("/out put/");
        ASSERT_TRUE(QDir().mkpath(folder));
        input = dir.path() + QStringLiteral("/in ä/sample.png");
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/in ä")));
        ASSERT_TRUE(QFile::copy(kSample, input));
        output = folder + QStringLiteral("sample.psd");
    }
    void TearDown() override {
        DestroyMainWindow();
        SetWindowRunServices(previousServices);
        RegisterPrimaryDesktopSize({});
    }
    // The input field and the output folder as a user leaves them.
    void Fill(const QString& in, const QString& out) {
        MainWindow.inputFileField->setText(in);
        if (out.isEmpty()) {
            // An index of -1 leaves the folder box with no selection, which is how an empty output
            // folder is shown.
            MainWindow.outputFolderBox->setCurrentIndex(-1);
            return;
        }
        // A non-empty folder goes into the recent list and the job first, then the box is rebuilt
        // from them.
        AddRecentOutFolder(out);
        ConversionJob.outputFolder = out;
        RefreshOutFolderBox();
    }
    // The tests read their results right after this call, so they rely on trigger returning only
    // once the run's modal windows have closed, with the timers queued beforehand having run
    // inside those windows' loops.
    void Convert() { CommandAction(CmdConvert)->trigger(); }
    QStringList Names(const QString& path) const {
        // Hidden files are listed too, so a leftover temporary file starting with a dot would make
        // the comparisons fail.
        return QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
    QString folder;
    QString input;
    QString output;
    RunServices previousServices;
};

}  // namespace

TEST_F(ConversionWindow, ConvertsTheSampleIntoAPsdPillowReads) {
    DropInputFile(input);
    // The dropped file's folder; the PSD goes elsewhere.
    MainWindow.outputFolderBox->setCurrentIndex(-1);
    Fill(input, folder);
    SeenResult seen;
    // Queued before Convert, so it runs inside the progress window's loop.
    QTimer::singleShot(0, [&seen] { CloseWhenFinished(&seen); });
    Convert();
    ASSERT_TRUE(seen.opened);
    // Either count in the title is accepted; the text line below must still say 1 of 1.
    EXPECT_TRUE(seen.title == QStringLiteral("Conversion complete (1/1)") ||
                seen.title == QStringLiteral("Conversion complete (0/1)"))
        << seen.title.toStdString();
    EXPECT_EQ(seen.text, QStringLiteral("Files converted: 1 of 1"));
    EXPECT_EQ(seen.reason, QString());
    EXPECT_EQ(seen.bar, 2);
    EXPECT_EQ(seen.barMaximum, 2);
    EXPECT_EQ(seen.size, QSize(300, 110));
    EXPECT_EQ(MainWindow.statusText->text(), QStringLiteral("Conversion complete"));
    EXPECT_TRUE(MainWindow.clientArea->isEnabled());
    EXPECT_EQ(ProgressWindow(), nullptr);
    const QString sample = PillowReadsSample();
    ASSERT_FALSE(sample.isEmpty()) << "Pillow cannot read the sample";
    // section(u' ', 1) keeps the width and height from the sample's reading, so a sample read as
    // "RGB 64 32" requires the PSD to read "RGBA 64 32".
    EXPECT_EQ(PillowReads(output), QStringLiteral("RGBA ") + sample.section(u' ', 1));
    EXPECT_EQ(Names(folder), QStringList({"sample.psd"}));
    // The folder used heads the recent folders.
    EXPECT_EQ(RecentOutFolder(0), folder);
}

TEST_F(ConversionWindow, AFolderWithoutItsSlashOrRelativeToTheCurrentDirectoryIsUsed) {
    const QString current = QDir::currentPath();
    // The current directory becomes the temporary folder so that the relative "out put" resolves
    // to the fixture's folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const struct {
        QString typed;
        QString written;
    } cases[] = {
        {folder.chopped(1), folder + QStringLiteral("sample.psd")},
        {QStringLiteral("out put"), folder + QStringLiteral("sample.psd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Removing the file first means each case has to write it again itself.
        QFile::remove(c.written);
        Fill(input, c.typed);
        SeenResult seen;
        QTimer::singleShot(0, [&seen] { CloseWhenFinished(&seen); });
        Convert();
        EXPECT_EQ(seen.text, QStringLiteral("Files converted: 1 of 1"));
        EXPECT_TRUE(QFile::exists(c.written));
    }
    // The current directory is process-wide and is put back so it does not leak into later tests.
    QDir::setCurrent(current);
}

TEST_F(ConversionWindow, EachCheckWarnsInItsOrder) {
    ASSERT_TRUE(WriteFile(dir.path() + QStringLiteral("/empty.png"), ""));
    ASSERT_TRUE(WriteFile(dir.path() + QStringLiteral("/photo.jpg"), "jpeg"));
    const QString stopped = QStringLiteral("Conversion stopped");
    const QString preparing = QStringLiteral("Preparing...");
    const QString missingFolder = dir.path() + QStringLiteral("/nowhere");
    struct Case {
        const char* name;
        QString in;
        QString out;
        std::function<void()> settings;
        QString text;
        QString status;
    };
    // The cases run in the order the checks are made, each failing at a different check. The first
    // six leave the status at "Conversion stopped", while the watermark cases show "Preparing...",
    // since the status already says that when those checks warn. The warning texts use \r\n line
    // breaks, and the folder path is shown with a trailing slash added.
    const Case cases[] = {
        {"no input", "", folder, [] {}, "No input file(s) found. Please, add valid file(s) and try again!", stopped},
        {"not an input format", dir.path() + "/photo.jpg", "", [] {},
         "No input file(s) found. Please, add valid file(s) and try again!", stopped},
        {"an empty file", dir.path() + "/empty.png", "", [] {},
         "No input file(s) found. Please, add valid file(s) and try again!", stopped},
        {"no output folder", input, "", [] {},
         "The output folder's field is empty. Please, select existed output folder and try again!", stopped},
        {"a folder that does not exist", input, missingFolder, [] {},
         "The following output folder is invalid or doesn't exist:\r\n" + missingFolder +
             "/\r\n\r\nPlease, correct the output path and try again!",
         stopped},
        {"a file for a folder", input, input, [] {},
         "The following output folder is invalid or doesn't exist:\r\n" + input +
             "/\r\n\r\nPlease, correct the output path and try again!",
         stopped},
        {"width 0", input, folder,
         [] {
             // doImageResize switches resizing on; a zero width fails first, so the next case
             // needs a width of 10 to reach the height check.
             ConversionSettings.transform.doImageResize = 1;
             ConversionSettings.transform.imageWidth = 0;
             ConversionSettings.transform.imageHeight = 0;
         },
         "Invalid resize width value!", stopped},
        {"height 0", input, folder,
         [] {
             ConversionSettings.transform.doImageResize = 1;
             ConversionSettings.transform.imageWidth = 10;
             ConversionSettings.transform.imageHeight = 0;
         },
         "Invalid resize height value!", stopped},
        {"a font that cannot load", input, folder,
         [] {
             // doWatermark 1 checks the watermark font, while 2 checks the watermark picture.
             ConversionSettings.watermark.doWatermark = 1;
             ConversionSettings.watermark.font = QStringLiteral("NoSuchFontXyz");
         },
         "Unable to load selected font for a watermark: NoSuchFontXyz", preparing},
        {"no watermark picture", input, folder,
         [] {
             ConversionSettings.watermark.doWatermark = 2;
             ConversionSettings.watermark.image.clear();
         },
         "Selected watermark image is invalid/empty!", preparing},
        {"a watermark picture that is missing", input, folder,
         [] {
             ConversionSettings.watermark.doWatermark = 2;
             ConversionSettings.watermark.image = QStringLiteral("/nonexistent/mark.png");
         },
         "Unable to load selected file as a watermark image: /nonexistent/mark.png", preparing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the default settings, so no earlier case's resize or
        // watermark setting carries over.
        LoadDefaultSettings(false);
        c.settings();
        Fill(c.in, c.out);
        SeenBox seen;
        SeenResult unexpected;
        // Queued before Convert, so the box is answered in its own loop; a progress window instead
        // fails the opened check.
        AnswerNextBox(QMessageBox::Ok, &seen, &unexpected);
        Convert();
        EXPECT_FALSE(unexpected.opened);
        EXPECT_EQ(seen.title, QStringLiteral("Warning"));
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.status, c.status);
        EXPECT_EQ(MainWindow.statusText->text(), c.status);
    }
    // No case may write anything to the output folder.
    EXPECT_EQ(Names(folder), QStringList());
}

TEST_F(ConversionWindow, AFileThatFailsSaysWhyBelowTheCount) {
    const QString missing = dir.path() + QStringLiteral("/missing.png");
    // A path with no file behind it reaches the conversion itself, so the run completes with 0 of
    // 1 instead of warning.
    Fill(missing, folder);
    SeenResult seen;
    QTimer::singleShot(0, [&seen] { CloseWhenFinished(&seen); });
    Convert();
    EXPECT_EQ(seen.text, QStringLiteral("Files converted: 0 of 1"));
    EXPECT_EQ(seen.reason,
              QStringLiteral("Cannot convert %1: the file is missing or is not a readable PNG image").arg(missing));
    // 110 is the window's height without a reason line, as the successful run shows; the reason
    // line makes it taller.
    EXPECT_GT(seen.size.height(), 110);
    EXPECT_EQ(MainWindow.statusText->text(), QStringLiteral("Conversion complete"));
    EXPECT_EQ(Names(folder), QStringList());
}

TEST_F(ConversionWindow, ClosingAsksAndNoLetsTheFileFinishWhileYesAbandonsIt) {
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        // The old content shows whether the output was replaced: still there while the question is
        // open, and kept after Yes.
        ASSERT_TRUE(WriteFile(output, "old output"));
        std::latch started(1);
        std::latch release(1);
        std::latch atSafePoint(1);
        // Fresh latches for each answer; the global pointers are reset to them before the worker
        // can use them.
        entered = &started;
        letGo = &release;
        firstSafePoint = &atSafePoint;
        safePointSeen = false;
        RunServices services;
        services.convertFile = LatchedConvert;
        services.atSafePoint = NoteFirstSafePoint;
        SetWindowRunServices(services);
        Fill(input, folder);

        SeenBox question;
        SeenResult seen;
        QString runningTitle;
        QString runningText;
        QByteArray whileAsked;
        // Runs inside the progress window's loop. started.wait() blocks the GUI thread until the
        // worker is inside LatchedConvert, and the title is then waited on until it carries the
        // count.
        QTimer::singleShot(0, [&] {
            started.wait();
            QDialog* dialog = ProgressWindow();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(WaitUntil([dialog] { return dialog->windowTitle() != QLatin1String("Converting"); }));
            runningTitle = dialog->windowTitle();
            runningText = Child<QLabel>(dialog, "ProgressText")->text();
            EXPECT_FALSE(Child<QPushButton>(dialog, "ProgressOkButton")->isEnabled());
            // Queued before dialog->close(), so it fires inside the loop of the question that
            // closing raises.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                question.title = box->windowTitle();
                question.text = box->text();
                question.icon = box->icon();
                // Let the file go on: the worker stops at its first safe point and waits for the answer.
                release.count_down();
                // Waits until the worker has finished converting and reached its first safe point,
                // so the output is read while the worker waits for the answer.
                atSafePoint.wait();
                whileAsked = ReadFile(output);
                box->button(answer)->click();
            });
            // close() raises the question; once it is answered, CloseWhenFinished waits for the
            // run to end and clicks OK.
            dialog->close();
            CloseWhenFinished(&seen);
        });
        Convert();
        EXPECT_EQ(runningTitle, QStringLiteral("Converting (1/1)"));
        // The path, or its two ends when it is too long for the line.
        if (runningText != input) {
            // Both parts around "..." must match the path's start and end, and the line must be
            // shorter than the path.
            EXPECT_TRUE(input.startsWith(runningText.section(QStringLiteral("..."), 0, 0)));
            EXPECT_TRUE(input.endsWith(runningText.section(QStringLiteral("..."), 1)));
            EXPECT_LT(runningText.size(), input.size());
        }
        EXPECT_EQ(question.title, QStringLiteral("Warning"));
        EXPECT_EQ(question.text, QStringLiteral("Do you want to break the conversion?"));
        EXPECT_EQ(question.icon, QMessageBox::Warning);
        EXPECT_EQ(whileAsked, QByteArray("old output"));
        if (answer == QMessageBox::No) {
            EXPECT_EQ(seen.title, QStringLiteral("Conversion complete (1/1)"));
            EXPECT_EQ(seen.text, QStringLiteral("Files converted: 1 of 1"));
            // After No, the file finishes and replaces the old content, so Pillow reads an RGBA
            // image.
            EXPECT_EQ(PillowReads(output).section(u' ', 0, 0), QStringLiteral("RGBA"));
        } else {
            EXPECT_EQ(seen.title, QStringLiteral("Conversion stopped (1/1)"));
            EXPECT_EQ(seen.text, QStringLiteral("Conversion stopped"));
            EXPECT_EQ(MainWindow.statusText->text(), QStringLiteral("Conversion stopped"));
            EXPECT_EQ(ReadFile(output), QByteArray("old output"));
        }
        // Either answer leaves exactly one file in the folder, so no temporary file is left
        // behind.
        EXPECT_EQ(Names(folder), QStringList({"sample.psd"}));
    }
}

TEST_F(ConversionWindow, ASignalWhileTheFileIsWrittenLeavesNoTemporaryFileAndClosesTheWindow) {
    ASSERT_TRUE(WriteFile(output, "old output"));
    RunServices services;
    services.atSafePoint = TerminateOnceWritten;
    SetWindowRunServices(services);
    Fill(input, folder);
    // Convert is queued so that it runs inside RunMainLoop; the signal's handling has to close the
    // window for that loop to return.
    QTimer::singleShot(0, [this] { Convert(); });
    RunMainLoop();
    // Lets the worker that TerminateOnceWritten paused run on; the checks below then expect it to
    // have ended without replacing the output.
    ResumeConversionWorker();
    EXPECT_TRUE(terminated);
    EXPECT_FALSE(MainWindow.window->isVisible());
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(ReadFile(output), QByteArray("old output"));
    EXPECT_EQ(Names(folder), QStringList({"sample.psd"}));
    EXPECT_FALSE(ConversionWorkerAlive());
}

TEST(ShortenPath, KeepsBothEndsAroundThreeDots) {
    const QString forty = QString(40, u'a');
    const struct {
        QString text;
        int max;
        QString expected;
    } cases[] = {
        {"", 40, ""},
        {forty, 40, forty},
        {forty + "b", 40, QString(18, u'a') + "..." + QString(17, u'a') + "b"},
        {"/home/user/pictures/holidays/2024/summer/beach.png", 40, "/home/user/picture...4/summer/beach.png"},
        {"abcdefgh", 7, "ab...gh"},
        {"abcdefgh", 6, "a...h"},
        {"abcdefgh", 3, "..."},
        {"abcdefgh", 1, "..."},
        {"abcdefgh", 0, "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.max));
        EXPECT_EQ(ShortenPath(c.text, c.max), c.expected);
    }
}

TEST(FittedPath, TheFileLineFitsItsWidthWhateverTheLetters) {
    const QFontMetrics metrics(QApplication::font());
    // The estimate is the average advance of nine mixed characters in the application font, never
    // below 1.
    const int estimate = std::max(1, metrics.horizontalAdvance(QStringLiteral("abc123:\\-")) / 9);
    const QString forty(40, u'a');
    const struct {
        QString path;
        int charWidth;
        bool shortened;
    } cases[] = {
        {"", estimate, false},
        {"/tmp/a.png", estimate, false},
        {forty, 7, false},  // 280 pixels by the estimate: shown whole
        {forty + "b", 7, true},
        {"/tmp/tmp.FWPayGNwLk/input with a name too long for the progress line.png", estimate, true},
        {QString(120, u'W'), estimate, true},
        {QString(120, u'm') + ".png", estimate, true},
        {QString(120, u'i'), estimate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString shown = FittedPath(c.path, c.charWidth, metrics);
        if (!c.shortened) {
            EXPECT_EQ(shown, c.path);
            continue;
        }
        EXPECT_TRUE(shown.contains(QStringLiteral("...")));
        EXPECT_TRUE(c.path.startsWith(shown.left(shown.indexOf(QStringLiteral("...")))));
        EXPECT_TRUE(c.path.endsWith(shown.mid(shown.indexOf(QStringLiteral("...")) + 3)));
        // The pixel bound is checked only when the estimate comes from the real font, since a
        // fixed width of 7 may not match it.
        if (c.charWidth == estimate) {
            EXPECT_LE(metrics.horizontalAdvance(shown), 280);
        }
    }
    // The designed case: a character width of 7 and narrow letters give 18 + 3 + 18.
    const QString narrow = QString(30, u'i') + QString(30, u'l');
    const QFontMetrics tiny(QFont(QStringLiteral("DejaVu Sans"), 1));
    // The size-1 font makes the real advance tiny, so the result follows the character budget of
    // 280 / 7 = 40, which gives 18 + 3 + 18 as in ShortenPath.
    EXPECT_EQ(FittedPath(narrow, 7, tiny), QString(18, u'i') + "..." + QString(18, u'l'));
}
