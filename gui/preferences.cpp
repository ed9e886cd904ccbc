#include "gui/preferences.h"

void OpenPreferences() {}
