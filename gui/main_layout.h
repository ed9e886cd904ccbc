#pragma once
#include <QList>
#include <QRect>

// The arithmetic of the main window's layout, in logical pixels. Pure.

inline constexpr int kMainMinimumWidth = 510;
inline constexpr int kMainHeight = 260;
inline constexpr int kFieldButtonSize = 24;

// Heights of the bars, measured once each bar is built.
struct BarHeights {
    int menuBar = 0;
    int toolBar = 0;
    int statusBar = 0;
};

// Where the resize rule puts the controls. The panel and the copyright line
// are in the client area below the tool bar; the fields, the field buttons
// and the Convert button in the panel.
struct MainLayout {
    QRect panel;
    int fieldWidth = 0;
    int fieldButtonX = 0;
    int fieldButtonY[3] = {};  // input, output folder, output options
    int convertX = 0;
    QRect copyright;
};

// The resize rule for a window of the inner size width x height.
MainLayout ComputeMainLayout(int width, int height, BarHeights bars);

// The window's minimum width: 510, or the tool bar's full width when its
// buttons (large icons) need more, so none hides behind the overflow arrow;
// but no wider than the screen, where the arrow has to do.
int MainWindowMinimumWidth(int toolBarWidth, int screenWidth);

// The window's fixed height: 260, or more when tall bars (large tool-bar
// icons, large fonts) would leave the panel too little room for its
// controls and the copyright line.
int MainWindowHeight(BarHeights bars);

// The window placement from the settings, made to land on a screen: the
// screen holding the wanted top-left corner (else the primary one), the
// size no wider than its available area and at least the minimum width,
// the position moved inside that area. Screens are available geometries.
// Takes any numbers a hand-edited file may hold.
QRect FitWindowToScreens(QPoint topLeft, QSize size, int minimumWidth, const QList<QRect>& screens, int primary);
