#pragma once
#include <FreeImage.h>
#include <QString>

struct FontObject;

// Lays the watermark text (already expanded, drawn in the font) or picture
// over the image of the given size, placed, rotated and cropped by the
// settings. No font means no text watermark. The image comes back as 24
// bits whenever a watermark is asked for, also when none can be made;
// releases the input when it makes a new image.
FIBITMAP* DrawWatermark(FIBITMAP* image, int width, int height, const QString& text, const FontObject* font);
