#pragma once
#include <QString>

// The value of an environment variable as text; empty when it is not set.
QString EnvironmentText(const char* name);
