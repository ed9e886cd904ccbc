#pragma once
#include <QList>
#include <QString>
#include <QUrl>

#include "gui/main_layout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

// The main window and its controls; all null before BuildMainWindow and
// after DestroyMainWindow. Object names are the control names.
struct MainWindowRecord {
    QMainWindow* window = nullptr;         // "MainWindow"
    QToolBar* toolBar = nullptr;           // "MainToolBar"
    QStatusBar* statusBar = nullptr;       // "MainStatusBar"
    QLabel* statusText = nullptr;          // "MainStatusText", the bar's one field
    QWidget* clientArea = nullptr;         // between the tool bar and the status bar
    QWidget* panel = nullptr;              // "MainPanel"
    QLabel* inputFileLabel = nullptr;      // "InputFileLabel"
    QLineEdit* inputFileField = nullptr;   // "InputFileField"
    QLabel* outputFolderLabel = nullptr;   // "OutputFolderLabel"
    QComboBox* outputFolderBox = nullptr;  // "OutputFolderBox"
    QLabel* outputFormatLabel = nullptr;   // "OutputFormatLabel"
    QComboBox* outputFormatBox = nullptr;  // "OutputFormatBox"
    QPushButton* convertButton = nullptr;  // "ConvertButton"
    QLabel* copyrightLabel = nullptr;      // "CopyrightLabel"
    // "InputFileButton", "OutputFolderButton", "OutputOptionsButton"
    QToolButton* fieldButtons[3] = {};
    // Measured after building each bar.
    BarHeights bars;
};
extern MainWindowRecord MainWindow;

// Creates the main window, hidden, with its menus, tool bar, status bar and
// controls, placed from the "Window" settings on a screen.
void BuildMainWindow();
// (Re)builds the menu bar from the command table.
void BuildMainMenu();
// (Re)builds the tool bar at the icon size of "UI Size".
void BuildMainToolBar();
// (Re)creates the three buttons beside the fields.
void BuildFieldButtons();
// Puts the current images on the Convert button and the boxes' items.
void RefreshControlImages();
// The resize rule; runs on every size change of the window.
void LayoutMainWindow();
// The steps after building: registries, the boxes' items, NewSession, show,
// the update check by its schedule.
void FinishMainWindowStart();
// The New command: empty fields, a fresh job, "Ready".
void NewSession();
// Follows a change of the preferences: the theme or the tool-bar icon size
// (the job's interface-refresh request), the output format, the number of
// recent folders.
void ApplyInterfaceChanges();
// Runs the event loop until the window closes (Exit, the close box, SIGTERM
// or SIGINT), then captures the placement and applies the "Out Folders
// History" rule.
void RunMainLoop();
// Asks the main window to close, which ends the loop.
void CloseMainWindow();
// Deletes the window and clears the record.
void DestroyMainWindow();
// Shows a text in the status bar.
void SetStatusText(const QString& text);

// The first local file among dropped addresses, or empty.
QString FirstDroppedFile(const QList<QUrl>& urls);
