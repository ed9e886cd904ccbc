/*
 * Ties the main window's input field and output folder box to the conversion job. File choices,
 * whether from the dialog or a drop, pass through AddWindowInputFile, which may also seed the
 * output folder. Folder choices go through AddRecentOutFolder and RefreshOutFolderBox. Recent
 * output folders live in one settings string, newest first. The box is always rebuilt from that
 * string, and the job's folder is then copied back from the box's selection. The dialog and drop
 * entry points end with LayoutMainWindow.
 */
#include "gui/selection.h"

#include <QComboBox>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>

#include "batch/input_files.h"
#include "batch/job.h"
#include "batch/output_naming.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/window_texts.h"
#include "platform/file_size.h"
#include "settings/formats.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Separates the folders inside the single "Recent Out Folders" settings string; RecentOutFolder
// trims blanks around each one when reading.
constexpr QChar kFolderSeparator = u'\t';

// "Out Folders Number" is a signed byte in the settings; lists hold 1 to 50.
int HeldOutFolders(int count) {
    // A count of 0 or less gives 1, and anything above 50 gives 50.
    return std::clamp(count, 1, 50);
}

// The dialog runs in a guard: the main window may go away while it is open.
// Empty when cancelled.
QString RunFileDialog(QFileDialog::FileMode mode, const QString& title, const QString& start,
                      const QStringList& filters) {
    // The QPointer turns null if the dialog is destroyed during exec, for example together with
    // its parent window; the check after exec and the delete through data(), which is then null,
    // rely on that.
    QPointer<QFileDialog> dialog = new QFileDialog(MainWindow.window, title);
    dialog->setObjectName(mode == QFileDialog::Directory ? QStringLiteral("OutputFolderDialog")
                                                         : QStringLiteral("InputFileDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (mode == QFileDialog::Directory) {
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        if (!start.isEmpty()) dialog->setDirectory(start);
    } else {
        dialog->setNameFilters(filters);
        // Selects the first filter, which in InputFileFilterText's order is the
        // all-supported-files pair.
        if (!filters.isEmpty()) dialog->selectNameFilter(filters.first());
        // Opens the dialog at the previous input path with that file already selected.
        if (!start.isEmpty()) dialog->selectFile(start);
    }
    const bool chosen = dialog->exec() == QDialog::Accepted;
    QString result;
    // The selection is read only while the dialog still exists.
    if (dialog && chosen && !dialog->selectedFiles().isEmpty()) result = dialog->selectedFiles().first();
    delete dialog.data();
    return result;
}

}  // namespace

QString InputFileFilterText() {
    // Each description collects its extensions, in the order of the list.
    QStringList descriptions;
    QStringList patterns;
    QString all;
    for (const QString& extension : std::as_const(ConversionJob.inputExtensions)) {
        const QString pattern = QStringLiteral("*.") + extension;
        all += pattern + u';';
        const QString description = InputDescriptionOf(extension);
        // When two extensions share a description, the second one's pattern joins the first one's
        // pair, giving "*.jpg;*.jpeg" under one description, placed where the first of them came.
        const int at = descriptions.indexOf(description);
        if (at < 0) {
            descriptions << description;
            patterns << pattern;
        } else {
            patterns[at] += u';' + pattern;
        }
    }
    // Drops the trailing ';'; with no extensions, "all" stays empty.
    all.chop(1);
    QString text = DialogString("All Supported Files") + u'|' + all + u'|';
    for (int i = 0; i < descriptions.size(); ++i) text += descriptions[i] + u'|' + patterns[i] + u'|';
    return text + DialogString("All Files") + QStringLiteral(" (*.*)|*.*");
}

// Reads the text two parts at a time, and an odd last part is ignored. Example: "All Files
// (*.*)|*.*" ends in "(*.*)", so those 5 characters are cut and "(*)" is added, giving "All Files
// (*)".
QStringList NameFiltersOf(const QString& filterText) {
    const QStringList parts = filterText.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // SkipEmptyParts drops the empty piece that a stray ';' would leave.
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        const QString joined = patterns.join(u' ');
        if (description.endsWith(u'(' + parts[i + 1] + u')'))
            filters << description.left(description.size() - parts[i + 1].size() - 2) + u'(' + joined + u')';
        else
            filters << description + QStringLiteral(" (") + joined + u')';
    }
    return filters;
}

bool SelectInputFile() {
    const QString chosen = RunFileDialog(QFileDialog::ExistingFile, DialogString("Select Input Files"),
                                         ConversionJob.currentInputPath, NameFiltersOf(InputFileFilterText()));
    // The window is checked after the dialog returns, because it may have been closed while the
    // dialog was open.
    const bool added = !chosen.isEmpty() && MainWindow.window && AddWindowInputFile(chosen);
    // The remembered input path is cleared whether or not a file was chosen.
    ConversionJob.currentInputPath.clear();
    LayoutMainWindow();
    return added;
}

void SelectOutputFolder() {
    QString start = ConversionJob.outputFolder;
    // Starts from the folder of the box's text when there is one, else from the job's folder.
    if (MainWindow.outputFolderBox && !MainWindow.outputFolderBox->currentText().isEmpty())
        start = PathPart(MainWindow.outputFolderBox->currentText());
    QString chosen = RunFileDialog(QFileDialog::Directory, DialogString("Select Output Folder"), start, {});
    if (!chosen.isEmpty() && MainWindow.window && FileSize(chosen) == -2) {
        // Folders are listed with their final separator, as an added file's folder is.
        if (!chosen.endsWith(u'/')) chosen += u'/';
        // The list is updated and the job's folder set before the refill, so the refill finds the
        // new folder and selects it.
        AddRecentOutFolder(chosen);
        ConversionJob.outputFolder = chosen;
        RefreshOutFolderBox();
    }
    LayoutMainWindow();
}

void DropInputFile(const QString& path) {
    AddWindowInputFile(path);
    LayoutMainWindow();
}

bool AddWindowInputFile(const QString& path) {
    // A file that AddInputFile refuses returns here, before any change to the window.
    if (!AddInputFile(path)) return false;
    // With no window, the file is still the job's input and the call reports success.
    if (!MainWindow.window) return true;
    MainWindow.inputFileField->setText(path);
    if (MainWindow.outputFolderBox->currentText().isEmpty()) {
        // The job's input argument, when set, is preferred over the file's own folder.
        const QString folder = ConversionJob.inputArgument.isEmpty() ? PathPart(path) : ConversionJob.inputArgument;
        AddRecentOutFolder(folder);
        ConversionJob.outputFolder = folder;
        RefreshOutFolderBox();
    }
    return true;
}

int OutFoldersCount() {
    return HeldOutFolders(ConversionSettings.advanced.outFoldersNumber);
}

QString RecentOutFolder(int index) {
    const QStringList items = ConversionSettings.file.recentOutFolders.split(kFolderSeparator);
    return index >= 0 && index < items.size() ? items[index].trimmed() : QString();
}

// Example: list "D:/b/\tc:/A/", folder "C:/A/", count 3. "D:/b/" is kept, and "c:/A/" matches the
// upper-cased key and is dropped, giving "C:/A/\tD:/b/"; the new spelling wins.
QString RecentOutFoldersWith(const QString& list, const QString& folder, int count) {
    count = HeldOutFolders(count);
    const QStringList old = list.split(kFolderSeparator);
    const QString key = folder.toUpper();
    QString result = folder;
    int kept = 0;
    // Only the first count items of the old list are looked at.
    for (int i = 0; i < count && i < old.size(); ++i) {
        const QString item = old[i].trimmed();
        // Stopping at count - 1 kept items means the new folder plus the kept ones never exceed
        // count.
        if (item.isEmpty() || kept >= count - 1 || item.toUpper() == key) continue;
        result += kFolderSeparator + item;
        ++kept;
    }
    return result;
}

bool AddRecentOutFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    QString& list = ConversionSettings.file.recentOutFolders;
    list = RecentOutFoldersWith(list, folder, ConversionSettings.advanced.outFoldersNumber);
    return true;
}

void RefreshOutFolderBox() {
    QComboBox* box = MainWindow.outputFolderBox;
    // Returns with the box untouched when there is no box or the list is empty.
    if (!box || ConversionSettings.file.recentOutFolders.isEmpty()) return;
    // The job's folder is read before the box changes it.
    const QString current = ConversionJob.outputFolder;
    const QIcon icon(QPixmap::fromImage(MenuImages.value(QStringLiteral("FavFolder"))));
    int selected = 0;
    {
        // Blocks the box's signals while it is emptied and refilled, so connected slots see none
        // of the intermediate index changes.
        const QSignalBlocker blocker(box);
        box->clear();
        for (int i = 0; i < OutFoldersCount(); ++i) {
            const QString folder = RecentOutFolder(i);
            if (folder.isEmpty()) continue;
            // The comparison is case-sensitive, so a folder listed in another spelling leaves
            // selected at 0, the first item.
            if (folder == current) selected = box->count();
            box->addItem(icon, folder);
        }
        // An index of -1 clears the selection when every item was empty.
        box->setCurrentIndex(box->count() > 0 ? selected : -1);
    }
    // The job takes the box's text, so a folder missing from the list is replaced by the first
    // listed one, or by an empty string.
    ConversionJob.outputFolder = box->currentText();
}
