/*
 * Checks that the bytes begin with the PNG signature and an IHDR chunk header, then reads the
 * depth and colour type bytes.
 */
#include "engine/png_format.h"

bool ReadPngFormat(const QByteArray& head, int* bitDepth, int* colourType) {
    static const char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (head.size() < kPngFormatBytes) return false;
    if (!head.startsWith(QByteArray(kStart, sizeof kStart - 1))) return false;
    *bitDepth = static_cast<unsigned char>(head[24]);
    *colourType = static_cast<unsigned char>(head[25]);
    return true;
}
