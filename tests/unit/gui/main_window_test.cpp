/*
 * Checks the main window that start-up builds: where its controls sit, how resizing moves them,
 * what its menus, tool bar and status bar hold, and that every way of starting a command reaches
 * the same command. The fixture registers a desktop size and loads default settings, strings and
 * built-in images. It then swaps in recording functions for the command runner and the desktop
 * opener before building the window, so triggering an action only appends to ran or opened.
 * TearDown destroys the window and reinstalls the previous runner and opener. Later tests cover
 * drops, interface refreshes after a settings change, the main loop's ways of ending and the tab
 * order.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <csignal>
#include <vector>

#include "batch/job.h"
#include "gui/commands.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/themes.h"
#include "platform/desktop.h"
#include "platform/desktop_opener.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Every command the window asks to run while the recording runner is installed, in order; SetUp
// empties it so each test starts with no entries.
std::vector<CommandId> ran;
// Installed as the command runner: it records the id instead of running the command.
void RecordCommand(CommandId number) {
    ran.push_back(number);
}
// Targets handed to the desktop opener, in order, so link commands can be checked without opening
// anything.
QStringList opened;
void RecordOpen(const QString& target) {
    opened << target;
}

// Looks up a descendant of the main window by object name and type; it returns null when there is
// none, which the tests check with ASSERT_NE before use.
template <typename T>
T* Find(const char* name) {
    return MainWindow.window->findChild<T*>(QLatin1String(name));
}

// The name a screen reader would announce; an empty string when Qt has no accessible interface for
// the widget, so a missing interface fails the comparison instead of dereferencing null.
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The texts of a menu or tool bar, "-" for a separator.
QStringList Texts(const QList<QAction*>& actions, bool toolTips) {
    QStringList texts;
    // A separator maps to "-" whatever toolTips says; otherwise the tool tip or the text is taken,
    // so menu lists keep their tab-separated shortcut text while tool-bar lists compare tool tips.
    for (QAction* a : actions) texts << (a->isSeparator() ? QStringLiteral("-") : toolTips ? a->toolTip() : a->text());
    return texts;
}

// A fresh window as start-up builds it, with the commands and the desktop
// opener recorded instead of run.
class MainWindowTest : public ::testing::Test {
protected:
    // Order matters: the runner and opener are swapped before BuildMainWindow, so nothing run
    // during start-up escapes the record, and the desktop size is registered before the window is
    // built.
    void SetUp() override {
        RegisterPrimaryDesktopSize({800, 800});
        LoadDefaultSettings(false);
        LoadStringTable(QString());
        LoadBuiltInImages();
        ran.clear();
        opened.clear();
        // The previous functions are kept so TearDown can reinstall them; tests that pass nullptr
        // to SetCommandRunner rely on this to undo their change.
        previousRunner = SetCommandRunner(RecordCommand);
        previousOpener = SetDesktopOpener(RecordOpen);
        BuildMainWindow();
        FinishMainWindowStart();
        // Makes the window active so key clicks sent by QTest reach its shortcuts.
        QApplication::setActiveWindow(MainWindow.window);
    }
    void TearDown() override {
        DestroyMainWindow();
        SetCommandRunner(previousRunner);
        SetDesktopOpener(previousOpener);
        // An empty size clears the registered desktop before the next test.
        RegisterPrimaryDesktopSize({});
    }
    // The panel's top edge in window coordinates, comparable with the tool bar's geometry however
    // the panel is nested.
    int PanelTop() const { return MainWindow.panel->mapTo(MainWindow.window, QPoint(0, 0)).y(); }

    CommandRunner previousRunner = nullptr;
    DesktopOpener previousOpener = nullptr;
};

}  // namespace

TEST_F(MainWindowTest, ControlsStartAtTheirPlaces) {
    QMainWindow* window = MainWindow.window;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tolvane PNG to PSD 2.3"));
    EXPECT_EQ(window->width(), 510);
    EXPECT_EQ(window->height(), 260);
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"InputFileField", {10, 20, 350, 20}},      {"OutputFolderBox", {10, 60, 350, 21}},
        {"OutputFormatBox", {10, 100, 350, 21}},    {"ConvertButton", {400, 20, 100, 100}},
        {"InputFileButton", {364, 19, 24, 24}},     {"OutputFolderButton", {364, 59, 24, 24}},
        {"OutputOptionsButton", {364, 99, 24, 24}},
    };
    // Each control must be a direct child of the panel, not only somewhere in the window, and sit
    // exactly at its rectangle in panel coordinates.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = Find<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), MainWindow.panel);
        EXPECT_EQ(widget->geometry(), c.place);
    }
    // The labels stand above their fields, at x 10, without touching them.
    for (const char* name : {"InputFileLabel", "OutputFolderLabel", "OutputFormatLabel"}) {
        SCOPED_TRACE(name);
        auto* label = Find<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x(), 10);
        // Relies on each label having a buddy; the accessibility test below checks which field
        // that is.
        EXPECT_FALSE(label->geometry().intersects(label->buddy()->geometry()));
    }
    EXPECT_EQ(Find<QLabel>("InputFileLabel")->text(), QStringLiteral("Input File:"));
    EXPECT_EQ(Find<QLabel>("OutputFolderLabel")->text(), QStringLiteral("Output Folder:"));
    EXPECT_EQ(Find<QLabel>("OutputFormatLabel")->text(), QStringLiteral("Output Format:"));
    EXPECT_EQ(Find<QLabel>("CopyrightLabel")->text(), QStringLiteral("\u00A9 2009-2026 Tolvane Software"));
    // The panel starts right under the tool bar.
    EXPECT_EQ(PanelTop(), MainWindow.toolBar->geometry().bottom() + 1);
}

TEST_F(MainWindowTest, ResizingMovesTheButtonsAndKeepsTheHeight) {
    QMainWindow* window = MainWindow.window;
    // The height stays at 260 whatever is asked. At width 800 the 290 extra pixels go to the
    // fields (350 to 640), and everything right of them shifts by 290: the small buttons from 364
    // to 654, Convert from 400 to 690.
    window->resize(800, 400);
    EXPECT_EQ(window->size(), QSize(800, 260));
    for (const char* name : {"InputFileField", "OutputFolderBox", "OutputFormatBox"})
        EXPECT_EQ(Find<QWidget>(name)->width(), 640);
    for (const char* name : {"InputFileButton", "OutputFolderButton", "OutputOptionsButton"})
        EXPECT_EQ(Find<QWidget>(name)->x(), 654);
    EXPECT_EQ(Find<QWidget>("ConvertButton")->x(), 690);
    // Below the minimum the window snaps back to 510 by 260 and Convert returns to x 400.
    window->resize(300, 100);
    EXPECT_EQ(window->size(), QSize(510, 260));
    EXPECT_EQ(Find<QWidget>("ConvertButton")->x(), 400);
}

TEST_F(MainWindowTest, MenusHoldTheirItemsWithShortcutTextsAndIcons) {
    const QList<QAction*> menus = MainWindow.window->menuBar()->actions();
    // Exactly three top-level menus; the loop below indexes 0 to 2 and would run past a shorter
    // list.
    ASSERT_EQ(menus.size(), 3);
    const struct {
        const char* title;
        QStringList items;
    } expected[] = {
        {"File", {"New\tCtrl+N", "-", "Add Input File...", "Select Output Folder...", "-", "Exit\tAlt+X"}},
        {"Converter", {"Convert\tF5", "-", "Find a File Converter...", "-", "Preferences..."}},
        {"Help",
         {"User Manual...\tF1", "-", "Send Feedback", "Visit the Program's Homepage", "Check For a New Version", "-",
          "About..."}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(menus[i]->text(), QLatin1String(expected[i].title));
        // A menu item's text carries its shortcut after a tab, so this comparison checks both the
        // label and the keys it displays.
        const QList<QAction*> items = menus[i]->menu()->actions();
        EXPECT_EQ(Texts(items, false), expected[i].items);
        for (QAction* item : items) {
            if (!item->isSeparator()) {
                // Every item that is not a separator must give a non-null pixmap at 16 pixels.
                EXPECT_FALSE(item->icon().pixmap(16).isNull()) << item->text().toStdString();
            }
        }
    }
    const struct {
        CommandId command;
        const char* keys;
    } shortcuts[] = {{CmdNew, "Ctrl+N"}, {CmdExit, "Alt+X"}, {CmdConvert, "F5"}, {CmdManual, "F1"}};
    // Apart from the displayed text, each action's real shortcut must equal the sequence parsed
    // from the same keys.
    for (const auto& s : shortcuts)
        EXPECT_EQ(CommandAction(s.command)->shortcut(), QKeySequence(QLatin1String(s.keys))) << s.keys;
}

TEST_F(MainWindowTest, ToolBarHasItsButtonsAndToolTips) {
    QToolBar* bar = MainWindow.toolBar;
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainToolBar"));
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));  // "UI Size" 2
    // Tool tips are compared, so the list also checks what hovering each button shows; separators
    // appear as "-".
    EXPECT_EQ(
        Texts(bar->actions(), true),
        QStringList({"New", "Add Input File...", "Select Output Folder...", "-", "Preferences...", "-", "Convert", "-",
                     "User Manual...", "Send Feedback", "Visit the Program's Homepage", "Check For a New Version"}));
}

TEST_F(MainWindowTest, MenuToolBarShortcutAndButtonsTriggerTheSameCommand) {
    // One action per command, shared by the menu and the tool bar.
    QAction* convert = CommandAction(CmdConvert);
    // Index 1 is the Converter menu; the very same QAction pointer must be in it and in the tool
    // bar.
    EXPECT_TRUE(MainWindow.window->menuBar()->actions()[1]->menu()->actions().contains(convert));
    EXPECT_TRUE(MainWindow.toolBar->actions().contains(convert));

    // Four routes, each expected to fire the action once: tool-bar button, F5, the panel's Convert
    // button and a direct trigger for the menu item; four CmdConvert entries mean none fired twice
    // or not at all.
    QTest::mouseClick(MainWindow.toolBar->widgetForAction(convert), Qt::LeftButton);
    QTest::keyClick(MainWindow.window, Qt::Key_F5);
    QTest::mouseClick(Find<QPushButton>("ConvertButton"), Qt::LeftButton);
    convert->trigger();  // the menu item
    EXPECT_EQ(ran, std::vector<CommandId>(4, CmdConvert));

    ran.clear();
    QTest::keyClick(MainWindow.window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(MainWindow.window, Qt::Key_F1);
    // With the recording runner Exit is only recorded, so the window is still up for the button
    // clicks that follow.
    QTest::keyClick(MainWindow.window, Qt::Key_X, Qt::AltModifier);
    QTest::mouseClick(Find<QToolButton>("InputFileButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QToolButton>("OutputFolderButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QToolButton>("OutputOptionsButton"), Qt::LeftButton);
    EXPECT_EQ(ran, std::vector<CommandId>(
                       {CmdNew, CmdManual, CmdExit, CmdAddInputFile, CmdSelectOutputFolder, CmdOutputOptions}));
}

TEST_F(MainWindowTest, ImageButtonsHaveToolTipsAndTheirCommandsNames) {
    const struct {
        QWidget* button;
        const char* name;
    } buttons[] = {
        {Find<QWidget>("ConvertButton"), "Convert"},
        {Find<QWidget>("InputFileButton"), "Add Input File..."},
        {Find<QWidget>("OutputFolderButton"), "Select Output Folder..."},
        {Find<QWidget>("OutputOptionsButton"), "Options..."},
        {MainWindow.toolBar->widgetForAction(CommandAction(CmdNew)), "New"},
        {MainWindow.toolBar->widgetForAction(CommandAction(CmdHomepage)), "Visit the Program's Homepage"},
    };
    // Each image button's tool tip and accessible name are the same string, so a screen reader
    // speaks what a hover shows.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.button, nullptr);
        EXPECT_EQ(b.button->toolTip(), QLatin1String(b.name));
        EXPECT_EQ(AccessibleName(b.button), QLatin1String(b.name));
    }
    // Every tool-bar button, not only the ones listed above, needs its action's tool tip as
    // accessible name and a non-empty object name.
    for (QAction* action : MainWindow.toolBar->actions()) {
        if (action->isSeparator()) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        QWidget* button = MainWindow.toolBar->widgetForAction(action);
        EXPECT_EQ(AccessibleName(button), action->toolTip());
        EXPECT_FALSE(button->objectName().isEmpty());
    }
    // Each field is labelled by its label: its buddy, and the relation a screen reader follows.
    const struct {
        const char* label;
        const char* field;
    } fields[] = {{"InputFileLabel", "InputFileField"},
                  {"OutputFolderLabel", "OutputFolderBox"},
                  {"OutputFormatLabel", "OutputFormatBox"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        auto* label = Find<QLabel>(f.label);
        EXPECT_EQ(label->buddy(), Find<QWidget>(f.field));
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Find<QWidget>(f.field));
        ASSERT_NE(field, nullptr);
        bool labelled = false;
        // Read through the accessibility interface, separately from the buddy check: only a Label
        // relation whose other end is this label counts.
        for (const auto& [other, relation] : field->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        EXPECT_TRUE(labelled);
    }
}

TEST_F(MainWindowTest, StatusBarKeepsReadyWhileAMenuShowsItsTip) {
    QStatusBar* bar = Find<QStatusBar>("MainStatusBar");
    ASSERT_NE(bar, nullptr);
    auto* text = Find<QLabel>("MainStatusText");
    EXPECT_EQ(text->text(), QStringLiteral("Ready"));
    // A temporary message must leave the status label visible and its text unchanged.
    bar->showMessage(QStringLiteral("a menu item's tip"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Ready"));
}

TEST_F(MainWindowTest, OutputFormatBoxListsPsdWithItsIcon) {
    auto* box = Find<QComboBox>("OutputFormatBox");
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("PSD (Adobe Photoshop)"));
    // The item's data, not its position, carries the format number, 0 here.
    EXPECT_EQ(box->itemData(0).toInt(), 0);
    EXPECT_FALSE(box->itemIcon(0).isNull());
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(box->isEditable());
    // No recent folders: one empty item, and no text shown.
    auto* folders = Find<QComboBox>("OutputFolderBox");
    // With no recent folders stored the box still holds one item, whose text is empty.
    EXPECT_EQ(folders->count(), 1);
    EXPECT_EQ(folders->currentText(), QString());
    EXPECT_FALSE(folders->isEditable());
}

TEST_F(MainWindowTest, NewEmptiesTheFieldsAndTheJob) {
    // Fills everything NewSession should clear (the field, the status text, the job's output
    // folder and current input), then checks that each is emptied and that focus returns to the
    // input field.
    MainWindow.inputFileField->setText(QStringLiteral("/tmp/a.png"));
    SetStatusText(QStringLiteral("Converting..."));
    ConversionJob.outputFolder = QStringLiteral("/tmp/out/");
    ConversionJob.currentInputPath = QStringLiteral("/tmp/a.png");
    NewSession();
    EXPECT_EQ(MainWindow.inputFileField->text(), QString());
    EXPECT_EQ(MainWindow.statusText->text(), QStringLiteral("Ready"));
    EXPECT_EQ(ConversionJob.outputFolder, QString());
    EXPECT_EQ(ConversionJob.currentInputPath, QString());
    EXPECT_EQ(MainWindow.window->focusWidget(), MainWindow.inputFileField);
}

TEST_F(MainWindowTest, HelpLinksGoThroughTheDesktopOpener) {
    // With no runner set the real commands run and reach the recording desktop opener; TearDown
    // reinstalls the runner that was in place before SetUp.
    SetCommandRunner(nullptr);  // run the commands themselves
    for (const CommandId command : {CmdManual, CmdFeedback, CmdHomepage}) CommandAction(command)->trigger();
    // The manual goes out as a help file name, feedback as a mailto link whose subject carries the
    // window title, and the homepage as a web address.
    EXPECT_EQ(opened,
              QStringList({"rastoc.chm", "mailto:support@tolvane.example?subject=Tolvane PNG to PSD 2.3 Feedback",
                           "https://www.tolvane.example/rastoc/"}));
}

TEST_F(MainWindowTest, ADropTakesTheFirstLocalFileOnly) {
    // Three real files are written into a temporary folder so each URL is a local file that
    // exists.
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const char* name : {"first.png", "second.png", "third.png"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        urls << QUrl::fromLocalFile(file.fileName());
    }
    // Only the first local file in the list is taken: a web address ahead of a file is skipped,
    // and a list with no local file is refused both at drag-enter and at drop, leaving the field
    // empty.
    const struct {
        const char* name;
        QList<QUrl> urls;
        QString field;
    } cases[] = {
        {"three files", urls, dir.filePath(QStringLiteral("first.png"))},
        {"an address first",
         {QUrl(QStringLiteral("https://www.tolvane.example/a.png")), urls[1]},
         dir.filePath(QStringLiteral("second.png"))},
        {"no file", {QUrl(QStringLiteral("https://www.tolvane.example/a.png"))}, QString()},
        {"nothing", {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first so an earlier case's path cannot pass for this one.
        MainWindow.inputFileField->clear();
        QMimeData data;
        data.setUrls(c.urls);
        const QPoint centre = MainWindow.window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MainWindow.window, &enter);
        // Drag-enter is accepted exactly when the list holds a local file.
        EXPECT_EQ(enter.isAccepted(), !c.field.isEmpty());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MainWindow.window, &drop);
        EXPECT_EQ(MainWindow.inputFileField->text(), c.field);
    }
    // The field itself takes no drop, so a file dropped on it reaches the window.
    EXPECT_FALSE(MainWindow.inputFileField->acceptDrops());
}

TEST_F(MainWindowTest, InterfaceChangesFollowTheToolBarIconSize) {
    // No theme folder: every picture comes from the built-in set.
    QTemporaryDir noThemes;
    // The program folder is pointed at an empty temporary folder and ListThemes rescans, so no
    // theme supplies pictures; both are put back at the end.
    const QString programFolder = ConversionJob.programFolder;
    ConversionJob.programFolder = noThemes.path() + QLatin1Char('/');
    ListThemes();
    const int panelTop = PanelTop();
    // UI size 4 gives 64-pixel icons and 3 gives 48, while 7 and 0 both give 16.
    const struct { int uiSize, iconSize; } cases[] = {{4, 64}, {7, 16}, {0, 16}, {3, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiSize);
        ConversionSettings.interface.uiSize = c.uiSize;
        // A request of 2 is the size refresh; ApplyInterfaceChanges must reset it to 0 once it has
        // run.
        ConversionJob.interfaceRefresh = 2;
        ApplyInterfaceChanges();
        EXPECT_EQ(ConversionJob.interfaceRefresh, 0);
        EXPECT_EQ(MainWindow.toolBar->iconSize(), QSize(c.iconSize, c.iconSize));
        // Every tool-bar picture is the built-in one at the new size.
        for (const QString& key : ToolBarImageKeys())
            EXPECT_EQ(ToolBarImages.value(key).size(), QSize(c.iconSize, c.iconSize)) << key.toStdString();
        // Tall icons push the panel down and make the window taller; every button stays on the bar.
        EXPECT_EQ(PanelTop(), MainWindow.toolBar->geometry().bottom() + 1);
        // The height must match MainWindowHeight for the current bars rather than stay at the
        // starting 260.
        EXPECT_EQ(MainWindow.window->height(), MainWindowHeight(MainWindow.bars));
        EXPECT_GE(MainWindow.window->width(), MainWindow.toolBar->sizeHint().width());
        // Only the 64-pixel case is compared with the starting top, which was taken at the default
        // 32-pixel size.
        if (c.iconSize == 64) {
            EXPECT_GT(PanelTop(), panelTop);
        }
    }
    // A theme change rebuilds the menus, the tool bar and the field buttons;
    // a picture the new theme lacks is the built-in one, not the old theme's.
    QImage oldTheme(16, 16, QImage::Format_ARGB32);
    // A red picture is put in the menu set under New; after a theme refresh (request 1) it must be
    // gone, with a 16-pixel built-in picture in its place.
    oldTheme.fill(Qt::red);
    MenuImages[QStringLiteral("New")] = oldTheme;
    ConversionJob.interfaceRefresh = 1;
    ApplyInterfaceChanges();
    EXPECT_EQ(ConversionJob.interfaceRefresh, 0);
    EXPECT_NE(MenuImages.value(QStringLiteral("New")), oldTheme);
    EXPECT_EQ(MenuImages.value(QStringLiteral("New")).size(), QSize(16, 16));
    // The menus and field buttons are rebuilt, so each lookup here is fresh; the rebuilt button
    // must still carry the shared Add Input File action.
    EXPECT_EQ(MainWindow.window->menuBar()->actions().size(), 3);
    EXPECT_NE(Find<QToolButton>("InputFileButton"), nullptr);
    EXPECT_EQ(Find<QToolButton>("InputFileButton")->defaultAction(), CommandAction(CmdAddInputFile));
    // Restores the real program folder and rescans so later tests see its themes.
    ConversionJob.programFolder = programFolder;
    ListThemes();
}

TEST_F(MainWindowTest, TheLoopEndsOnExitOrASignalAndCapturesThePlacement) {
    // The real commands run, so Exit closes the window and ends RunMainLoop.
    SetCommandRunner(nullptr);
    MainWindow.window->setGeometry(40, 50, 700, 260);
    // Posted with zero delay so it runs inside the loop RunMainLoop starts; a trigger before the
    // call would have no loop to end.
    QTimer::singleShot(0, [] { CommandAction(CmdExit)->trigger(); });
    RunMainLoop();
    EXPECT_FALSE(MainWindow.window->isVisible());
    const auto& w = ConversionSettings.window;
    EXPECT_EQ(w.isMaximized, 0);
    // The saved position is wherever the window ended up, while the size must be the 700 by 260
    // set above.
    EXPECT_EQ(QRect(w.x, w.y, w.width, w.height), QRect(MainWindow.window->pos(), QSize(700, 260)));

    // SIGINT is left to the platform's tests: a run in the background ignores it.
    MainWindow.window->showMaximized();
    // The width is set beforehand so the check can see it left alone: when the window is maximized
    // at exit only isMaximized changes, to 1, and 600 survives.
    ConversionSettings.window.width = 600;
    // SIGTERM raised inside the loop must end it as Exit does, hiding the window and capturing the
    // placement.
    QTimer::singleShot(0, [] { raise(SIGTERM); });
    RunMainLoop();
    EXPECT_FALSE(MainWindow.window->isVisible());
    EXPECT_EQ(w.isMaximized, 1);
    EXPECT_EQ(w.width, 600);
}

TEST_F(MainWindowTest, OutFoldersHistoryOffForgetsTheFoldersAtTheEnd) {
    SetCommandRunner(nullptr);
    // With the history off, ending the loop empties the stored recent output folders instead of
    // keeping them.
    ConversionSettings.advanced.outFoldersHistory = 0;
    ConversionSettings.file.recentOutFolders = QStringLiteral("/tmp/a/");
    // Posted into the loop, as Exit above, so the end-of-loop saving runs.
    QTimer::singleShot(0, [] { CloseMainWindow(); });
    RunMainLoop();
    EXPECT_EQ(ConversionSettings.file.recentOutFolders, QString());
}

// Tab goes down the panel as it is drawn: each field, the button beside it,
// and Convert last; rebuilt field buttons (a theme change) keep their places.
TEST_F(MainWindowTest, TabFollowsTheFieldsAndTheirButtons) {
    // Walks the focus chain from the input field, keeping shown widgets on the panel that take Tab
    // focus; it stops when the chain ends, returns to the start or reaches 20 names, so a chain
    // that never closes cannot loop forever.
    const auto tabOrder = [] {
        QStringList names;
        QWidget* first = Find<QWidget>("InputFileField");
        QWidget* w = first;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(MainWindow.window) &&
                MainWindow.panel->isAncestorOf(w))
                names << w->objectName();
            w = w->nextInFocusChain();
        } while (w && w != first && names.size() < 20);
        return names;
    };
    const QStringList expected = {"InputFileField",  "InputFileButton",     "OutputFolderBox", "OutputFolderButton",
                                  "OutputFormatBox", "OutputOptionsButton", "ConvertButton"};
    EXPECT_EQ(tabOrder(), expected);
    // A size refresh rebuilds the field buttons, which must come back into the chain at the same
    // places.
    ConversionJob.interfaceRefresh = 2;
    ApplyInterfaceChanges();
    EXPECT_EQ(tabOrder(), expected);
}
