/*
 * Reads an environment variable through Qt's qEnvironmentVariable, decoded into a QString.
 */
#include "platform/environment.h"

QString EnvironmentText(const char* name) {
    return qEnvironmentVariable(name);
}
