#pragma once
#include <QString>

// Message boxes shared by the windows: owned by the active window, modal,
// texts as given (already looked up in the string table).

// Information icon and an OK button.
void ShowInfo(const QString& title, const QString& text);
// Question icon, Yes and No; true when the answer is Yes.
bool AskQuestion(const QString& title, const QString& text);

// The About window and the file-converter search.
// Not built yet: they open nothing until the dialogs work comes.
void OpenAbout();
void OpenFindConverter();
