#pragma once
#include <FreeImage.h>
#include <QString>

#include "engine/convert_error.h"
#include "platform/canvas.h"
#include "platform/font.h"

// Lays the watermark text (already expanded, drawn in the font) or picture
// over the image of the given size, placed, rotated and cropped by the
// settings. No font means no text watermark. The image comes back as 24
// bits whenever a watermark is asked for, also when none can be made;
// releases the input when it makes a new image. A watermark left out for a
// reason the user should hear of is named in `omission`.
FIBITMAP* DrawWatermark(FIBITMAP* image, int width, int height, const QString& text, const FontObject* font,
                        Omission* omission = nullptr);

// The text watermark on a canvas of the part of its block that
// DrawnTextSize says is drawn, for an image of width x height and a turn by
// angle; null when nothing is drawn.
Canvas* DrawWatermarkText(const QString& text, const FontObject* font, int width, int height, int angle);
