/*
 * Runs the frame stage. When any frame is asked for, the image is brought to 24 bits. A solid
 * frame is then painted as four coloured trapezoid bands on a canvas, blended at the frame's
 * opacity into a second canvas and composited over the image. FrameBandPaths builds the path text
 * of the bands, and the canvas fills it.
 */
#include "engine/frame.h"

#include "engine/colour.h"
#include "engine/overlay.h"
#include "platform/canvas.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"

namespace {
CanvasPixel Opaque(const QString& text) {
    const RgbColour colour = ParseColour(text);
    return {colour.red, colour.green, colour.blue, 255};
}

// Plain decimal integers; a negative value keeps its own sign, so it may
// follow a fixed minus sign.
QString N(qint64 value) {
    return QString::number(value);
}
}  // namespace

std::array<QString, 4> FrameBandPaths(int width, int height, int left, int right, int top, int bottom) {
    // Widening to 64 bits keeps W - L - R and H - T - B from overflowing. Example: width 100, left
    // 10, right 20 and top 5 give the top band "M 0 0 l 100 0 l -20 5 l -70 0 Z". That is a
    // trapezoid whose slanted ends meet the side bands at the corners.
    const qint64 W = width, H = height, L = left, R = right, T = top, B = bottom;
    return {
        "M 0 0 l " + N(W) + " 0 l -" + N(R) + " " + N(T) + " l -" + N(W - L - R) + " 0 Z",
        "M " + N(W) + " 0 l 0 " + N(H) + " l -" + N(R) + " -" + N(B) + " l 0 -" + N(H - T - B) + " Z",
        "M " + N(W) + " " + N(H) + " l -" + N(W) + " 0 l " + N(L) + " -" + N(B) + " l " + N(W - L - R) + " 0 Z",
        "M 0 " + N(H) + " l 0 -" + N(H) + " l " + N(L) + " " + N(T) + " l 0 " + N(H - T - B) + " Z",
    };
}

FIBITMAP* DrawFrame(FIBITMAP* image, int width, int height) {
    const auto& frame = ConversionSettings.frame;
    const FrameKind kind = AsCode<FrameKind>(frame.doFrame);
    if (!image || kind == FrameKind::None) return image;
    image = ToTwentyFourBits(image);
    // A frame kind other than None and Solid gets only the 24-bit conversion.
    if (!image || kind != FrameKind::Solid) return image;

    Canvas* bands = CreateCanvas(width, height);
    if (!bands) return image;
    const CanvasPixel top = Opaque(frame.solidTopColor);
    const CanvasPixel right = Opaque(frame.solidRightColor);
    const CanvasPixel bottom = Opaque(frame.solidBottomColor);
    const CanvasPixel left = Opaque(frame.solidLeftColor);
    const int L = frame.solidLeft, R = frame.solidRight, T = frame.solidTop, B = frame.solidBottom;

    // Corners first: under the antialiased mitre the corner's colour shows
    // instead of a transparent seam.
    FillRectangle(bands, 0, 0, L, T, top);
    FillRectangle(bands, double(width) - R, 0, R, T, right);
    FillRectangle(bands, double(width) - R, double(height) - B, R, B, bottom);
    FillRectangle(bands, 0, double(height) - B, L, B, left);
    const std::array<QString, 4> paths = FrameBandPaths(width, height, L, R, T, B);
    const CanvasPixel colours[4] = {top, right, bottom, left};
    for (int band = 0; band < 4; ++band) FillPathText(bands, paths[band], colours[band]);

    Canvas* blend = CreateCanvas(width, height);
    FIBITMAP* overlay = nullptr;
    if (blend) {
        DrawCanvas(blend, bands, frame.solidOpacity);
        overlay = CanvasToBitmap(blend);
    }
    // When the second canvas could not be made, the overlay stays null and is passed on as null.
    image = CompositeOverlay(overlay, image);
    if (overlay) FreeImage_Unload(overlay);
    ReleaseCanvas(blend);
    ReleaseCanvas(bands);
    return image;
}
