#pragma once

// The update check against the maker's web site.
// Not built yet: neither check asks anything until the update work comes.

// The check of the Help menu, with its message boxes.
void CheckForUpdate();
// The check at window start by the "Update Range" schedule.
void AutoCheckForUpdate();
