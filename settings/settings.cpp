/*
 * Defines the shared settings record and the default window edges.
 */
#include "settings/settings.h"

ConversionSettingsRecord ConversionSettings;

int DefaultWindowX(int desktopWidth) {
    // A width of 1920 gives (1920 − 510) / 2 = 705; a width of 510 or less gives 100.
    return 510 < desktopWidth ? (desktopWidth - 510) / 2 : 100;
}
int DefaultWindowY(int desktopHeight) {
    return 260 < desktopHeight ? (desktopHeight - 260) / 2 : 100;
}
