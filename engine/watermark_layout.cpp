/*
 * Derives the watermark's geometry from the watermark and frame settings: the area it may occupy,
 * its top-left point by anchor, how much of it fits, and how text lines stack into a padded block.
 * DrawnTextSize joins the block and the area to bound the canvas worth drawing. FitWatermark crops
 * a bitmap to what fits.
 */
#include "engine/watermark_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "settings/setting_codes.h"
#include "settings/settings.h"

// Kinds other than text and image keep the whole image as the area, with the struct's default
// anchor and offsets.
WatermarkArea CurrentWatermarkArea(int width, int height) {
    const auto& w = ConversionSettings.watermark;
    const auto& frame = ConversionSettings.frame;
    WatermarkArea area;
    area.width = width;
    area.height = height;
    int boundary = 0;
    const WatermarkKind kind = AsCode<WatermarkKind>(w.doWatermark);
    if (kind == WatermarkKind::Text) {
        area.position = w.textPosition;
        area.xOffset = w.textXOffset;
        area.yOffset = w.textYOffset;
        boundary = w.textBoundary;
    } else if (kind == WatermarkKind::Image) {
        area.position = w.imagePosition;
        area.xOffset = w.imageXOffset;
        area.yOffset = w.imageYOffset;
        boundary = w.imageBoundary;
    } else {
        return area;
    }
    // Only when a frame is on and the boundary names it does the area shrink inside the frame's
    // solid borders: a 1000-wide image with borders 20 and 30 gives left 20 and width 950.
    if (AsCode<FrameKind>(frame.doFrame) != FrameKind::None &&
        AsCode<WatermarkBoundary>(boundary) == WatermarkBoundary::Frame) {
        area.left = frame.solidLeft;
        area.top = frame.solidTop;
        area.width = int64_t{width} - frame.solidLeft - frame.solidRight;
        area.height = int64_t{height} - frame.solidTop - frame.solidBottom;
    }
    return area;
}

// Near sides take the offset from the left or top, far sides mirror it from the opposite edge, and
// centre ignores it: area width 500, mark 100 and offset 10 give 10, 200 and 390.
WatermarkPoint WatermarkPosition(const WatermarkArea& area, int64_t w, int64_t h) {
    const int64_t near_x = area.xOffset;
    const int64_t centre_x = (area.width - w) / 2;
    const int64_t far_x = area.width - w - area.xOffset;
    const int64_t near_y = area.yOffset;
    const int64_t centre_y = (area.height - h) / 2;
    const int64_t far_y = area.height - h - area.yOffset;
    WatermarkPoint point;
    switch (AsCode<WatermarkAnchor>(area.position)) {
        case WatermarkAnchor::TopLeft:
            point = {near_x, near_y};
            break;
        case WatermarkAnchor::TopCenter:
            point = {centre_x, near_y};
            break;
        case WatermarkAnchor::TopRight:
            point = {far_x, near_y};
            break;
        case WatermarkAnchor::MiddleLeft:
            point = {near_x, centre_y};
            break;
        case WatermarkAnchor::MiddleCenter:
            point = {centre_x, centre_y};
            break;
        case WatermarkAnchor::MiddleRight:
            point = {far_x, centre_y};
            break;
        case WatermarkAnchor::BottomLeft:
            point = {near_x, far_y};
            break;
        case WatermarkAnchor::BottomCenter:
            point = {centre_x, far_y};
            break;
        case WatermarkAnchor::BottomRight:
            point = {far_x, far_y};
            break;
        default:
            point = {0, 0};
            break;
    }
    return {point.x + area.left, point.y + area.top};
}

// Only an overrun past the far edge is cut, leaving the area minus the offset: area 500, offset 10
// and width 600 give 490. The result may be zero or negative.
WatermarkSize FittedWatermarkSize(const WatermarkArea& area, int64_t w, int64_t h) {
    WatermarkSize size{w, h};
    if (w + area.xOffset > area.width) size.width = area.width - area.xOffset;
    if (h + area.yOffset > area.height) size.height = area.height - area.yOffset;
    return size;
}

FIBITMAP* FitWatermark(FIBITMAP* watermark, const WatermarkArea& area, int64_t w, int64_t h) {
    if (!watermark) return nullptr;
    const WatermarkSize size = FittedWatermarkSize(area, w, h);
    // An unchanged size returns the same bitmap; otherwise the input is released and the top-left
    // part that fits replaces it.
    if (size.width == w && size.height == h) return watermark;
    // An offset as large as the area leaves nothing to show.
    FIBITMAP* part = size.width > 0 && size.height > 0
                         ? FreeImage_Copy(watermark, 0, 0, static_cast<int>(size.width), static_cast<int>(size.height))
                         : nullptr;
    FreeImage_Unload(watermark);
    return part;
}

int64_t LineX(int alignment, int64_t lineWidth, int64_t blockWidth, int64_t padding) {
    switch (AsCode<TextAlignment>(alignment)) {
        case TextAlignment::Left:
            return padding;
        case TextAlignment::Center:
            return std::lround(static_cast<float>(blockWidth - lineWidth) / 2.0f);
        case TextAlignment::Right:
            return blockWidth - lineWidth - padding;
        default:
            return 0;
    }
}

// Empty parts are kept, so two markers in a row give a blank line.
QStringList WatermarkLines(const QString& text) {
    return text.split(QStringLiteral("%eol%"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

// One line keeps its own extent and no step. Several use the widest and tallest, each at least 10,
// stepping by tallest plus leading: heights 20 and 24, leading 4 and padding 5 give step 28 and
// height 24 + 28 + 10 = 62.
TextBlock LayOutTextBlock(const std::vector<LineExtent>& lines, int64_t leading, int64_t padding) {
    TextBlock block;
    if (lines.size() == 1) {
        block.width = lines[0].width;
        block.height = lines[0].height;
    } else if (!lines.empty()) {
        int64_t widest = 10, tallest = 10;
        for (const LineExtent& line : lines) {
            widest = std::max(widest, line.width);
            tallest = std::max(tallest, line.height);
        }
        block.step = tallest + leading;
        block.width = widest;
        block.height = tallest + static_cast<int64_t>(lines.size() - 1) * block.step;
    }
    block.width += 2 * padding;
    block.height += 2 * padding;
    return block;
}

WatermarkSize DrawnTextSize(const TextBlock& block, int width, int height, int angle) {
    if (block.width <= 0 || block.height <= 0 || block.width > INT_MAX || block.height > INT_MAX) return {};
    if (angle >= 1 && angle <= 359) {
        // FreeImage turns the whole block, so all of it is drawn, up to a
        // size in proportion to the image (with room for any ordinary mark
        // on a small image); beyond that nearly all of it would be cut away.
        constexpr int64_t kAlwaysDrawnPixels = int64_t{2048} * 2048;
        // For a 1000x800 image the limit is the larger of 4194304 and 1600000.
        const int64_t limit = std::max(kAlwaysDrawnPixels, 2 * int64_t{width} * height);
        if (block.width * block.height > limit) return {};
        return {block.width, block.height};
    }
    // Unturned, only the part that survives the cut can show, and a part
    // wider or taller than the image never lies inside it.
    const WatermarkSize shown = FittedWatermarkSize(CurrentWatermarkArea(width, height), block.width, block.height);
    if (shown.width <= 0 || shown.height <= 0 || shown.width > width || shown.height > height) return {};
    return shown;
}

CanvasPixel GreyFilter(CanvasPixel pixel) {
    // The weights sum to 256, so the shift gives a weighted mean within 0..255; alpha is kept.
    const auto grey = static_cast<uint8_t>((77 * pixel.red + 150 * pixel.green + 29 * pixel.blue) >> 8);
    return {grey, grey, grey, pixel.alpha};
}
