/*
 * Draws icon shapes with cairo in one of two looks. A Pen scales the context so 32 user units span
 * the picture's pixel size, and it restores the context when it is destroyed, so it must not
 * outlive the drawing it serves. Fill and Stroke take the current path. The flat look fills or
 * strokes it directly with a darker edge, while the sketchy look lays an offset wash, hatches
 * larger pictures and traces the outline as device-pixel polylines through SketchLine. All wobble
 * comes from one xorshift state seeded at construction, so the same seed and the same call order
 * give the same picture.
 */
#include "pen.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Splits a 0xRRGGBB value into channels from 0 to 1; for example 0xFF8000 gives r 1.0, g 128/255 ≈
// 0.502 and b 0.
constexpr Rgb Hex(uint32_t value) {
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}
}  // namespace

// Watercolour washes under a dark ink line.
const Look HandDrawnLook = {
    "handdrawn",
    "Hand-drawn",
    true,
    Hex(0x2B2622),
    {
        Hex(0xFFFCF2),  // Paper
        Hex(0xE6DDC8),  // PaperShade
        Hex(0xF6CB67),  // Folder
        Hex(0xE3A93F),  // FolderBack
        Hex(0xEE6A4D),  // Star
        Hex(0x7CC47F),  // Green
        Hex(0x7FB2E5),  // Blue
        Hex(0xE8705F),  // Red
        Hex(0xF3A65A),  // Orange
        Hex(0xB9BEC6),  // Grey
        Hex(0x6CC3B5),  // Teal
        Hex(0xB88A5E),  // Brown
        Hex(0xA9D6F5),  // Sky
        Hex(0x86C06C),  // Hill
        Hex(0xF7D352),  // Sun
        Hex(0xDDEFFA),  // Glass
        Hex(0xFFF6DA),  // Envelope
        Hex(0xF3A65A),  // LayerTop
        Hex(0x7CC47F),  // LayerMiddle
        Hex(0x7FB2E5),  // LayerBottom
        Hex(0x2B2622),  // Detail
        Hex(0x2B2622),  // DetailOnPaper
        Hex(0xFFFFFF),  // Highlight
    },
};

// Clean colour fields with a fine edge of a darker shade.
const Look FlatLook = {
    "flat",
    "Flat",
    false,
    Hex(0x000000),
    {
        Hex(0xFFFFFF),  // Paper
        Hex(0xD5DCE6),  // PaperShade
        Hex(0x4C9BE8),  // Folder
        Hex(0x2F78C4),  // FolderBack
        Hex(0xFFC21A),  // Star
        Hex(0x2EAD5B),  // Green
        Hex(0x2D7DD2),  // Blue
        Hex(0xE04A3A),  // Red
        Hex(0xF08C1A),  // Orange
        Hex(0x6C7A89),  // Grey
        Hex(0x17A398),  // Teal
        Hex(0x9C6B3F),  // Brown
        Hex(0x5DB7F0),  // Sky
        Hex(0x3DAA4E),  // Hill
        Hex(0xFFC21A),  // Sun
        Hex(0xD7EEFC),  // Glass
        Hex(0xFFFFFF),  // Envelope
        Hex(0xF08C1A),  // LayerTop
        Hex(0x2EAD5B),  // LayerMiddle
        Hex(0x2D7DD2),  // LayerBottom
        Hex(0xFFFFFF),  // Detail
        Hex(0x55657A),  // DetailOnPaper
        Hex(0xFFFFFF),  // Highlight
    },
};

// Scales each channel by keep with no clamping; keep 0.72 on (1, 0.5, 0) gives (0.72, 0.36, 0).
Rgb Darker(Rgb colour, double keep) {
    return {colour.r * keep, colour.g * keep, colour.b * keep};
}

// A seed of zero is replaced because xorshift maps zero to zero forever. The save here is undone
// by the restore in the destructor, so the scale and the round joins and caps hold only for this
// Pen's lifetime; size 48 gives 1.5 pixels per unit.
Pen::Pen(cairo_t* cr, const Look& look, int size, uint32_t seed) : cr_(cr), look_(look), size_(size), state_(seed) {
    if (state_ == 0) state_ = 0x9E3779B9u;
    cairo_save(cr_);
    cairo_scale(cr_, size / 32.0, size / 32.0);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Pen::~Pen() {
    cairo_restore(cr_);
}

// Each call advances the shared state, so adding or reordering calls shifts every later wobble.
double Pen::NextRandom() {
    // xorshift32: the same picture on every build.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits divided by 2^24 give a value in [0, 1).
    return (state_ & 0xFFFFFF) / double(0x1000000);
}

void Pen::SetColour(Rgb colour, double alpha) {
    cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, alpha);
}

Rgb Pen::ToneColour(Tone tone) const {
    return look_.tones[static_cast<int>(tone)];
}

// The edge is chosen in pixels, growing with the picture, then converted to user units. Sketchy at
// size 32: 0.3 + 1.44 = 1.74 px, which is 1.74 units. Flat at size 16: 0.55 + 0.32 = 0.87 px,
// which is 1.74 units since one pixel is two units.
double Pen::EdgeWidth() const {
    const double pixels = look_.sketchy ? 0.3 + size_ * 0.045 : 0.55 + size_ * 0.02;
    return pixels * 32.0 / size_;
}

// Copies the current path flattened to lines, under the identity matrix so points come out in
// device pixels; the path itself stays for the caller to clear. A MOVE_TO starts a subpath, a
// LINE_TO with no subpath yet starts one with no start point, and CLOSE_PATH marks the last
// subpath closed.
std::vector<Pen::Subpath> Pen::DevicePath() {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_path_t* path = cairo_copy_path_flat(cr_);
    cairo_restore(cr_);
    std::vector<Subpath> subpaths;
    // Each record spans header.length entries, the header and its points, so i jumps from header
    // to header.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* data = &path->data[i];
        switch (data->header.type) {
            case CAIRO_PATH_MOVE_TO:
                subpaths.push_back({{{data[1].point.x, data[1].point.y}}, false});
                break;
            case CAIRO_PATH_LINE_TO:
                if (subpaths.empty()) subpaths.push_back({{}, false});
                subpaths.back().points.push_back({data[1].point.x, data[1].point.y});
                break;
            case CAIRO_PATH_CLOSE_PATH:
                if (!subpaths.empty()) subpaths.back().closed = true;
                break;
            case CAIRO_PATH_CURVE_TO:
                break;  // the flat copy holds none
        }
    }
    cairo_path_destroy(path);
    return subpaths;
}

// One pass of the pen: the line resampled, each point pushed sideways by a
// slow wave, and a closed line carried a little past its start, as a hand
// closes a shape.
void Pen::SketchLine(const Subpath& subpath, double widthPixels, Rgb colour, double alpha, double amplitude) {
    Points points = subpath.points;
    // Repeating the first point makes the closing edge part of the resampled line.
    if (subpath.closed && !points.empty()) points.push_back(points.front());
    // A single point or an empty subpath draws nothing.
    if (points.size() < 2) return;
    // The resampling step is in pixels: size 48 gives 2, and any size below 24 is held at 1.
    const double step = std::max(1.0, size_ / 24.0);
    Points even;
    std::vector<double> along;
    double travelled = 0;
    even.push_back(points.front());
    along.push_back(0);
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].first - points[i - 1].first;
        const double dy = points[i].second - points[i - 1].second;
        const double length = std::hypot(dx, dy);
        // A segment of length 5 with step 2 becomes ceil(2.5) = 3 pieces; a zero-length segment
        // still gives one piece, a repeated point. along keeps each point's arc length for the
        // wave.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int p = 1; p <= pieces; ++p) {
            const double t = double(p) / pieces;
            even.push_back({points[i - 1].first + dx * t, points[i - 1].second + dy * t});
            along.push_back(travelled + length * t);
        }
        travelled += length;
    }
    if (subpath.closed) {
        // The overshoot: the first stretch of the line again.
        const double extra = std::min(travelled * 0.5, size_ / 10.0);
        for (size_t i = 1; i < even.size() && along[i] <= extra; ++i) {
            even.push_back(even[i]);
            // The arc length keeps counting past travelled, so the wave carries on across the seam
            // instead of restarting.
            along.push_back(travelled + along[i]);
        }
    }
    // The main wave's period is 0.8 × size pixels, at least 8, so size 32 gives 25.6. The slower
    // wave runs at 0.45 to 0.65 of that frequency, and both phases are random, which takes three
    // draws per line.
    const double wave = 2 * kPi / std::max(8.0, size_ * 0.8);
    const double phaseA = NextRandom() * 2 * kPi;
    const double phaseB = NextRandom() * 2 * kPi;
    const double slow = wave * (0.45 + 0.2 * NextRandom());
    cairo_save(cr_);
    // The points are already device pixels, so coordinates and width are used in pixels here.
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    for (size_t i = 0; i < even.size(); ++i) {
        // The normal comes from the neighbours on either side, one-sided at the ends; when they
        // coincide the norm is zero and the point gets no push.
        const size_t a = i == 0 ? 0 : i - 1;
        const size_t b = i + 1 < even.size() ? i + 1 : i;
        double nx = -(even[b].second - even[a].second);
        double ny = even[b].first - even[a].first;
        const double norm = std::hypot(nx, ny);
        if (norm > 0) nx /= norm, ny /= norm;
        // The two sines weigh 0.6 and 0.4, so the push never exceeds amplitude either way.
        const double offset =
            amplitude * (0.6 * std::sin(along[i] * wave + phaseA) + 0.4 * std::sin(along[i] * slow + phaseB));
        const double x = even[i].first + nx * offset;
        const double y = even[i].second + ny * offset;
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_set_line_width(cr_, widthPixels);
    SetColour(colour, alpha);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Pen::FillPlain(Tone tone) {
    // In the sketchy look the two detail tones are drawn in the look's ink rather than their table
    // colour; cairo_fill consumes the path.
    const Rgb colour =
        look_.sketchy && (tone == Tone::Detail || tone == Tone::DetailOnPaper) ? look_.ink : ToneColour(tone);
    SetColour(colour, 1.0);
    cairo_fill(cr_);
}

void Pen::Fill(Tone tone) {
    const Rgb colour = ToneColour(tone);
    // User units per pixel: size 64 gives 0.5.
    const double unit = 32.0 / size_;
    if (!look_.sketchy) {
        SetColour(colour, 1.0);
        // Flat: the fill keeps the path for the edge, which is stroked in user units; Paper and
        // Envelope keep 55% of their colour in the edge, other tones 72%.
        cairo_fill_preserve(cr_);
        cairo_set_line_width(cr_, EdgeWidth());
        SetColour(Darker(colour, tone == Tone::Paper || tone == Tone::Envelope ? 0.55 : 0.72), 1.0);
        cairo_stroke(cr_);
        return;
    }
    // The wash sits a little off the line, as if laid in by a brush, and
    // larger pictures get a few hatch strokes in a deeper shade.
    cairo_path_t* shape = cairo_copy_path(cr_);
    const std::vector<Subpath> outline = DevicePath();
    cairo_new_path(cr_);
    cairo_save(cr_);
    // Shifts the wash 0.35 px right and 0.45 px down, converted to units, so it sits off the ink
    // line.
    cairo_translate(cr_, 0.35 * unit, 0.45 * unit);
    cairo_append_path(cr_, shape);
    SetColour(colour, 0.95);
    if (size_ >= 32) {
        cairo_fill_preserve(cr_);
        // The clip keeps the hatch strokes inside the shape; the restore below removes both the
        // clip and the shift.
        cairo_clip(cr_);
        cairo_identity_matrix(cr_);
        const double gap = size_ / 9.0;
        // Diagonals spaced size/9 pixels apart, from x = −size to 2·size, cover the whole square
        // even with their 0.8·size sideways run.
        for (double d = -size_; d < size_ * 2; d += gap) {
            cairo_move_to(cr_, d, size_);
            cairo_line_to(cr_, d + size_ * 0.8, 0);
        }
        cairo_set_line_width(cr_, std::max(0.8, size_ / 40.0));
        SetColour(Darker(colour, 0.82), 0.35);
        cairo_stroke(cr_);
    } else {
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
    cairo_path_destroy(shape);
    // Back to pixels for SketchLine: an edge of 1.74 units at size 16 is 0.87 px.
    const double width = EdgeWidth() / unit;
    const double amplitude = size_ * 0.012;
    for (const Subpath& subpath : outline) {
        SketchLine(subpath, width, look_.ink, 0.95, amplitude);
        // Pictures of 24 pixels or more get a second pass that is thinner and fainter, with a
        // larger wobble.
        if (size_ >= 24) SketchLine(subpath, width * 0.45, look_.ink, 0.45, amplitude * 1.4);
    }
}

void Pen::Stroke(Tone tone, double width) {
    const double unit = 32.0 / size_;
    const bool ink = tone == Tone::Detail || tone == Tone::DetailOnPaper;
    const Rgb colour = look_.sketchy && ink ? look_.ink : ToneColour(tone);
    // Flat: the width is in user units, and the stroke consumes the path.
    if (!look_.sketchy) {
        cairo_set_line_width(cr_, width);
        SetColour(colour, 1.0);
        cairo_stroke(cr_);
        return;
    }
    const std::vector<Subpath> lines = DevicePath();
    // The polylines are copied before the path is cleared, and SketchLine draws each one with its
    // width in pixels.
    cairo_new_path(cr_);
    const double amplitude = size_ * 0.01;
    for (const Subpath& line : lines) {
        SketchLine(line, width / unit, colour, 0.95, amplitude);
        // At 32 pixels and up a thinner second pass follows, darkened unless it is ink.
        if (size_ >= 32) SketchLine(line, width / unit * 0.5, ink ? colour : Darker(colour, 0.7), 0.4, amplitude);
    }
}
