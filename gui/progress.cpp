/*
 * Runs a conversion from the main window: StartWindowConversion copies the fields into
 * ConversionJob, CheckWindowJob tests them, and RunProgressWindow shows a modal dialog while the
 * conversion worker runs. A QTimer calls PollRun every 15 ms to read the job's progress fields
 * under the job lock, and FinishRun waits for the worker and writes the result once the worker is
 * seen to end. The one ProgressRun lives on RunProgressWindow's stack and is reachable through
 * activeRun while the dialog runs, so the close request, the OK button and AbandonWindowConversion
 * all act on the same state. FinishRun clears workerSet, and the poll, the close request and the
 * final teardown each test it first.
 */
#include "gui/progress.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "batch/command_line_job.h"
#include "batch/input_files.h"
#include "batch/job.h"
#include "batch/output_naming.h"
#include "batch/run_checks.h"
#include "batch/watermark_font.h"
#include "batch/worker.h"
#include "gui/dialogs.h"
#include "gui/main_window.h"
#include "gui/selection.h"
#include "gui/window_texts.h"
#include "platform/file_size.h"
#include "settings/formats.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Pixel width of the status line, the bar and the failure text, and the limit FittedPath fits
// paths into.
constexpr int kTextWidth = 280;
constexpr int kPollMs = 15;

// Services passed to each StartConversionWorker call from the window; replaced through
// SetWindowRunServices.
RunServices windowServices;

QString ProgressText(int index, int total) {
    return FillPlaceholders(MsgString("Progress"), QString::number(index), QString::number(total));
}

// A long path may break after each separator in a label that wraps.
QString Breakable(QString text) {
    // A zero-width space after each '/' gives word wrap a break point without showing any
    // character.
    return text.replace(u'/', QStringLiteral("/\u200B"));
}

class ProgressDialog;

// The progress window and what RunProgressWindow keeps while it runs.
struct ProgressRun {
    ProgressDialog* dialog = nullptr;
    QLabel* status = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* ok = nullptr;
    QLabel* reason = nullptr;
    int total = 0;
    // Highest progress index already drawn; PollRun skips reads at or below it, and FinishRun
    // reports it.
    int lastShown = 0;
    bool stopAsked = false;  // Yes to the question, or the window closing
    bool workerSet = false;  // the worker has not been seen to end
    bool asking = false;     // the question box is open
    // Estimated pixels per character, replaced in RunProgressWindow by a measured average when
    // that is positive.
    int charWidth = 7;
};
// Set only while RunProgressWindow runs; StartWindowConversion refuses a second start while it is
// set, and AbandonWindowConversion reaches the run through it.
ProgressRun* activeRun = nullptr;

void FinishRun(ProgressRun& run);

// The main window's parts take no input while a conversion runs; the window
// itself stays enabled, since a disabled parent disables its dialogs too.
void EnableMainWindowParts(bool enabled) {
    // The menu bar is included only when a window exists; null parts are skipped.
    for (QWidget* part : {MainWindow.clientArea, static_cast<QWidget*>(MainWindow.toolBar),
                          MainWindow.window ? MainWindow.window->menuWidget() : nullptr})
        if (part) part->setEnabled(enabled);
}

// The window's close box and Escape come here as a close request.
class ProgressDialog : public QDialog {
public:
    explicit ProgressDialog(QWidget* parent) : QDialog(parent) {}
    ProgressRun* run = nullptr;

    void reject() override {
        // A worker that ended between polls is finished first, so the close then shuts the window
        // instead of asking; with no worker the close goes ahead, and while the question is open
        // repeated requests are ignored.
        if (run && run->workerSet && !ConversionWorkerAlive()) FinishRun(*run);
        if (!run || !run->workerSet) {
            QDialog::reject();
            return;
        }
        if (run->asking) return;
        // The worker waits at its next safe point while the user decides.
        run->asking = true;
        PauseConversionWorker();
        const bool yes = AskBreakConversion();
        // The timer keeps polling while the box is open, so the worker may already have been
        // finished; Yes then stops nothing.
        if (yes && run->workerSet) {
            StopConversionWorker();
            run->stopAsked = true;
        }
        // Resume follows either answer, so the worker never stays paused once the box has closed.
        ResumeConversionWorker();
        run->asking = false;
    }
};

}  // namespace

QString FittedPath(const QString& path, int charWidth, const QFontMetrics& metrics) {
    // With charWidth 7 the line holds 40 characters; a 50-character path is shortened to 40, then
    // 2 fewer at a time until its measured width is at most 280 or max falls to 5 or less.
    if (charWidth * path.size() <= kTextWidth) return path;
    int max = kTextWidth / charWidth;
    QString shown = ShortenPath(path, max);
    while (max > 5 && metrics.horizontalAdvance(shown) > kTextWidth) shown = ShortenPath(path, max -= 2);
    return shown;
}

namespace {
// Reads the progress block and shows a newly started file.
void PollRun(ProgressRun& run) {
    // Nothing to read once FinishRun has run or when the worker never started.
    if (!run.workerSet) return;
    if (!ConversionWorkerAlive()) {
        FinishRun(run);
        return;
    }
    int index = 0;
    QString path;
    {
        JobLockGuard lock;
        index = ConversionJob.progressIndex;
        path = ConversionJob.progressPath;
    }
    // An index no higher than the last one means no new file has started; the window is left as it
    // is.
    if (index <= run.lastShown) return;
    run.dialog->setWindowTitle(DialogString("Convert Progress") + u' ' + ProgressText(index, run.total));
    run.status->setText(FittedPath(path, run.charWidth, QFontMetrics(run.status->font())));
    run.bar->setValue(index);
    run.lastShown = index;
}

// The worker has ended: the result, and OK to close.
void FinishRun(ProgressRun& run) {
    // Waiting first makes the job's count and failure text final before they are read.
    WaitForConversionWorker();
    run.workerSet = false;
    const int converted = ConversionJob.fileCount;
    const QString failure = ConversionJob.progressFailure;
    const QString progress = ProgressText(run.lastShown, run.total);
    // A stop that came after the last file was complete changed nothing: the result says so.
    if (run.stopAsked && converted < run.total) {
        const QString stopped = MsgString("Conversion is not complete");
        SetStatusText(stopped);
        run.dialog->setWindowTitle(stopped + u' ' + progress);
        run.status->setText(stopped);
    } else {
        const QString complete = MsgString("Conversion complete");
        SetStatusText(complete);
        run.dialog->setWindowTitle(complete + u' ' + progress);
        run.status->setText(
            FillPlaceholders(MsgString("Files converted"), QString::number(converted), QString::number(run.total)));
        // Only here does the bar reach its top, one step past the last file index that polling can
        // show.
        run.bar->setValue(run.total + 1);
        // The failure text appears only when fewer files converted than were queued.
        if (converted < run.total && !failure.isEmpty()) {
            // Why the file did not convert, on the lines below; the window grows to hold them.
            run.reason->setText(Breakable(failure));
            // The label sits at y 65 under the bar, OK moves 10 pixels below it, and the window's
            // height becomes OK's bottom plus a 10-pixel margin.
            const int height = run.reason->heightForWidth(kTextWidth);
            run.reason->setGeometry(10, 65, kTextWidth, height);
            run.reason->show();
            run.ok->move(110, 65 + height + 10);
            run.dialog->setFixedSize(300, run.ok->y() + 25 + 10);
        }
    }
    // OK is enabled only once a result is shown.
    run.ok->setEnabled(true);
    run.ok->setFocus();
}

}  // namespace

QString ShortenPath(const QString& text, int max) {
    if (text.size() <= max) return text;
    // With max 10, three characters stay on each side, so "abcdefghijkl" becomes "abc...jkl"; a
    // max under 5 keeps none and gives "...".
    const int keep = std::max(0, (max - 3) / 2);
    return text.left(keep) + QStringLiteral("...") + text.right(keep);
}

bool AskBreakConversion() {
    return AskWarning(MsgString("Ask break conversion"));
}

RunServices SetWindowRunServices(const RunServices& services) {
    // The previous services are returned so a caller can put them back.
    const RunServices previous = windowServices;
    windowServices = services;
    return previous;
}

WindowCheck CheckWindowJob() {
    ConversionJobRecord& job = ConversionJob;
    // The checks run in WindowCheck order and return at the first failure; later checks are not
    // run.
    if (job.fileMap.isEmpty()) return WindowCheck::EmptyInput;
    if (job.outputFolder.isEmpty()) return WindowCheck::EmptyOutputFolder;
    // A relative folder stays relative: to the current directory.
    if (!job.outputFolder.endsWith(u'/')) job.outputFolder += u'/';
    // Only a FileSize result of -2, the mark the code takes for an existing folder, passes.
    if (FileSize(job.outputFolder) != -2) return WindowCheck::InvalidOutputFolder;
    const auto& transform = ConversionSettings.transform;
    // Width and height are checked only when resizing is on.
    if (transform.doImageResize) {
        if (CheckImageWidth(transform.imageWidth) != CheckReason::None) return WindowCheck::InvalidWidth;
        if (CheckImageHeight(transform.imageHeight) != CheckReason::None) return WindowCheck::InvalidHeight;
    }
    const auto& w = ConversionSettings.watermark;
    switch (AsCode<WatermarkKind>(w.doWatermark)) {
        case WatermarkKind::Text:
            // A font loaded here stays loaded; StartWindowConversion frees it after the window
            // closes.
            if (!LoadWatermarkFont(w.font, w.fontSize, FontStyleFlags(w.fontStyle) + FontEffectFlags(w.fontEffect)))
                return WindowCheck::InvalidWatermarkFont;
            break;
        case WatermarkKind::Image:
            if (w.image.isEmpty()) return WindowCheck::EmptyWatermarkImage;
            if (CheckWatermarkImage(w.image) != CheckReason::None) return WindowCheck::InvalidWatermarkImage;
            break;
        default:
            break;
    }
    return WindowCheck::None;
}

QString WindowCheckText(WindowCheck check) {
    switch (check) {
        case WindowCheck::None:
            return QString();
        case WindowCheck::EmptyInput:
            return MsgString("Empty input files");
        case WindowCheck::EmptyOutputFolder:
            return MsgString("Empty output folder");
        case WindowCheck::InvalidOutputFolder:
            return FillPlaceholders(MsgString("Invalid output folder"), ConversionJob.outputFolder);
        case WindowCheck::InvalidWidth:
            return MsgString("Invalid width");
        case WindowCheck::InvalidHeight:
            return MsgString("Invalid height");
        case WindowCheck::InvalidWatermarkFont:
            return FillPlaceholders(MsgString("Invalid watermark font"), ConversionSettings.watermark.font);
        case WindowCheck::EmptyWatermarkImage:
            return MsgString("Empty watermark image");
        case WindowCheck::InvalidWatermarkImage:
            return FillPlaceholders(MsgString("Invalid watermark image"), ConversionSettings.watermark.image);
    }
    return QString();
}

void StartWindowConversion() {
    // With no main window or a run already in progress the command does nothing.
    if (!MainWindow.window || activeRun) return;
    ConversionJobRecord& job = ConversionJob;
    job.currentInputPath = MainWindow.inputFileField->text().trimmed();
    job.fileMap.clear();
    // Unlike an added file, a missing name of an input format is taken here; it fails in the pipeline.
    if (FileSize(job.currentInputPath) != 0 && IsInputExtension(ExtensionPart(job.currentInputPath).toLower())) {
        FileEntry& entry = job.fileMap[job.currentInputPath];
        entry.added = 1;
    }
    job.outputFolder = MainWindow.outputFolderBox->currentText().trimmed();
    const int format = MainWindow.outputFormatBox->currentData().toInt();
    // value() gives an empty text for an index outside the format list.
    job.conversionType = OutputFormatList().value(format);
    SetStatusText(GeneralString("Preparing"));

    const WindowCheck check = CheckWindowJob();
    if (check != WindowCheck::None) {
        // The watermark checks leave the status bar as it is.
        if (check < WindowCheck::InvalidWatermarkFont) SetStatusText(MsgString("Conversion is not complete"));
        ShowWarning(WindowCheckText(check));
        return;
    }
    job.outputBitDepth = OutputFormatBitDepth(job.conversionType);
    // A bit depth of 0 from the format marks automatic depth.
    job.automaticDepth = job.outputBitDepth == 0 ? 1 : 0;
    if (AddRecentOutFolder(job.outputFolder)) RefreshOutFolderBox();
    SetStatusText(GeneralString("Converting"));
    // Blocks until the progress window closes.
    RunProgressWindow();
    if (AsCode<WatermarkKind>(ConversionSettings.watermark.doWatermark) == WatermarkKind::Text &&
        IsWatermarkFontLoaded())
        FreeWatermarkFont();
}

void RunProgressWindow() {
    ProgressRun run;
    run.total = static_cast<int>(ConversionJob.fileMap.size());
    QMainWindow* main = MainWindow.window;

    // The QPointer turns null if the dialog is destroyed while exec runs; deleting its null data
    // later does nothing.
    QPointer<ProgressDialog> dialog = new ProgressDialog(main);
    dialog->run = &run;
    run.dialog = dialog;
    dialog->setObjectName(QStringLiteral("ProgressWindow"));
    dialog->setWindowTitle(DialogString("Convert Progress"));
    dialog->setModal(true);
    dialog->setFixedSize(300, 110);
    run.status = new QLabel(dialog);
    run.status->setObjectName(QStringLiteral("ProgressText"));
    run.status->setGeometry(10, 13, kTextWidth, 20);
    run.bar = new QProgressBar(dialog);
    run.bar->setObjectName(QStringLiteral("ProgressBar"));
    run.bar->setGeometry(10, 40, kTextWidth, 20);
    // One step more than there are files, so the bar fills only when FinishRun sets total + 1.
    run.bar->setRange(0, run.total + 1);
    run.bar->setValue(0);
    run.bar->setTextVisible(false);
    run.reason = new QLabel(dialog);
    run.reason->setObjectName(QStringLiteral("ProgressReason"));
    run.reason->setWordWrap(true);
    run.reason->hide();
    run.ok = new QPushButton(DialogString("OK"), dialog);
    run.ok->setObjectName(QStringLiteral("ProgressOkButton"));
    run.ok->setGeometry(110, 75, 80, 25);
    run.ok->setEnabled(false);
    // OK closes the window only after FinishRun has cleared workerSet.
    QObject::connect(run.ok, &QPushButton::clicked, dialog, [&run] {
        if (!run.workerSet) run.dialog->accept();
    });
    if (main) {
        const QRect area = main->frameGeometry();
        // Centres the 300 by 110 window on the main window's frame.
        dialog->move(area.center() - QPoint(150, 55));
    }
    // Average advance over nine sample characters: a total of 63 pixels gives 7.
    const int measured = QFontMetrics(dialog->font()).horizontalAdvance(QStringLiteral("abc123:\\-")) / 9;
    if (measured > 0) run.charWidth = measured;

    // The hand-over to the worker.
    ConversionJobRecord& job = ConversionJob;
    // The fields are reset before the lock and worker exist, so the first poll reads a fresh index
    // of 0.
    job.progressIndex = 0;
    job.progressPath.clear();
    job.fileCount = 0;
    job.running = 1;
    CreateJobLock();
    // A worker that fails to start leaves workerSet false, and the window then shows the result at
    // once.
    run.workerSet = StartConversionWorker(windowServices);
    activeRun = &run;

    QTimer timer;
    timer.setInterval(kPollMs);
    // Timer and run live on this stack frame; exec's event loop drives the polls.
    QObject::connect(&timer, &QTimer::timeout, [&run] { PollRun(run); });
    timer.start();
    EnableMainWindowParts(false);
    dialog->show();
    dialog->activateWindow();
    if (!run.workerSet) FinishRun(run);
    dialog->exec();

    // Stopping the timer first keeps PollRun from running during teardown.
    timer.stop();
    // Whatever ended the window's loop, the worker is gone before the lock.
    if (run.workerSet) {
        StopConversionWorker();
        FinishRun(run);
    }
    activeRun = nullptr;
    FreeJobLock();
    EnableMainWindowParts(true);
    // The dialog is parented to the main window, so it is deleted here rather than left to live as
    // long as that window.
    delete dialog.data();
    if (main) main->activateWindow();
}

void AbandonWindowConversion() {
    // Only a run with a live worker is ended; the recorded stop makes FinishRun report the
    // conversion as not complete unless every file is done.
    if (!activeRun || !activeRun->workerSet) return;
    StopConversionWorker();
    activeRun->stopAsked = true;
    FinishRun(*activeRun);
}
