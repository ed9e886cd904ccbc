#pragma once
#include <FreeImage.h>

#include "platform/canvas.h"
#include "platform/font.h"

// Lays the watermark text (in the watermark font) or picture over the image
// of the given size, placed, rotated and cropped by the settings. The image
// comes back as 24 bits whenever a watermark is asked for, also when none
// can be made; releases the input when it makes a new image.
FIBITMAP* DrawWatermark(FIBITMAP* image, int width, int height);

// The text watermark on a canvas of the part of its block that
// DrawnTextSize says is drawn, for an image of width x height and a turn by
// angle; null when nothing is drawn.
Canvas* DrawWatermarkText(const FontObject* font, int width, int height, int angle);
