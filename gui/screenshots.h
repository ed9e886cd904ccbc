#pragma once
#include <QImage>
#include <QString>

// The screenshot mode: the main window with sample contents, photographed
// as it stands on the screen, saved as "rastoc1.jpg" at full size and
// "rastoc1x.jpg" 180 pixels wide, both at JPEG quality 90.

inline constexpr int SmallShotWidth = 180;
inline constexpr int ShotJpegQuality = 90;

// The small picture's height for an outer window size of width x height:
// 180 divided by the ratio (taken as a float), rounded half away from zero.
// 526 x 298 gives 102.
int SmallShotHeight(int width, int height);

// Draws the maker's web-site address in black onto the picture: its right
// end 35 pixels left of the right edge, its top 26 pixels above the bottom.
void DrawShotCaption(QImage* picture);

// Writes the picture as a JPEG of quality 90; false when it cannot.
bool SaveShotJpeg(const QImage& picture, const QString& path);

// Builds and shows the main window, fills in the samples, waits half a
// second for it to be drawn, and writes both pictures into the folder (a
// path ending in "/" that exists). Asks no update question.
void TakeScreenshots(const QString& folder);
