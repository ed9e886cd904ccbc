/*
 * Writes the closing window's placement into the "Window" settings and prunes the recent output
 * folders; both only change ConversionSettings in memory and save nothing themselves.
 */
#include "gui/placement.h"

#include "settings/settings.h"

void CaptureWindowPlacement(WindowShownAs state, QPoint outerPosition, QSize innerSize) {
    auto& window = ConversionSettings.window;
    switch (state) {
        case WindowShownAs::Minimized:
            return;
        case WindowShownAs::Maximized:
            window.isMaximized = 1;
            return;
        case WindowShownAs::Normal:
            window.isMaximized = 0;
            window.width = innerSize.width();
            window.height = innerSize.height();
            window.x = outerPosition.x();
            window.y = outerPosition.y();
            return;
    }
}

// Only the value 0 empties the list; any other value leaves it as it is.
void ApplyOutFoldersHistory() {
    if (ConversionSettings.advanced.outFoldersHistory == 0) ConversionSettings.file.recentOutFolders.clear();
}
