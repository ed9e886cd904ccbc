#pragma once
#include <QString>
#include <span>

class QAction;
class QIcon;
class QWidget;

// The commands of the window, by number. A menu item, a tool-bar button, a
// shortcut and a window button all trigger the one QAction of a command.
enum CommandId : int {
    CmdNew = 0,
    CmdExit = 3,
    CmdAddInputFile = 5,
    CmdSelectOutputFolder = 7,
    CmdOutputOptions = 8,
    CmdConvert = 14,
    CmdFindConverter = 16,
    CmdPreferences = 17,
    CmdManual = 18,
    CmdFeedback = 21,
    CmdHomepage = 22,
    CmdCheckUpdate = 23,
    CmdAbout = 24,
};

struct Command {
    CommandId number;
    const char* objectName;  // the action's object name
    const char* labelKey;    // "Menu" string: the menu item's label and the tool tip
    const char* iconKey;     // key in MenuImages and ToolBarImages
    const char* shortcut;    // portable shortcut text, empty when none
    void (*run)();
};

// Every command, one row each.
std::span<const Command> CommandTable();
// The row of a number, or nullptr.
const Command* FindCommand(CommandId number);

// The label from the string table ("Add Input File...").
QString CommandLabel(const Command& command);
// The menu item's text: the label, and where there is a shortcut a tab and
// its text ("New\tCtrl+N").
QString CommandMenuText(const Command& command);

// Makes one action per row, owned by the window, with its shortcut working
// anywhere in the window. Deletes the actions made before.
void BuildCommandActions(QWidget* window);
// The action of a command; nullptr before BuildCommandActions.
QAction* CommandAction(CommandId number);
// Puts the current MenuImages and ToolBarImages (at the tool-bar icon size)
// on every action, and the string-table texts.
void RefreshCommandActions();
// The icon of a key: the menu image and the tool-bar image in one icon.
QIcon CommandIcon(const QString& iconKey);

// Every triggered action goes to the command runner; by default it runs the
// command's row. Tests install a recorder. Returns the runner it replaces.
using CommandRunner = void (*)(CommandId number);
CommandRunner SetCommandRunner(CommandRunner runner);
// Runs the command's row.
void RunCommand(CommandId number);
