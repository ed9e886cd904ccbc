#pragma once
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

// The three image sets of the window: icon key to image. Each key has a
// built-in default, compiled into the program, that a theme may replace.
using ImageSet = QMap<QString, QImage>;
extern ImageSet ButtonImages;   // theme section "Buttons": "Convert", 64 x 64
extern ImageSet MenuImages;     // theme section "Icons": 16 x 16
extern ImageSet ToolBarImages;  // theme section "Icons": at the tool-bar icon size
extern QImage AboutBanner;      // 360 x 40, shown by the About window

// The keys of each set, in a fixed order.
const QStringList& ButtonImageKeys();
const QStringList& MenuImageKeys();
const QStringList& ToolBarImageKeys();

// "UI Size" to the tool-bar icon size: 0..4 give 16, 24, 32, 48, 64; any
// other value gives 16.
int ToolBarIconSize(int32_t uiSize);

// Fills the three sets (the tool bar at the current "UI Size") and the
// About banner from the built-in images.
void LoadBuiltInImages();
// Fills only the tool-bar set from the built-in images, at the current
// "UI Size".
void LoadBuiltInToolBarImages();
