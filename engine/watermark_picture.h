#pragma once
#include <QString>

#include "platform/canvas.h"

// Why a watermark picture was not loaded.
enum class PictureProblem {
    None,
    CannotRead,  // missing, not a PNG, JPEG or BMP file, or broken
    TooLarge,    // the header claims a size no converted image may have, or the file is huge
};

// A watermark picture file (PNG, JPEG or BMP) on a canvas, with the bits
// per pixel of the file; null when it cannot be read. The size in the
// file's header is checked before any pixel is decoded.
Canvas* LoadWatermarkPicture(const QString& path, int* bitsPerPixel, PictureProblem* problem = nullptr);
