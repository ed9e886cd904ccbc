#include "gui/update_check.h"

void CheckForUpdate() {}

void AutoCheckForUpdate() {}
