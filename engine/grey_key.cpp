#include "engine/grey_key.h"

#include <algorithm>

#include "engine/png_format.h"

void KeepGreyKey(FIBITMAP* image, const QByteArray& head) {
    int depth = 0;
    int colourType = -1;
    if (!image || !ReadPngFormat(head, &depth, &colourType)) return;
    if (colourType != 0 || (depth != 1 && depth != 2 && depth != 4)) return;
    // FreeImage widens such an image to 8 bits (a sample s becomes
    // s * 255 / max) but marks the unwidened key as the transparent entry,
    // so only a key of 0 ever met a pixel.
    if (FreeImage_GetImageType(image) != FIT_BITMAP || FreeImage_GetBPP(image) != 8 ||
        FreeImage_GetTransparencyCount(image) != 256)
        return;
    const BYTE* table = FreeImage_GetTransparencyTable(image);
    const int max = (1 << depth) - 1;
    // A key above max matches no pixel, and there is nothing to move.
    const BYTE* key = std::find(table, table + max + 1, 0);
    if (key == table + max + 1) return;
    BYTE widened[256];
    std::fill(std::begin(widened), std::end(widened), 255);
    widened[(key - table) * 255 / max] = 0;
    FreeImage_SetTransparencyTable(image, widened, 256);
}
