/*
 * Runs a single preferences dialog whose parts are reached through the file-level Preferences
 * record. OpenPreferences builds the fixed parts, then the pages from their plans, adds one list
 * entry per page, fills the rows from the settings and shows the start page. OK and Defaults
 * change the settings, save them and apply the interface changes; every way out ends in
 * ClosePreferences, which clears the record before closing the dialog.
 */
#include "gui/preferences.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "batch/job.h"
#include "gui/dialogs.h"
#include "gui/main_window.h"
#include "gui/preferences/page_rows.h"
#include "gui/preferences/preference_rules.h"
#include "gui/window_texts.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// The window's fixed parts and its pages, while it is open.
struct PreferencesRecord {
    // A QPointer turns null once the dialog object is deleted, which WA_DeleteOnClose does after
    // it closes, so testing it also sees a deleted dialog as gone.
    QPointer<QDialog> window;
    QTreeWidget* pageList = nullptr;
    QLabel* title = nullptr;
    // The built rows and areas; Row and the press handlers look rows up here by name.
    BoundPages pages;
};
PreferencesRecord Preferences;

// The page index is not checked here; callers pass 0 to kPreferencePageCount - 1, and the name
// comes from the "Preferences" strings under the page plan's key.
QString PageName(int page) {
    return GetString(QStringLiteral("Preferences"), QLatin1String(PreferencePages()[page].key));
}

void ClosePreferences(int result);

// Escape and the close box end here as Cancel does.
class PreferencesDialog : public QDialog {
public:
    explicit PreferencesDialog(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint) {}
    // QDialog::reject itself is never reached, so the dialog closes only through ClosePreferences.
    void reject() override { ClosePreferences(QDialog::Rejected); }
};

// The record is emptied before done(), so anything run while the dialog closes sees no window and
// a second call returns at once; the local pointer keeps the dialog reachable for done().
void ClosePreferences(int result) {
    QDialog* window = Preferences.window;
    if (!window) return;
    Preferences = PreferencesRecord();
    window->done(result);
    if (MainWindow.window) MainWindow.window->activateWindow();
}

// The result is dereferenced unchecked, so the name must be a row the page plans define.
const BoundRow& Row(const char* name) {
    return *FindRow(Preferences.pages, QLatin1String(name));
}

void PressOk() {
    auto& interface = ConversionSettings.interface;
    // SelectedCode gives -1 when the list shows no entry, which the size >= 0 test below turns
    // into no size change.
    const int32_t size = SelectedCode(Row("IconSizeList"));
    const QString theme = SelectedText(Row("ThemeList"));
    // A size the list does not offer shows no entry and is kept.
    ConversionJob.interfaceRefresh = InterfaceRefreshAfter(
        ConversionJob.interfaceRefresh, size >= 0 && size != interface.uiSize, theme != interface.uiTheme);
    // Storing the pages comes after the comparison because it overwrites the stored size and theme
    // that the comparison reads.
    WritePreferencePages(Preferences.pages);
    SaveConfig();
    ApplyInterfaceChanges();
    ClosePreferences(QDialog::Accepted);
}

void PressDefaults() {
    if (!AskQuestion(MsgString("Reset to Defaults"), MsgString("Ask reset to defaults"))) return;
    if (!Preferences.window) return;  // closed while the question was open
    // The interface shows the stored theme and size, so those are what the defaults are compared with.
    const auto& interface = ConversionSettings.interface;
    // Copied before the reset, since interface refers to the same settings LoadDefaultSettings
    // overwrites.
    const QString oldTheme = interface.uiTheme;
    const int32_t oldSize = interface.uiSize;
    LoadDefaultSettings(false);
    ConversionJob.interfaceRefresh = InterfaceRefreshAfter(ConversionJob.interfaceRefresh, interface.uiSize != oldSize,
                                                           interface.uiTheme != oldTheme);
    SaveConfig();
    ApplyInterfaceChanges();
    ClosePreferences(QDialog::Accepted);
}

// autoDefault is off so a focused button does not become the default that Enter presses; the
// dialog is the connection context, so the handler goes with it.
QPushButton* MakeButton(QWidget* window, const char* name, const char* key, const QRect& place, void (*press)()) {
    auto* button = new QPushButton(DialogString(key), window);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, window, press);
    return button;
}

void BuildFixedParts(QDialog* window) {
    auto* list = new QTreeWidget(window);
    list->setObjectName(QStringLiteral("PageList"));
    list->setGeometry(10, 10, 120, 295);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setColumnCount(1);
    list->setAccessibleName(PreferencesString("Title"));
    // The chosen page stays marked when the list loses the focus.
    QPalette palette = list->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
    // The item becomes null when the list is emptied, hence the test.
    QObject::connect(list, &QTreeWidget::currentItemChanged, window, [list](QTreeWidgetItem* item) {
        if (item) ShowPreferencesPage(list->indexOfTopLevelItem(item));
    });
    Preferences.pageList = list;

    auto* strip = new QFrame(window);
    strip->setObjectName(QStringLiteral("HeaderStrip"));
    strip->setGeometry(140, 10, 450, 30);
    strip->setFrameShape(QFrame::Box);
    strip->setLineWidth(1);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    strip->setPalette(white);
    strip->setAutoFillBackground(true);

    auto* title = new QLabel(window);
    title->setObjectName(QStringLiteral("PageTitle"));
    title->setGeometry(150, 17, 330, 20);
    title->setPalette(white);
    title->setAutoFillBackground(true);
    QFont bold = title->font();
    bold.setPointSize(10);
    bold.setBold(true);
    title->setFont(bold);
    Preferences.title = title;

    MakeButton(window, "DefaultsButton", "Defaults", {10, 315, 80, 25}, PressDefaults);
    MakeButton(window, "OkButton", "OK", {420, 315, 80, 25}, PressOk);
    MakeButton(window, "CancelButton", "Cancel", {510, 315, 80, 25}, [] { ClosePreferences(QDialog::Rejected); });
}

}  // namespace

QDialog* PreferencesWindow() {
    return Preferences.window;
}

void ShowPreferencesPage(int page) {
    if (!Preferences.window || page < 0 || page >= kPreferencePageCount) return;
    for (int p = 0; p < kPreferencePageCount; ++p) Preferences.pages.pages[p]->setVisible(p == page);
    Preferences.title->setText(PageName(page));
    // Only sets the list item when it differs: setting it emits currentItemChanged, which calls
    // back here once and then stops at this test.
    if (Preferences.pageList->currentItem() != Preferences.pageList->topLevelItem(page))
        Preferences.pageList->setCurrentItem(Preferences.pageList->topLevelItem(page));
}

void OpenPreferences() {
    if (Preferences.window) {
        Preferences.window->raise();
        Preferences.window->activateWindow();
        return;
    }
    auto* window = new PreferencesDialog(MainWindow.window);
    window->setObjectName(QStringLiteral("PreferencesWindow"));
    window->setWindowTitle(PreferencesString("Title"));
    // With WA_DeleteOnClose the dialog deletes itself after closing, and the QPointer then reports
    // null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(600, 350);
    window->setWindowModality(Qt::ApplicationModal);
    Preferences.window = window;
    BuildFixedParts(window);
    BuildPreferencePages(window, &Preferences.pages);

    const int start = ConversionJob.preferencesStartPage;
    for (int p = 0; p < kPreferencePageCount; ++p)
        Preferences.pageList->addTopLevelItem(new QTreeWidgetItem({PageName(p)}));
    // Filling runs before the first page shows, so the page rules already match the stored
    // settings.
    FillPreferencePages(&Preferences.pages);
    ShowPreferencesPage(start >= 0 && start < kPreferencePageCount ? start : kGeneralPage);
    // The start page is used once; later opens begin on General unless it is set again.
    ConversionJob.preferencesStartPage = kGeneralPage;

    window->show();
    window->activateWindow();
    Preferences.pageList->setFocus();
}
