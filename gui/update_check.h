#pragma once
#include "update/update_check.h"

// The update check against the maker's web site, with its message boxes.
// update/ asks the server and says what happened; these show the answer.

// The check of the Help menu: "New Update" (Yes opens the product page),
// "No Update" or "Error".
void CheckForUpdate();
// The box for an answer of the server, as the manual check shows it.
void ShowUpdateAnswer(UpdateAnswer answer);
// The check at window start: when the "Update Range" schedule says it is
// due, asks whether to check, checks on Yes, and moves "Update Date" to now
// whatever the answer.
void AutoCheckForUpdate();
