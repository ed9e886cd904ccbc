/*
 * Ties each window command to one QAction. A fixed table gives every command its object name,
 * string-table label key, icon key, shortcut and function. BuildCommandActions makes the actions,
 * owned by the window, and keeps them in a file-level map under guarded pointers;
 * RefreshCommandActions then applies labels and icons, and it can be called again when strings or
 * images change. A triggered action passes its number to the current runner, which by default
 * finds the row and calls its function, and which SetCommandRunner can swap.
 */
#include "gui/commands.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "batch/job.h"
#include "gui/desktop_links.h"
#include "gui/dialogs.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/preferences.h"
#include "gui/progress.h"
#include "gui/selection.h"
#include "gui/update_check.h"
#include "gui/window_texts.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

void AddInputFileCommand() {
    SelectInputFile();
}
// Both wrappers set the start page before opening, so the preferences open on the page the command
// names.
void OutputOptionsCommand() {
    ConversionJob.preferencesStartPage = kOutputPage;
    OpenPreferences();
}
void PreferencesCommand() {
    ConversionJob.preferencesStartPage = kGeneralPage;
    OpenPreferences();
}

// The table's order is the order in which actions are made and refreshed; FindCommand returns the
// first row with a given number.
const Command kCommands[] = {
    {CmdNew, "CmdNew", "New", "New", "Ctrl+N", NewSession},
    {CmdExit, "CmdExit", "Exit", "Exit", "Alt+X", CloseMainWindow},
    {CmdAddInputFile, "CmdAddInputFile", "Select Input File", "Add", "", AddInputFileCommand},
    {CmdSelectOutputFolder, "CmdSelectOutputFolder", "Select Output Folder", "OutFolder", "", SelectOutputFolder},
    {CmdOutputOptions, "CmdOutputOptions", "Output Format Options", "OutFormat", "", OutputOptionsCommand},
    {CmdConvert, "CmdConvert", "Convert", "Convert", "F5", StartWindowConversion},
    {CmdFindConverter, "CmdFindConverter", "Custom Converter", "CustomConverter", "", OpenFindConverter},
    {CmdPreferences, "CmdPreferences", "Preferences", "Preferences", "", PreferencesCommand},
    {CmdManual, "CmdManual", "Manual", "Help", "F1", OpenUserManual},
    {CmdFeedback, "CmdFeedback", "Send Feedback", "Email", "", OpenFeedbackMail},
    {CmdHomepage, "CmdHomepage", "Visit Homepage", "Web", "", OpenHomepage},
    {CmdCheckUpdate, "CmdCheckUpdate", "Check For New Version", "Updates", "", CheckForUpdate},
    {CmdAbout, "CmdAbout", "About", "About", "", OpenAbout},
};

// Guarded: the window owns the actions and deletes them with itself.
QMap<int, QPointer<QAction>> actions;
CommandRunner runner = RunCommand;

// A null image, or one already size by size, comes back untouched; any other is scaled to fit
// inside the square, so 32×24 becomes 16×12.
QImage FitToSquare(const QImage& image, int size) {
    if (image.isNull() || image.size() == QSize(size, size)) return image;
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

std::span<const Command> CommandTable() {
    return kCommands;
}

const Command* FindCommand(CommandId number) {
    for (const Command& command : kCommands)
        if (command.number == number) return &command;
    return nullptr;
}

QString CommandLabel(const Command& command) {
    return MenuString(command.labelKey);
}

QString CommandMenuText(const Command& command) {
    QString text = CommandLabel(command);
    // The shortcut string must not be null; an empty one adds nothing.
    if (*command.shortcut) text += u'\t' + QLatin1String(command.shortcut);
    return text;
}

QIcon CommandIcon(const QString& iconKey) {
    QIcon icon;
    const QImage menu = MenuImages.value(iconKey);
    if (!menu.isNull()) icon.addPixmap(QPixmap::fromImage(FitToSquare(menu, 16)));
    // The tool bar's picture is fitted to its icon size, so every button has the same size.
    const int size = ToolBarIconSize(ConversionSettings.interface.uiSize);
    const QImage tool = ToolBarImages.value(iconKey);
    // When the tool-bar size is 16 and a menu image exists, the menu image alone serves that size;
    // otherwise the tool-bar image is added as well.
    if (!tool.isNull() && (size != 16 || menu.isNull())) icon.addPixmap(QPixmap::fromImage(FitToSquare(tool, size)));
    return icon;
}

void BuildCommandActions(QWidget* window) {
    // Pointers whose actions the window has already deleted read as null, and deleting null does
    // nothing.
    for (const QPointer<QAction>& action : std::as_const(actions)) delete action.data();
    actions.clear();
    for (const Command& command : kCommands) {
        auto* action = new QAction(window);
        action->setObjectName(QLatin1String(command.objectName));
        if (*command.shortcut) action->setShortcut(QKeySequence(QLatin1String(command.shortcut)));
        const CommandId number = command.number;
        // Only the number is captured, so the runner is read at trigger time and a later
        // SetCommandRunner also affects actions already built.
        QObject::connect(action, &QAction::triggered, [number] { runner(number); });
        // The shortcut belongs to the window itself, not to a menu that a rebuild replaces.
        window->addAction(action);
        actions.insert(number, action);
    }
    RefreshCommandActions();
}

QAction* CommandAction(CommandId number) {
    // A number with no action, or one whose action was deleted, gives nullptr.
    return actions.value(number);
}

void RefreshCommandActions() {
    for (const Command& command : kCommands) {
        QAction* action = actions.value(command.number);
        // Rows without a live action are skipped, so a call before BuildCommandActions changes
        // nothing.
        if (!action) continue;
        const QString label = CommandLabel(command);
        action->setText(CommandMenuText(command));
        action->setIconText(label);
        action->setToolTip(label);
        action->setIcon(CommandIcon(QLatin1String(command.iconKey)));
    }
}

CommandRunner SetCommandRunner(CommandRunner replacement) {
    const CommandRunner previous = runner;
    // A null replacement restores RunCommand, so runner is never null.
    runner = replacement ? replacement : RunCommand;
    return previous;
}

void RunCommand(CommandId number) {
    // An unknown number does nothing.
    if (const Command* command = FindCommand(number)) command->run();
}
