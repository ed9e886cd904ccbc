#include "gui/progress.h"

void StartWindowConversion() {}
