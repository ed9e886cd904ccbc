#include "platform/text_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/drawing/canvas_internal.h"
#include "platform/drawing/font_internal.h"

namespace {
double Advance(cairo_scaled_font_t* scaled, const QByteArray& utf8) {
    if (utf8.isEmpty()) return 0;
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaled, utf8.constData(), &extents);
    return extents.x_advance;
}

// What lies this far outside a surface cannot reach into it: a glyph's ink
// stays within a few of its font's lines and widest advances of its origin.
double Reach(cairo_scaled_font_t* scaled) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    return 2 * (extents.height + extents.max_x_advance);
}

// Shows the glyphs of the text from (x, baseline) that can reach the
// surface of width x height. The others would change nothing on it, and
// cairo's fixed-point coordinates cannot hold positions millions of pixels
// away: they would wrap around onto the surface.
void ShowTextNear(cairo_t* cr, cairo_scaled_font_t* scaled, const QByteArray& utf8, double x, double baseline,
                  int width, int height) {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, x, baseline, utf8.constData(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    const double reach = Reach(scaled);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const cairo_glyph_t& g = glyphs[i];
        if (g.x > -reach && g.x < width + reach && g.y > -reach && g.y < height + reach) glyphs[kept++] = g;
    }
    if (kept > 0) cairo_show_glyphs(cr, glyphs, kept);
    cairo_glyph_free(glyphs);
}

// Underline and strike-out as filled bars on whole pixel rows. A bar is cut
// to just outside the surface of width x height, for the same reason.
void AddEffectLines(cairo_t* cr, const FontObject* font, double x, double baseline, double width, int surfaceWidth,
                    int surfaceHeight) {
    const auto bar = [&](double offset, double thickness) {
        const double top = std::round(baseline + offset - thickness / 2);
        const double left = std::max(x, -1.0);
        const double right = std::min(x + width, surfaceWidth + 1.0);
        const double upper = std::max(top, -1.0);
        const double lower = std::min(top + thickness, surfaceHeight + 1.0);
        if (left < right && upper < lower) cairo_rectangle(cr, left, upper, right - left, lower - upper);
    };
    if (font->style & FontStyleUnderline) bar(font->underlineOffset, font->underlineThickness);
    if (font->style & FontStyleStrikeOut) bar(font->strikeOutOffset, font->strikeOutThickness);
    cairo_fill(cr);
}
}  // namespace

TextExtent MeasurePlainText(const FontObject* font, const QString& text) {
    if (!font) return {};
    return {static_cast<int>(std::lround(Advance(font->plain, text.toUtf8()))),
            font->description.ascent + font->description.descent};
}

void DrawPlainText(Canvas* canvas, const FontObject* font, const QString& text, int x, int y, CanvasPixel textColour,
                   CanvasPixel backColour) {
    if (!canvas || !font) return;
    const TextExtent extent = MeasurePlainText(font, text);
    if (extent.width <= 0 || extent.height <= 0) return;
    // The glyphs are rendered on a scratch surface with a margin, since
    // slanted and overhanging glyphs may reach beyond the line's box. The
    // surface covers only the part of that area on the canvas, so a line far
    // larger than the canvas costs no more than the canvas.
    const int64_t margin = extent.height;
    const int64_t areaLeft = int64_t{x} - margin;
    const int64_t areaTop = int64_t{y} - margin;
    const int64_t left = std::max<int64_t>(areaLeft, 0);
    const int64_t top = std::max<int64_t>(areaTop, 0);
    const int64_t right = std::min<int64_t>(areaLeft + extent.width + 2 * margin, CanvasWidth(canvas));
    const int64_t bottom = std::min<int64_t>(areaTop + extent.height + 2 * margin, CanvasHeight(canvas));
    if (left >= right || top >= bottom) return;
    const int scratchWidth = static_cast<int>(right - left);
    const int scratchHeight = static_cast<int>(bottom - top);
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, scratchWidth, scratchHeight);
    if (cairo_surface_status(scratch) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(scratch);
        return;
    }
    // The line's box in scratch coordinates.
    const double boxLeft = double(x - left);
    const double boxTop = double(y - top);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_scaled_font(cr, font->plain);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    const double baseline = boxTop + font->description.ascent;
    const QByteArray utf8 = text.toUtf8();
    ShowTextNear(cr, font->plain, utf8, boxLeft, baseline, scratchWidth, scratchHeight);
    AddEffectLines(cr, font, boxLeft, baseline, extent.width, scratchWidth, scratchHeight);
    cairo_destroy(cr);
    cairo_surface_flush(scratch);

    const unsigned char* coverage = cairo_image_surface_get_data(scratch);
    const int stride = cairo_image_surface_get_stride(scratch);
    cairo_surface_flush(canvas->surface);
    for (int j = 0; j < scratchHeight; ++j) {
        const int64_t ty = top + j;
        const bool rowInBox = ty >= y && ty < int64_t{y} + extent.height;
        for (int i = 0; i < scratchWidth; ++i) {
            const int64_t tx = left + i;
            const bool covered = coverage[static_cast<size_t>(j) * stride + i] >= 128;
            const bool inBox = rowInBox && tx >= x && tx < int64_t{x} + extent.width;
            if (covered)
                PutCanvasPixel(canvas, static_cast<int>(tx), static_cast<int>(ty), textColour);
            else if (inBox)
                PutCanvasPixel(canvas, static_cast<int>(tx), static_cast<int>(ty), backColour);
        }
    }
    cairo_surface_mark_dirty(canvas->surface);
    cairo_surface_destroy(scratch);
}

double MeasureVectorText(const FontObject* font, const QString& text) {
    return font ? Advance(font->smooth, text.toUtf8()) : 0;
}

void DrawVectorText(Canvas* canvas, const FontObject* font, const QString& text, double x, double y,
                    CanvasPixel colour) {
    if (!font || text.isEmpty()) return;
    cairo_t* cr = BeginVectorDrawing(canvas, colour);
    if (!cr) return;
    cairo_set_scaled_font(cr, font->smooth);
    const double baseline = y + font->description.ascent;
    const QByteArray utf8 = text.toUtf8();
    const int width = CanvasWidth(canvas);
    const int height = CanvasHeight(canvas);
    ShowTextNear(cr, font->smooth, utf8, x, baseline, width, height);
    AddEffectLines(cr, font, x, baseline, Advance(font->smooth, utf8), width, height);
    cairo_destroy(cr);
}
