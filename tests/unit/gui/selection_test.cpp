/*
 * Tests the recent output folder list, the change of the program's file filter into Qt name
 * filters, and how the main window selects input files and output folders. Functions that need no
 * window are tested with plain TEST. The Selection fixture builds a main window from default
 * settings and keeps real files in a temporary directory. File dialogs are answered by
 * AnswerNextDialog: a zero-delay timer fires inside the dialog's loop, records what the dialog
 * showed, then chooses a path or cancels.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include "batch/job.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/selection.h"
#include "platform/desktop.h"
#include "settings/formats.h"
#include "settings/settings.h"
#include "strings/string_table.h"

TEST(RecentOutFolders, TheNewFolderComesFirstWithinTheCount) {
    QStringList sixty;
    for (int i = 0; i < 60; ++i) sixty << QStringLiteral("/f%1/").arg(i);
    const struct {
        const char* name;
        QString list;
        QString folder;
        int count;
        QString expected;
    } cases[] = {
        {"into an empty list", "", "/a/", 5, "/a/"},
        {"before the others", "/b/\t/c/", "/a/", 5, "/a/\t/b/\t/c/"},
        {"the oldest drops out", "/1/\t/2/\t/3/\t/4/\t/5/", "/6/", 5, "/6/\t/1/\t/2/\t/3/\t/4/"},
        {"a listed folder moves up", "/1/\t/2/\t/3/", "/2/", 5, "/2/\t/1/\t/3/"},
        {"another letter case gives way", "c:/out/\t/b/", "C:/OUT/", 5, "C:/OUT/\t/b/"},
        {"Unicode case too", "/straße/ä/\t/b/", "/STRASSE/Ä/", 5, "/STRASSE/Ä/\t/b/"},
        // Their upper-cased texts have the same CRC-32, yet they are two folders.
        {"equal checksums are not equal folders", "/plumless/", "/buckeroo/", 5, "/buckeroo/\t/plumless/"},
        {"blanks and empty items", " /b/ \t\t/c/", "/a/", 5, "/a/\t/b/\t/c/"},
        {"only the first count items are looked at", "/1/\t/2/\t/3/", "/9/", 2, "/9/\t/1/"},
        {"a count of 0 keeps one", "/1/\t/2/", "/3/", 0, "/3/"},
        {"a negative count keeps one", "/1/\t/2/", "/3/", -128, "/3/"},
        {"at most 50", sixty.join(u'\t'), "/new/", 120, "/new/\t" + sixty.mid(0, 49).join(u'\t')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecentOutFoldersWith(c.list, c.folder, c.count), c.expected);
    }
}

TEST(RecentOutFolders, AddingKeepsTheSettingAndRefusesAnEmptyFolder) {
    LoadDefaultSettings(false);
    ConversionSettings.file.recentOutFolders = QStringLiteral("/b/\t/c/");
    ConversionSettings.advanced.outFoldersNumber = 2;
    // An empty folder returns false and leaves the stored list unchanged.
    EXPECT_FALSE(AddRecentOutFolder(QString()));
    EXPECT_EQ(ConversionSettings.file.recentOutFolders, QStringLiteral("/b/\t/c/"));
    EXPECT_TRUE(AddRecentOutFolder(QStringLiteral("/a/")));
    // Uses the stored count of 2, so /c/ drops out.
    EXPECT_EQ(ConversionSettings.file.recentOutFolders, QStringLiteral("/a/\t/b/"));
    EXPECT_EQ(RecentOutFolder(0), QStringLiteral("/a/"));
    EXPECT_EQ(RecentOutFolder(1), QStringLiteral("/b/"));
    // Indexes outside the list give an empty text.
    EXPECT_EQ(RecentOutFolder(2), QString());
    EXPECT_EQ(RecentOutFolder(-1), QString());
    for (const int number : {-1, 0, 1, 50, 51, 127}) {
        ConversionSettings.advanced.outFoldersNumber = static_cast<int8_t>(number);
        // The stored int8 count is clamped to 1 through 50. The 127 case is the largest int8.
        EXPECT_EQ(OutFoldersCount(), std::clamp(number, 1, 50)) << number;
    }
}

TEST(InputFileFilter, TheProgramsFilterBecomesQtsNameFilters) {
    LoadStringTable(QString());
    BuildInputRegistry();
    ResetJob();
    // With the default registry only png is known. Its pattern appears under both the all-files
    // entry and its own description, and the list ends with an All Files entry.
    EXPECT_EQ(InputFileFilterText(),
              QStringLiteral("All Supported Files|*.png|Portable Network Graphics|*.png|All Files (*.*)|*.*"));
    // Extensions of one description share its pattern.
    InputRegistry.insert(QStringLiteral("apng"), {QStringLiteral("png"), QStringLiteral("Portable Network Graphics")});
    // apng is registered under png's description, so both extensions share one pattern, joined by
    // ';'.
    ConversionJob.inputExtensions = {QStringLiteral("png"), QStringLiteral("apng")};
    EXPECT_EQ(InputFileFilterText(), QStringLiteral("All Supported Files|*.png;*.apng|Portable Network "
                                                    "Graphics|*.png;*.apng|All Files (*.*)|*.*"));
    // Rebuilds the registry and resets the job, so later cases see only png again.
    BuildInputRegistry();
    ResetJob();

    const struct {
        QString text;
        QStringList filters;
    } cases[] = {
        {"All Supported Files|*.png|Portable Network Graphics|*.png|All Files (*.*)|*.*",
         {"All Supported Files (*.png)", "Portable Network Graphics (*.png)", "All Files (*)"}},
        {"Pictures|*.png;*.apng|", {"Pictures (*.png *.apng)"}},
        {"Everything|*.*", {"Everything (*)"}},
        {"", {}},
        {"A description without patterns", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(NameFiltersOf(c.text), c.filters);
    }
}

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What AnswerNextDialog found in the dialog before answering it.
struct SeenDialog {
    QString title;
    QStringList filters;
    QString selectedFilter;
    QString start;  // the default file, or the start folder
};

// Answers the next file dialog as soon as its loop runs: chooses `choice`,
// or cancels when it is empty.
void AnswerNextDialog(const QString& choice, SeenDialog* seen) {
    QTimer::singleShot(0, [choice, seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        seen->selectedFilter = dialog->selectedNameFilter();
        // A folder dialog reports its start folder. A file dialog reports its first preselected
        // file, or an empty text when none is preselected.
        seen->start = dialog->fileMode() == QFileDialog::Directory ? dialog->directory().absolutePath()
                                                                   : dialog->selectedFiles().value(0);
        // An empty choice cancels, which tests read as the user backing out.
        if (choice.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(choice);
        static_cast<QDialog*>(dialog)->accept();
    });
}

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        RegisterPrimaryDesktopSize({800, 800});
        LoadDefaultSettings(false);
        LoadStringTable(QString());
        LoadBuiltInImages();
        BuildMainWindow();
        FinishMainWindowStart();
        QApplication::setActiveWindow(MainWindow.window);
    }
    void TearDown() override {
        DestroyMainWindow();
        RegisterPrimaryDesktopSize({});
    }
    // Joins with '/', e.g. Path("a.png") is a file directly in the temporary directory.
    QString Path(const QString& name) const { return dir.path() + u'/' + name; }
    QString BoxText() const { return MainWindow.outputFolderBox->currentText(); }
    // Created, with a unique path, when the fixture is built and deleted with its contents
    // afterwards. SetUp asserts that it is usable.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Selection, DropsTakeInputFilesOnlyAndProposeTheFirstFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Fotos ä")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("other")));
    // A folder name with a blank and a non-ASCII letter, and an upper-case extension, all of which
    // must be accepted.
    const QString first = Path(QStringLiteral("Fotos ä/Bild 1.PNG"));
    const QString second = Path(QStringLiteral("other/b.png"));
    ASSERT_TRUE(WriteFile(first, "png"));
    ASSERT_TRUE(WriteFile(second, "png"));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("notes.txt")), "text"));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("empty.png")), ""));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("photo.jpg")), "jpeg"));
    const QString firstFolder = Path(QStringLiteral("Fotos ä/"));

    const struct {
        QString drop;
        QString field;
        QString box;
    } steps[] = {
        {first, first, firstFolder},
        {Path(QStringLiteral("notes.txt")), first, firstFolder},
        {Path(QStringLiteral("empty.png")), first, firstFolder},
        {Path(QStringLiteral("photo.jpg")), first, firstFolder},
        // A second file from another folder keeps the output folder.
        {second, second, firstFolder},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.drop.toStdString());
        DropInputFile(s.drop);
        EXPECT_EQ(MainWindow.inputFileField->text(), s.field);
        EXPECT_EQ(BoxText(), s.box);
        EXPECT_EQ(ConversionJob.outputFolder, s.box);
        // The map holds only the last accepted file.
        EXPECT_EQ(ConversionJob.fileMap.keys(), QStringList({s.field}));
    }
    // The proposed folder also enters the recent list. The box entry gets an icon.
    EXPECT_EQ(ConversionSettings.file.recentOutFolders, firstFolder);
    EXPECT_FALSE(MainWindow.outputFolderBox->itemIcon(0).isNull());
}

TEST_F(Selection, TheInputDialogAddsTheChosenFileAndForgetsItsDefault) {
    const QString picture = Path(QStringLiteral("a.png"));
    ASSERT_TRUE(WriteFile(picture, "png"));
    SeenDialog seen;
    ConversionJob.currentInputPath = picture;
    AnswerNextDialog(QString(), &seen);
    // Cancelling returns false and leaves the field empty.
    EXPECT_FALSE(SelectInputFile());
    EXPECT_EQ(seen.title, QStringLiteral("Select Input Files"));
    EXPECT_EQ(seen.filters,
              QStringList({"All Supported Files (*.png)", "Portable Network Graphics (*.png)", "All Files (*)"}));
    EXPECT_EQ(seen.selectedFilter, QStringLiteral("All Supported Files (*.png)"));
    // The dialog preselects the job's current input path. The path is cleared afterwards, even on
    // cancel.
    EXPECT_EQ(seen.start, picture);
    EXPECT_EQ(MainWindow.inputFileField->text(), QString());
    EXPECT_EQ(ConversionJob.currentInputPath, QString());

    AnswerNextDialog(picture, &seen);
    EXPECT_TRUE(SelectInputFile());
    EXPECT_EQ(MainWindow.inputFileField->text(), picture);
    // Choosing a file proposes its folder with a trailing slash as the output.
    EXPECT_EQ(BoxText(), dir.path() + u'/');
    EXPECT_EQ(ConversionJob.currentInputPath, QString());
}

TEST_F(Selection, TheFolderDialogStartsAtTheBoxsFolderAndListsTheChoice) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("start")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("chosen")));
    // An empty box: the job's folder.
    ConversionJob.outputFolder = Path(QStringLiteral("start"));
    SeenDialog seen;
    AnswerNextDialog(QString(), &seen);
    SelectOutputFolder();
    EXPECT_EQ(seen.title, QStringLiteral("Select Output Folder"));
    // With an empty box, the dialog starts in the job's output folder. Cancelling leaves the box
    // and the recent list empty.
    EXPECT_EQ(seen.start, Path(QStringLiteral("start")));
    EXPECT_EQ(BoxText(), QString());
    EXPECT_EQ(ConversionSettings.file.recentOutFolders, QString());

    AnswerNextDialog(Path(QStringLiteral("chosen")), &seen);
    SelectOutputFolder();
    // The chosen folder gets a trailing slash, becomes the job's folder and goes first in the
    // recent list.
    EXPECT_EQ(BoxText(), Path(QStringLiteral("chosen/")));
    EXPECT_EQ(ConversionJob.outputFolder, Path(QStringLiteral("chosen/")));
    EXPECT_EQ(RecentOutFolder(0), Path(QStringLiteral("chosen/")));

    // A box with text: the folder part of it.
    AnswerNextDialog(QString(), &seen);
    SelectOutputFolder();
    // With text in the box, the dialog starts in that folder, shown without its trailing slash.
    EXPECT_EQ(seen.start, Path(QStringLiteral("chosen")));
    EXPECT_EQ(BoxText(), Path(QStringLiteral("chosen/")));
}

TEST_F(Selection, TheBoxListsTheCountOfFoldersAndSelectsTheJobs) {
    ConversionSettings.file.recentOutFolders = QStringLiteral("/1/\t/2/\t/3/\t/4/\t/5/");
    ConversionSettings.advanced.outFoldersNumber = 3;
    const struct {
        QString jobFolder;
        int selected;
    } cases[] = {{"/2/", 1}, {"/5/", 0}, {"/3/", 2}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jobFolder.toStdString());
        ConversionJob.outputFolder = c.jobFolder;
        RefreshOutFolderBox();
        QComboBox* box = MainWindow.outputFolderBox;
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(2), QStringLiteral("/3/"));
        EXPECT_EQ(box->currentIndex(), c.selected);
        // The job's folder follows the selection, so an unlisted folder is replaced by the first
        // entry.
        EXPECT_EQ(ConversionJob.outputFolder, box->currentText());
    }
    // An empty list leaves the box as it is.
    ConversionSettings.file.recentOutFolders.clear();
    RefreshOutFolderBox();
    EXPECT_EQ(MainWindow.outputFolderBox->count(), 3);
}
