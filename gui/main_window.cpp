/*
 * Builds the main window from fixed plans (menus, tool bar, field buttons) and keeps every widget
 * pointer in the shared MainWindow record, which every other function reads. BuildMainWindow has
 * to run first: it makes the command actions, the menu, the tool bar, the status bar and the
 * panel, measures the bars, sets the size limits and fits the stored placement to a screen.
 * FinishMainWindowStart then fills the boxes, starts a new session and shows the window. Resize
 * events and rebuilds all end in LayoutMainWindow, which applies ComputeMainLayout.
 * ApplyInterfaceChanges rebuilds parts of the window according to ConversionJob.interfaceRefresh.
 * RunMainLoop runs the event loop and stores the placement afterwards.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <memory>
#include <span>

#include "batch/job.h"
#include "gui/commands.h"
#include "gui/image_sets.h"
#include "gui/placement.h"
#include "gui/progress.h"
#include "gui/selection.h"
#include "gui/themes.h"
#include "gui/update_check.h"
#include "gui/window_texts.h"
#include "platform/close_signals.h"
#include "settings/formats.h"
#include "settings/product.h"
#include "settings/settings.h"
#include "strings/string_table.h"

// Holds the window and its widgets. Members stay null until they are built, and DestroyMainWindow
// resets the record to its default.
MainWindowRecord MainWindow;

namespace {

// Marks a separator in the item arrays. The build loops test for it before casting an item to
// CommandId.
constexpr int kSeparator = -1;

// One menu: its title is looked up with MenuString, and its items are added in array order.
struct MenuPlan {
    const char* titleKey;  // "Menu" string
    const char* objectName;
    std::span<const int> items;
};

constexpr int kFileItems[] = {CmdNew, kSeparator, CmdAddInputFile, CmdSelectOutputFolder, kSeparator, CmdExit};
constexpr int kConverterItems[] = {CmdConvert, kSeparator, CmdFindConverter, kSeparator, CmdPreferences};
constexpr int kHelpItems[] = {CmdManual, kSeparator, CmdFeedback, CmdHomepage, CmdCheckUpdate, kSeparator, CmdAbout};
const MenuPlan kMenus[] = {
    {"File", "FileMenu", kFileItems},
    {"Converter", "ConverterMenu", kConverterItems},
    {"Help", "HelpMenu", kHelpItems},
};

constexpr int kToolBarItems[] = {
    CmdNew,     CmdAddInputFile, CmdSelectOutputFolder, kSeparator,  CmdPreferences, kSeparator, CmdConvert,
    kSeparator, CmdManual,       CmdFeedback,           CmdHomepage, CmdCheckUpdate};

struct FieldButtonPlan {
    const char* objectName;
    CommandId command;
};
// Entry i matches fieldButtons[i] and fieldButtonY[i]: input file, output folder, output options.
const FieldButtonPlan kFieldButtons[] = {
    {"InputFileButton", CmdAddInputFile},
    {"OutputFolderButton", CmdSelectOutputFolder},
    {"OutputOptionsButton", CmdOutputOptions},
};

// The parts of the window that Qt reaches through virtual functions: its
// size changes and the files dropped on it.
class MainWindowWidget : public QMainWindow {
protected:
    // The base class handles the event first, then the controls are placed for the new size.
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        LayoutMainWindow();
    }
    // Enter and move both accept, so a copy drop is offered everywhere over the window, not only
    // where the drag entered.
    void dragEnterEvent(QDragEnterEvent* event) override { AcceptFiles(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { AcceptFiles(event); }
    // Only the first local file is used. A drop without one is left unaccepted and changes
    // nothing.
    void dropEvent(QDropEvent* event) override {
        const QString path = FirstDroppedFile(event->mimeData()->urls());
        if (path.isEmpty()) return;
        event->setDropAction(Qt::CopyAction);
        event->accept();
        DropInputFile(path);
    }

private:
    // Leaving the event unaccepted refuses the drag. That happens when there are no URLs, no local
    // file, or the source does not allow a copy.
    static void AcceptFiles(QDropEvent* event) {
        if (!event->mimeData()->hasUrls() || FirstDroppedFile(event->mimeData()->urls()).isEmpty()) return;
        if (!(event->possibleActions() & Qt::CopyAction)) return;
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
};

QLabel* MakeLabel(QWidget* parent, const char* objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

// The field's label stops where the field starts, so the two never overlap.
void PlaceLabel(QLabel* label, int y, int fieldY) {
    // Example: the Input File label at y 5 above a field at y 20 is 15 pixels tall.
    label->setGeometry(10, y, 350, fieldY - y);
}

// Returns each screen's available area. The primary index stays 0 when no screen is primary or
// there are no screens.
QList<QRect> AvailableScreens(int* primary) {
    QList<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    *primary = 0;
    for (int i = 0; i < screens.size(); ++i) {
        areas << screens[i]->availableGeometry();
        if (screens[i] == QGuiApplication::primaryScreen()) *primary = i;
    }
    return areas;
}

// A minimum and maximum of the same height fix the height. Only the width can be resized. Example:
// a 700-pixel tool bar on a 1920-pixel screen gives a 700 minimum, and on a 600-pixel screen it
// gives 600. Without a screen the width counts as 510, which gives 510.
void ApplySizeLimits() {
    const int height = MainWindowHeight(MainWindow.bars);
    const QScreen* screen = MainWindow.window->screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : kMainMinimumWidth;
    MainWindow.window->setMinimumSize(MainWindowMinimumWidth(MainWindow.toolBar->sizeHint().width(), screenWidth),
                                      height);
    MainWindow.window->setMaximumSize(QWIDGETSIZE_MAX, height);
}

void BuildStatusBar() {
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("MainStatusBar"));
    // A permanent field, so a menu's status tip never replaces the text.
    MainWindow.statusText = MakeLabel(bar, "MainStatusText", QString());
    MainWindow.statusText->setIndent(3);
    bar->addPermanentWidget(MainWindow.statusText, 1);
    MainWindow.window->setStatusBar(bar);
    MainWindow.statusBar = bar;
    // The measured height feeds the layout and the window height.
    MainWindow.bars.statusBar = bar->sizeHint().height();
}

// Tab follows the screen: each field, then the button beside it, then Convert.
// A screen reader walks the same order.
void SetTabOrder() {
    const MainWindowRecord& w = MainWindow;
    QWidget* const order[] = {w.inputFileField,  w.fieldButtons[0], w.outputFolderBox, w.fieldButtons[1],
                              w.outputFormatBox, w.fieldButtons[2], w.convertButton};
    // Pairs with a null member are skipped. This matters because BuildFieldButtons calls this
    // during BuildPanel, before the Convert button exists; BuildPanel calls it again once that
    // button is made.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        if (order[i] && order[i + 1]) QWidget::setTabOrder(order[i], order[i + 1]);
}

// Fixed x and y positions are set here; LayoutMainWindow sets the field widths and the x positions
// of the buttons.
void BuildPanel() {
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    MainWindow.window->setCentralWidget(client);
    MainWindow.clientArea = client;

    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("MainPanel"));
    MainWindow.panel = panel;

    MainWindow.inputFileLabel = MakeLabel(panel, "InputFileLabel", GeneralString("Input File"));
    PlaceLabel(MainWindow.inputFileLabel, 5, 20);
    auto* field = new QLineEdit(panel);
    field->setObjectName(QStringLiteral("InputFileField"));
    field->setGeometry(10, 20, 350, 20);
    // Files dropped on the field are dropped on the window.
    field->setAcceptDrops(false);
    MainWindow.inputFileField = field;
    MainWindow.inputFileLabel->setBuddy(field);

    BuildFieldButtons();

    MainWindow.outputFolderLabel = MakeLabel(panel, "OutputFolderLabel", GeneralString("Output Folder"));
    PlaceLabel(MainWindow.outputFolderLabel, 45, 60);
    auto* folders = new QComboBox(panel);
    folders->setObjectName(QStringLiteral("OutputFolderBox"));
    folders->setGeometry(10, 60, 350, 21);
    // Each change of the current text is written straight into the job's output folder.
    QObject::connect(folders, &QComboBox::currentTextChanged,
                     [](const QString& text) { ConversionJob.outputFolder = text; });
    MainWindow.outputFolderBox = folders;
    MainWindow.outputFolderLabel->setBuddy(folders);

    MainWindow.outputFormatLabel = MakeLabel(panel, "OutputFormatLabel", GeneralString("Output Format"));
    PlaceLabel(MainWindow.outputFormatLabel, 85, 100);
    auto* formats = new QComboBox(panel);
    formats->setObjectName(QStringLiteral("OutputFormatBox"));
    formats->setGeometry(10, 100, 350, 21);
    // Only a choice made by the user arrives here. The item data is an index into OutputFormatList
    // and is checked against the list's bounds before it is used.
    QObject::connect(formats, &QComboBox::activated, [](int index) {
        const int format = MainWindow.outputFormatBox->itemData(index).toInt();
        if (format >= 0 && format < OutputFormatList().size())
            ConversionSettings.output.format = OutputFormatList().at(format);
    });
    MainWindow.outputFormatBox = formats;
    MainWindow.outputFormatLabel->setBuddy(formats);

    auto* convert = new QPushButton(panel);
    convert->setObjectName(QStringLiteral("ConvertButton"));
    convert->setGeometry(400, 20, 100, 100);
    convert->setIconSize(QSize(64, 64));
    const QString convertLabel = CommandLabel(*FindCommand(CmdConvert));
    convert->setToolTip(convertLabel);
    convert->setAccessibleName(convertLabel);
    // Clicking triggers the shared Convert action, so the button runs the same command as the menu
    // and the tool bar.
    QObject::connect(convert, &QPushButton::clicked, [] { CommandAction(CmdConvert)->trigger(); });
    MainWindow.convertButton = convert;

    SetTabOrder();

    // Placed under the panel by the resize rule.
    MainWindow.copyrightLabel = MakeLabel(client, "CopyrightLabel", QString::fromUtf8(CopyrightText));
}

// Empty format names get no row, but each row keeps its index in the list as data, so rows and
// indexes can differ. Example: {"", "pdf", "txt"} gives two rows carrying data 1 and 2. When the
// stored format is not found the first row is selected; an empty box gets -1.
void FillOutputFormatBox() {
    QComboBox* box = MainWindow.outputFormatBox;
    box->clear();
    const QStringList& formats = OutputFormatList();
    const QIcon icon(QPixmap::fromImage(MenuImages.value(QStringLiteral("New"))));
    int selected = 0;
    for (int i = 0; i < formats.size(); ++i) {
        const QString& format = formats.at(i);
        if (format.isEmpty()) continue;
        box->addItem(icon, format.toUpper() + QStringLiteral(" (") + OutputDescription(format) + u')', i);
        if (format == ConversionSettings.output.format) selected = box->count() - 1;
    }
    box->setCurrentIndex(box->count() > 0 ? selected : -1);
}

// Minimized is tested first, so a window that is both minimized and maximized counts as minimized.
WindowShownAs ShownAs(const QMainWindow* window) {
    if (window->isMinimized()) return WindowShownAs::Minimized;
    if (window->isMaximized()) return WindowShownAs::Maximized;
    return WindowShownAs::Normal;
}

}  // namespace

// The order matters: the actions must exist before the menu and tool bar use them, and all three
// bar heights must be measured before ApplySizeLimits.
void BuildMainWindow() {
    auto* window = new MainWindowWidget;
    MainWindow.window = window;
    window->setObjectName(QStringLiteral("MainWindow"));
    window->setWindowTitle(TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion));
    // The bars stay where they are: no menu to hide or move them.
    window->setContextMenuPolicy(Qt::PreventContextMenu);
    window->setAcceptDrops(true);

    BuildCommandActions(window);
    BuildMainMenu();
    BuildMainToolBar();
    BuildStatusBar();
    BuildPanel();
    ApplySizeLimits();

    const auto& placement = ConversionSettings.window;
    int primary = 0;
    const QList<QRect> screens = AvailableScreens(&primary);
    // Only the stored width and position are used. The height is the fixed one set by
    // ApplySizeLimits.
    const QRect fitted =
        FitWindowToScreens(QPoint(placement.x, placement.y), QSize(placement.width, window->minimumHeight()),
                           window->minimumWidth(), screens, primary);
    window->resize(fitted.size());
    window->move(fitted.topLeft());
    LayoutMainWindow();
}

// Can be called again to rebuild the menu bar. The actions belong to the window, so they outlive
// the menus.
void BuildMainMenu() {
    QMainWindow* window = MainWindow.window;
    // Replacing the menu bar deletes the old one with its menus; the actions belong to the window.
    auto* bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    for (const MenuPlan& plan : kMenus) {
        QMenu* menu = bar->addMenu(MenuString(plan.titleKey));
        menu->setObjectName(QLatin1String(plan.objectName));
        for (const int item : plan.items) {
            if (item == kSeparator)
                menu->addSeparator();
            else
                menu->addAction(CommandAction(static_cast<CommandId>(item)));
        }
    }
    window->setMenuBar(bar);
    MainWindow.bars.menuBar = bar->sizeHint().height();
}

void BuildMainToolBar() {
    QMainWindow* window = MainWindow.window;
    // A rebuild removes and deletes the previous bar first, so only one tool bar is ever attached.
    if (MainWindow.toolBar) {
        window->removeToolBar(MainWindow.toolBar);
        delete MainWindow.toolBar;
    }
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("MainToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int size = ToolBarIconSize(ConversionSettings.interface.uiSize);
    bar->setIconSize(QSize(size, size));
    for (const int item : kToolBarItems) {
        if (item == kSeparator) {
            bar->addSeparator();
            continue;
        }
        QAction* action = CommandAction(static_cast<CommandId>(item));
        bar->addAction(action);
        // The button the bar created for the action is named and labelled for accessibility.
        QWidget* button = bar->widgetForAction(action);
        button->setObjectName(action->objectName() + QStringLiteral("ToolButton"));
        button->setAccessibleName(action->iconText());
    }
    window->addToolBar(Qt::TopToolBarArea, bar);
    // A bar added to a window already shown stays hidden until asked.
    bar->show();
    bar->adjustSize();
    MainWindow.toolBar = bar;
    // The height is read after adjustSize, so it reflects the current icon size.
    MainWindow.bars.toolBar = bar->sizeHint().height();
}

void BuildFieldButtons() {
    // Old buttons are deleted before new ones are made, so a rebuild leaves no stray buttons on
    // the panel.
    for (QToolButton*& button : MainWindow.fieldButtons) {
        delete button;
        button = nullptr;
    }
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(MainWindow.panel);
        button->setObjectName(QLatin1String(kFieldButtons[i].objectName));
        QAction* action = CommandAction(kFieldButtons[i].command);
        // Through the default action the button triggers its command and shows the action's icon.
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFixedSize(kFieldButtonSize, kFieldButtonSize);
        button->setIconSize(QSize(16, 16));
        button->setToolTip(action->toolTip());
        button->setAccessibleName(action->iconText());
        // Made visible explicitly, since on a rebuild the panel is already on screen.
        button->show();
        MainWindow.fieldButtons[i] = button;
    }
    SetTabOrder();
    // On a rebuild this places the new buttons at the current width.
    LayoutMainWindow();
}

void RefreshControlImages() {
    if (!MainWindow.window) return;
    // A key missing from a set yields a null image and so an empty icon.
    MainWindow.convertButton->setIcon(QPixmap::fromImage(ButtonImages.value(QStringLiteral("Convert"))));
    const QIcon folder(QPixmap::fromImage(MenuImages.value(QStringLiteral("FavFolder"))));
    for (int i = 0; i < MainWindow.outputFolderBox->count(); ++i) MainWindow.outputFolderBox->setItemIcon(i, folder);
    const QIcon format(QPixmap::fromImage(MenuImages.value(QStringLiteral("New"))));
    for (int i = 0; i < MainWindow.outputFormatBox->count(); ++i) MainWindow.outputFormatBox->setItemIcon(i, format);
}

void LayoutMainWindow() {
    const MainWindowRecord& w = MainWindow;
    if (!w.window || !w.copyrightLabel) return;  // not built yet
    const MainLayout layout = ComputeMainLayout(w.window->width(), w.window->height(), w.bars);
    w.panel->setGeometry(layout.panel);
    for (QWidget* field : {static_cast<QWidget*>(w.inputFileField), static_cast<QWidget*>(w.outputFolderBox),
                           static_cast<QWidget*>(w.outputFormatBox)})
        field->resize(layout.fieldWidth, field->height());
    for (int i = 0; i < 3; ++i)
        if (w.fieldButtons[i]) w.fieldButtons[i]->move(layout.fieldButtonX, layout.fieldButtonY[i]);
    // Convert keeps its y position and only moves across.
    w.convertButton->move(layout.convertX, w.convertButton->y());
    w.copyrightLabel->setGeometry(layout.copyright);
    w.window->update();
}

// The registries are built first. The maximized state is set before showing, so the window opens
// maximized. The icons are applied after the format box is filled, so every row gets one.
void FinishMainWindowStart() {
    BuildInputRegistry();
    BuildOutputRegistry();
    if (ConversionSettings.window.isMaximized) MainWindow.window->setWindowState(Qt::WindowMaximized);
    if (ConversionSettings.file.recentOutFolders.isEmpty()) MainWindow.outputFolderBox->addItem(QString());
    FillOutputFormatBox();
    RefreshControlImages();
    NewSession();
    MainWindow.window->show();
    // Run after show so the layout uses the window's final size.
    LayoutMainWindow();
    // Run mode "T" skips the automatic update check.
    if (ConversionJob.runMode != QLatin1String("T")) AutoCheckForUpdate();
}

// The folder box is refilled, then its selection is cleared, so a new session shows no folder
// chosen.
void NewSession() {
    RefreshOutFolderBox();
    ResetJob();
    MainWindow.inputFileField->clear();
    MainWindow.outputFolderBox->setCurrentIndex(-1);
    SetStatusText(GeneralString("Ready"));
    MainWindow.inputFileField->setFocus();
}

void ApplyInterfaceChanges() {
    if (!MainWindow.window) return;
    // 2 rebuilds only the tool bar at the new icon size; 1 reloads every image set and rebuilds
    // the menu, the tool bar and the field buttons; any other value rebuilds nothing.
    switch (ConversionJob.interfaceRefresh) {
        case 2:
            // A key the theme lacks falls back to the built-in picture at the new size.
            LoadBuiltInToolBarImages();
            LoadThemeImages(false, false, true);
            RefreshCommandActions();
            BuildMainToolBar();
            break;
        case 1:
            // A key the new theme lacks shows the built-in picture, not the old theme's.
            LoadBuiltInImages();
            LoadThemeImages(true, true, true);
            RefreshCommandActions();
            BuildMainMenu();
            BuildMainToolBar();
            BuildFieldButtons();
            RefreshControlImages();
            break;
        default:
            break;
    }
    if (ConversionJob.interfaceRefresh == 1 || ConversionJob.interfaceRefresh == 2) {
        // Reset only after a rebuild, so each request is handled once.
        ConversionJob.interfaceRefresh = 0;
        // The window's size limits, its bars and the panel follow the new bar heights.
        QMainWindow* window = MainWindow.window;
        ApplySizeLimits();
        // The width is kept unless it is below the new minimum. The height becomes the new fixed
        // height.
        window->resize(std::max(window->width(), window->minimumWidth()), window->minimumHeight());
        window->layout()->activate();
        LayoutMainWindow();
    }
    // The preferences list the formats in the same order and store the choice in "Format".
    const int format = OutputFormatList().indexOf(ConversionSettings.output.format);
    // findData maps the list index to its row, since empty formats have no row. A format not in
    // the box leaves the selection as it is.
    const int item = MainWindow.outputFormatBox->findData(format);
    if (item >= 0) MainWindow.outputFormatBox->setCurrentIndex(item);
    // The folder box is refilled whenever its item count differs from the configured number of
    // folders.
    if (MainWindow.outputFolderBox->count() != ConversionSettings.advanced.outFoldersNumber) RefreshOutFolderBox();
}

void RunMainLoop() {
    QMainWindow* window = MainWindow.window;
    // SIGTERM and SIGINT arrive through a pipe, so the handler stays trivial
    // and the window closes here, in the loop.
    const int closeRequests = WatchCloseSignals();
    // Without a close-signal pipe (a negative value) nothing watches for these signals.
    std::unique_ptr<QSocketNotifier> notifier;
    if (closeRequests >= 0) {
        notifier = std::make_unique<QSocketNotifier>(closeRequests, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
            // A wake-up with no pending request does nothing.
            if (!TakeCloseRequests()) return;
            // A running conversion ends first, leaving no partial file.
            AbandonWindowConversion();
            // Message boxes and dialogs close too, so no nested loop holds the window open.
            QApplication::closeAllWindows();
            QApplication::quit();
        });
    }
    // The loop runs only while the window is visible; otherwise the placement is stored at once.
    if (window->isVisible()) QApplication::exec();
    notifier.reset();
    // The window still exists after the loop, so its state, position and size can be read; it is
    // deleted only in DestroyMainWindow.
    CaptureWindowPlacement(ShownAs(window), window->pos(), window->size());
    ApplyOutFoldersHistory();
}

void CloseMainWindow() {
    if (MainWindow.window) MainWindow.window->close();
}

void DestroyMainWindow() {
    // Deleting the window also deletes the widgets it parents. Resetting the record stops later
    // calls from reaching freed widgets.
    delete MainWindow.window;
    MainWindow = MainWindowRecord();
}

void SetStatusText(const QString& text) {
    // Does nothing until the status bar has been built.
    if (MainWindow.statusText) MainWindow.statusText->setText(text);
}

// Returns the first URL that is a local file with a non-empty path. Other URLs are skipped, and
// the result is empty when there is no such URL.
QString FirstDroppedFile(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile();
    return QString();
}
