#include "engine/watermark.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/colour.h"
#include "engine/overlay.h"
#include "engine/watermark_layout.h"
#include "engine/watermark_picture.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/text_drawing.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"

namespace {
CanvasPixel WithAlpha(const QString& text, int alpha) {
    const RgbColour colour = ParseColour(text);
    return {colour.red, colour.green, colour.blue, static_cast<uint8_t>(std::clamp(alpha, 0, 255))};
}
}  // namespace

Canvas* DrawWatermarkText(const QString& watermarkText, const FontObject* font, int width, int height, int angle) {
    const auto& w = ConversionSettings.watermark;
    const QStringList lines = WatermarkLines(watermarkText);
    std::vector<LineExtent> extents;
    for (const QString& line : lines) {
        const TextExtent extent = MeasurePlainText(font, line);
        extents.push_back({extent.width, extent.height});
    }
    const TextBlock block = LayOutTextBlock(extents, w.fontLeading, w.textPadding);
    // The block is drawn at its own coordinates on a canvas of the part of
    // it that can show, so a huge padding or font costs no more memory than
    // the image.
    const WatermarkSize drawn = DrawnTextSize(block, width, height, angle);
    if (drawn.width <= 0 || drawn.height <= 0) return nullptr;
    const int canvasWidth = static_cast<int>(drawn.width);
    const int canvasHeight = static_cast<int>(drawn.height);

    Canvas* result = nullptr;
    int64_t y = w.textPadding;
    if (!w.textAntialiasing) {
        const CanvasPixel ink = WithAlpha(w.fontColor, w.textOpacity);
        const CanvasPixel box = WithAlpha(w.backColor, w.backOpacity);
        // A flood fill from (1, 1) on the blank block: the whole block takes
        // the box colour, unless the block is too thin to hold that point.
        const bool filled = block.width > 1 && block.height > 1;
        Canvas* text = CreateCanvas(canvasWidth, canvasHeight, filled ? box : CanvasPixel());
        if (!text) return nullptr;
        SetDrawMode(text, DrawMode::WriteAll);
        for (int i = 0; i < lines.size(); ++i, y += block.step) {
            const int64_t x = LineX(w.textAlignment, extents[size_t(i)].width, block.width, w.textPadding);
            if (x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX)
                DrawPlainText(text, font, lines[i], static_cast<int>(x), static_cast<int>(y), ink, box);
        }
        result = CreateCanvas(canvasWidth, canvasHeight);
        DrawCanvas(result, text, 255);
        ReleaseCanvas(text);
    } else {
        Canvas* text = CreateCanvas(canvasWidth, canvasHeight);
        Canvas* box = CreateCanvas(canvasWidth, canvasHeight);
        if (text && box) {
            FillCanvas(box, WithAlpha(w.backColor, 255));
            const CanvasPixel ink = WithAlpha(w.fontColor, 255);
            for (int i = 0; i < lines.size(); ++i, y += block.step) {
                const auto lineWidth = static_cast<int64_t>(std::nearbyint(MeasureVectorText(font, lines[i])));
                const int64_t x = LineX(w.textAlignment, lineWidth, block.width, w.textPadding);
                DrawVectorText(text, font, lines[i], double(x), double(y), ink);
            }
            result = CreateCanvas(canvasWidth, canvasHeight);
            DrawCanvas(result, box, w.backOpacity);
            DrawCanvas(result, text, w.textOpacity);
        }
        ReleaseCanvas(box);
        ReleaseCanvas(text);
    }
    return result;
}

namespace {
// The picture at the watermark's opacity, in grey when asked. A picture
// too large to load is named in `omission`, for the caller to report.
Canvas* DrawPicture(Omission* omission) {
    const auto& w = ConversionSettings.watermark;
    int bitsPerPixel = 0;
    PictureProblem problem = PictureProblem::None;
    Canvas* picture = LoadWatermarkPicture(w.image, &bitsPerPixel, &problem);
    if (problem == PictureProblem::TooLarge && omission) *omission = Omission::WatermarkTooLarge;
    if (!picture) return nullptr;
    const CanvasPixel background = bitsPerPixel == 32 ? CanvasPixel() : CanvasPixel{0, 0, 0, 255};
    Canvas* result = CreateCanvas(CanvasWidth(picture), CanvasHeight(picture), background);
    if (result) {
        if (w.imageGreyscale)
            SetDrawMode(result, DrawMode::Filter, GreyFilter);
        else
            SetDrawMode(result, DrawMode::WriteAll);
        DrawCanvas(result, picture, w.imageOpacity);
    }
    ReleaseCanvas(picture);
    return result;
}

// The overlay rotated, cropped and placed on a blank bitmap of the image's
// size, then laid over the image. Takes the overlay.
FIBITMAP* PlaceOverlay(FIBITMAP* overlay, FIBITMAP* image, int width, int height, int angle) {
    if (angle >= 1 && angle <= 359) {
        FIBITMAP* rotated = FreeImage_Rotate(overlay, angle, nullptr);
        FreeImage_Unload(overlay);
        overlay = rotated;
        if (!overlay) return image;
    }
    const WatermarkArea area = CurrentWatermarkArea(width, height);
    overlay = FitWatermark(overlay, area, FreeImage_GetWidth(overlay), FreeImage_GetHeight(overlay));
    if (!overlay) return image;
    const int64_t w = FreeImage_GetWidth(overlay);
    const int64_t h = FreeImage_GetHeight(overlay);
    const WatermarkPoint at = WatermarkPosition(area, w, h);
    FIBITMAP* canvas = FreeImage_AllocateT(FIT_BITMAP, width, height, static_cast<int>(FreeImage_GetBPP(overlay)));
    // Only a watermark wholly inside the image is pasted. The paste copies
    // it as it is: FreeImage's blending at alpha 255 would take one level
    // off every channel.
    if (canvas && at.x >= 0 && at.y >= 0 && at.x + w <= width && at.y + h <= height)
        FreeImage_Paste(canvas, overlay, static_cast<int>(at.x), static_cast<int>(at.y), 256);
    image = CompositeOverlay(canvas, image);
    if (canvas) FreeImage_Unload(canvas);
    FreeImage_Unload(overlay);
    return image;
}
}  // namespace

FIBITMAP* DrawWatermark(FIBITMAP* image, int width, int height, const QString& text, const FontObject* font,
                        Omission* omission) {
    const auto& w = ConversionSettings.watermark;
    const WatermarkKind kind = AsCode<WatermarkKind>(w.doWatermark);
    if (!image || kind == WatermarkKind::None) return image;
    image = ToTwentyFourBits(image);
    if (!image) return nullptr;

    Canvas* drawn = nullptr;
    int angle = 0;
    if (kind == WatermarkKind::Text) {
        angle = w.textRotation;
        if (font) drawn = DrawWatermarkText(text, font, width, height, angle);
    } else if (kind == WatermarkKind::Image) {
        drawn = DrawPicture(omission);
        angle = w.imageRotation;
    }
    if (!drawn) return image;
    FIBITMAP* overlay = CanvasToBitmap(drawn);
    ReleaseCanvas(drawn);
    return overlay ? PlaceOverlay(overlay, image, width, height, angle) : image;
}
