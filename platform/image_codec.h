#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/canvas.h"

// PNG files hold straight alpha; these convert to and from the canvas's own
// keeping so that translucent colours survive the trip.

// An 8-bit RGBA PNG of the canvas; empty when encoding fails.
QByteArray EncodePng(const Canvas* canvas);
// Null when the bytes are not a readable PNG or memory runs out. bitsPerPixel
// is 32 for a file with alpha (an alpha channel or a transparency chunk), 24
// otherwise.
Canvas* DecodePng(const QByteArray& bytes, int* bitsPerPixel);
// The pixels of a PNG as straight RGBA rows, top-down, without a canvas. The
// header is checked first: false, with nothing decoded, when either side
// exceeds maxSide or the bytes are not a readable PNG.
bool DecodePngPixels(const QByteArray& bytes, int maxSide, QByteArray* rgba, int* width, int* height);
// Opaque; bitsPerPixel 24 for colour, 8 for grey files.
Canvas* DecodeJpeg(const QByteArray& bytes, int* bitsPerPixel);
// The size a JPEG file's header gives, read without decoding any pixels;
// false when the bytes are no JPEG or the header cannot be read.
bool ReadJpegSize(const QByteArray& bytes, int64_t* width, int64_t* height);
// A baseline JPEG of RGB rows (3 bytes a pixel, top-down, stride bytes from
// one row to the next) at the quality given (1 to 100); empty when the size
// is out of JPEG's range or encoding fails.
QByteArray EncodeJpeg(const uint8_t* rgb, int width, int height, int stride, int quality);
