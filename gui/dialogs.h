#pragma once
#include <QString>

// Message boxes shared by the windows: owned by the active window, modal,
// texts as given (already looked up in the string table).

class QWidget;

// The window a new box or dialog belongs to, and is centred on: the open
// modal window, else the active window, else the main window (the active
// window is unknown while no window has the focus). Null without any.
QWidget* DialogOwner();

// Information icon and an OK button.
void ShowInfo(const QString& title, const QString& text);
// Question icon, Yes and No; true when the answer is Yes.
bool AskQuestion(const QString& title, const QString& text);
// Warning icon and an OK button, titled "Warning".
void ShowWarning(const QString& text);
// Warning icon, titled "Warning", Yes (the default) and No; true for Yes.
bool AskWarning(const QString& text);
// Error icon and an OK button, titled "Error".
void ShowError(const QString& text);

// The About window: title and version, the copyright line, the web-site and
// e-mail links. A link opens through the desktop opener and leaves the
// window open; OK, Enter, Escape and the close box close it. Returns when
// it has closed; the main window takes no input meanwhile.
void OpenAbout();

// Find a File Converter: two extensions, From and To; Search (also Enter)
// opens the maker's search page for them, or warns while either is empty
// and stays open. Escape and the close box close it.
void OpenFindConverter();

// The letters and digits of the text (A to Z, a to z, 0 to 9), in order.
QString CleanExtension(const QString& text);
// The search page for the two field texts: each lower-cased, cut to 12
// characters and cleaned. Empty when either comes out empty.
QString ConverterSearchTarget(const QString& fromText, const QString& toText);

// The uninstall page window: Next opens the uninstall page when its box is
// ticked; a cleared box, or closing the window, opens nothing. Returns
// when the window has closed.
void RunUninstallPage();
