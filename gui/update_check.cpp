/*
 * Shows the message box for an update answer and runs the manual and start-up checks. The start-up
 * check asks only when its schedule says it is due, and records the offer after the question
 * whatever the user answered.
 */
#include "gui/update_check.h"

#include "gui/desktop_links.h"
#include "gui/dialogs.h"
#include "gui/window_texts.h"
#include "strings/string_table.h"

void ShowUpdateAnswer(UpdateAnswer answer) {
    switch (answer) {
        case UpdateAnswer::NetworkError:
            ShowError(MsgString("Internet connection problems"));
            return;
        case UpdateAnswer::NoUpdate:
            ShowInfo(MsgString("No Update"), MsgString("No Update Text"));
            return;
        case UpdateAnswer::NewUpdate:
            // Only a Yes opens the homepage; a No just closes the question.
            if (AskQuestion(MsgString("New Update"), MsgString("New Update Text"))) OpenHomepage();
            return;
    }
}

void CheckForUpdate() {
    // Blocks the window for at most the check's time limit.
    ShowUpdateAnswer(FetchUpdateAnswer());
}

void AutoCheckForUpdate() {
    if (!StartupUpdateCheckDue()) return;
    if (AskQuestion(MsgString("Check for Updates"), MsgString("Ask check for updates"))) CheckForUpdate();
    RecordUpdateCheckOffered();
}
