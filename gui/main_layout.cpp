#include "gui/main_layout.h"

#include <algorithm>

namespace {
// The panel's controls end at y 121 (the output-format box); four pixels below.
constexpr int kPanelContentHeight = 125;
// The rule leaves 40 pixels under the panel for the copyright line.
constexpr int kBelowPanel = 40;
constexpr int kCopyrightHeight = 20;
}  // namespace

MainLayout ComputeMainLayout(int width, int height, BarHeights bars) {
    MainLayout layout;
    const int clientHeight = height - bars.menuBar - bars.toolBar - bars.statusBar;
    layout.panel = QRect(0, 0, width, clientHeight - kBelowPanel);
    layout.fieldWidth = width - 160;
    layout.fieldButtonX = width - 146;
    layout.fieldButtonY[0] = 19;
    layout.fieldButtonY[1] = 59;
    layout.fieldButtonY[2] = 99;
    layout.convertX = width - 110;
    // Midway in the room under the panel, so it touches neither the panel nor the status bar.
    layout.copyright =
        QRect(10, clientHeight - kBelowPanel + (kBelowPanel - kCopyrightHeight) / 2, 350, kCopyrightHeight);
    return layout;
}

int MainWindowMinimumWidth(int toolBarWidth, int screenWidth) {
    return std::max(kMainMinimumWidth, std::min(toolBarWidth, screenWidth));
}

int MainWindowHeight(BarHeights bars) {
    return std::max(kMainHeight, bars.menuBar + bars.toolBar + bars.statusBar + kPanelContentHeight + kBelowPanel);
}

QRect FitWindowToScreens(QPoint topLeft, QSize size, int minimumWidth, const QList<QRect>& screens, int primary) {
    QRect area = screens.value(primary, screens.value(0, QRect(0, 0, kMainMinimumWidth, kMainHeight)));
    for (const QRect& screen : screens)
        if (screen.contains(topLeft)) {
            area = screen;
            break;
        }
    const int width = std::clamp(size.width(), minimumWidth, std::max(minimumWidth, area.width()));
    const int height = std::clamp(size.height(), 1, std::max(1, area.height()));
    // A window larger than the area keeps its top-left corner visible.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - width));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - height));
    return QRect(x, y, width, height);
}
