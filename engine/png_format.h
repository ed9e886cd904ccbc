#pragma once
#include <QByteArray>

// Signature, IHDR length and type, width, height, bit depth and colour type.
constexpr int kPngFormatBytes = 26;

// Bit depth and colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha,
// 6 RGBA) from the IHDR chunk at the start of a PNG file; false when the
// bytes are not the start of a PNG. The values are passed on unchecked.
bool ReadPngFormat(const QByteArray& head, int* bitDepth, int* colourType);
