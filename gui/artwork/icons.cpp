/*
 * Draws the program's icons, the Convert button picture and the About banner with cairo, in
 * coordinates that span about 0 to 32. Small shape helpers add a path to the pen's cairo context
 * and then hand it to the pen to fill or stroke in one of the look's tones, so each later call
 * lies over the earlier ones. A table built on first use maps each icon key to its drawing, and
 * DrawIcon dispatches through it. IconKeys and ToolBarKeys give callers the keys in a fixed order.
 */
#include "icons.h"

#include <cmath>
#include <map>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Joins the points in order and closes the path, so a fill or stroke also runs the last edge back
// to the first point.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// The new sub-path keeps cairo_arc from drawing a line in from whatever point the path was at, so
// a circle can join a path that already holds other shapes.
void Circle(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

// An open segment with no close; callers add several and stroke them in one call, as the plus sign
// in DrawAdd does.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// A sheet of paper with its top right corner folded down.
void Page(Pen& pen, double x0, double y0, double x1, double y1, double fold) {
    cairo_t* cr = pen.cr();
    // Five corners: the top edge stops fold short of the right side and cuts down to fold below
    // the top. For DrawNew (7, 2.5, 25, 29.5, 7) the cut runs from (18, 2.5) to (25, 9.5).
    Polygon(cr, {{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}});
    pen.Fill(Tone::Paper);
    // The shaded triangle fills exactly the cut corner, drawn after the sheet so it lies on top.
    Polygon(cr, {{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}});
    pen.Fill(Tone::PaperShade);
}

// A folder: its back with a tab, and the front leaning over it.
void Folder(Pen& pen, double x0, double y0, double x1, double y1) {
    cairo_t* cr = pen.cr();
    const double w = x1 - x0;
    const double h = y1 - y0;
    // The back panel is flat at a tenth of the height for the tab's first 36% of the width, then
    // slants down to 22%, where the body starts.
    Polygon(cr, {{x0, y0 + h * 0.1},
                 {x0 + w * 0.36, y0 + h * 0.1},
                 {x0 + w * 0.44, y0 + h * 0.22},
                 {x1, y0 + h * 0.22},
                 {x1, y1},
                 {x0, y1}});
    pen.Fill(Tone::FolderBack);
    // The front starts lower, at 38% of the height, and its top right corner reaches 2% of the
    // width past x1, so it leans out over the back.
    Polygon(cr, {{x0 + w * 0.1, y0 + h * 0.38}, {x1 + w * 0.02, y0 + h * 0.38}, {x1, y1}, {x0, y1}});
    pen.Fill(Tone::Folder);
}

void Star(Pen& pen, double cx, double cy, double outer, double inner) {
    cairo_t* cr = pen.cr();
    // Ten vertices 36 degrees apart, alternating outer and inner radius. Starting at minus 90
    // degrees puts the first tip straight up, since y grows downward; in DrawFavFolder that tip is
    // at (22.5, 13).
    for (int i = 0; i < 10; ++i) {
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        else
            cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
    pen.Fill(Tone::Star);
}

// A layer seen from above at a slant: a flat diamond.
void Layer(Pen& pen, double cx, double cy, double halfWidth, double halfHeight, Tone tone) {
    Polygon(pen.cr(), {{cx - halfWidth, cy}, {cx, cy - halfHeight}, {cx + halfWidth, cy}, {cx, cy + halfHeight}});
    pen.Fill(tone);
}

// A landscape picture: sky, sun and a hill inside a frame.
void Picture(Pen& pen, double x0, double y0, double x1, double y1) {
    cairo_t* cr = pen.cr();
    const double w = x1 - x0;
    const double h = y1 - y0;
    cairo_rectangle(cr, x0, y0, w, h);
    pen.FillPlain(Tone::Sky);
    // The sun sits 70% across and 32% down, with a radius of 17% of the height, so it scales with
    // the frame.
    Circle(cr, x0 + w * 0.7, y0 + h * 0.32, h * 0.17);
    pen.FillPlain(Tone::Sun);
    Polygon(cr, {{x0, y1},
                 {x0, y0 + h * 0.62},
                 {x0 + w * 0.35, y0 + h * 0.38},
                 {x0 + w * 0.7, y0 + h * 0.7},
                 {x1, y0 + h * 0.55},
                 {x1, y1}});
    pen.FillPlain(Tone::Hill);
    // The same rectangle is drawn again after the fills, so the frame line lies over the edges of
    // the sky and the hill.
    cairo_rectangle(cr, x0, y0, w, h);
    pen.Stroke(Tone::DetailOnPaper, pen.EdgeWidth());
}

// A filled arrow from (x0, y) to the right, its head at x1.
void RightArrow(Pen& pen, double x0, double x1, double y, double shaft, double head, Tone tone) {
    // The head's base sits 1.05 times head back from the tip; the head spreads head either side of
    // y, the shaft only shaft/2. In DrawExit (x1 30.5, head 7.5) the neck is at 22.625 and the
    // head spans y 8.5 to 23.5.
    const double neck = x1 - head * 1.05;
    Polygon(pen.cr(), {{x0, y - shaft / 2},
                       {neck, y - shaft / 2},
                       {neck, y - head},
                       {x1, y},
                       {neck, y + head},
                       {neck, y + shaft / 2},
                       {x0, y + shaft / 2}});
    pen.Fill(tone);
}

// A curved arrow: a band along a circle, clockwise from one angle to
// another, ending in a head that points along it. One shape, one edge.
void ArcArrow(Pen& pen, double cx, double cy, double radius, double from, double to, double width, Tone tone) {
    cairo_t* cr = pen.cr();
    const double head = width * 1.35;   // half the head's width
    const double length = width * 1.9;  // from its base to its tip
    // The head's length along the circle becomes an angle (arc length over radius), so the band
    // stops where the head begins. With DrawUpdates' width 4 and radius 10, the head is 7.6 long
    // (0.76 radians) and 5.4 wide on each side.
    const double base = to - length / radius;
    const double bx = cx + radius * std::cos(base), by = cy + radius * std::sin(base);
    // n points outward from the centre at the base; t runs along the circle towards larger angles,
    // the way the band goes.
    const double nx = std::cos(base), ny = std::sin(base);
    const double tx = -std::sin(base), ty = std::cos(base);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius + width / 2, from, base);
    // Out to the head's outer corner, then to the tip, which lies straight along the tangent and
    // so slightly off the circle, then to the inner corner.
    cairo_line_to(cr, bx + nx * head, by + ny * head);
    cairo_line_to(cr, bx + tx * length, by + ty * length);
    cairo_line_to(cr, bx - nx * head, by - ny * head);
    // The inner edge runs back to the start with the angle falling, which closes band and head
    // into a single outline.
    cairo_arc_negative(cr, cx, cy, radius - width / 2, base, from);
    cairo_close_path(cr);
    pen.Fill(tone);
}

void DrawNew(Pen& pen) {
    Page(pen, 7, 2.5, 25, 29.5, 7);
}

void DrawAdd(Pen& pen) {
    Page(pen, 3.5, 2, 20.5, 26, 6);
    cairo_t* cr = pen.cr();
    // The green disc overlaps the page's lower right corner. The plus sign's two lines are then
    // stroked together.
    Circle(cr, 22, 22, 8.5);
    pen.Fill(Tone::Green);
    Line(cr, 22, 17.5, 22, 26.5);
    Line(cr, 17.5, 22, 26.5, 22);
    pen.Stroke(Tone::Detail, 3.2);
}

void DrawOutFolder(Pen& pen) {
    Folder(pen, 2, 4, 30, 28);
}

void DrawFavFolder(Pen& pen) {
    Folder(pen, 1.5, 2, 27.5, 24);
    Star(pen, 22.5, 22, 9, 4);
}

void DrawOutFormat(Pen& pen) {
    Layer(pen, 16, 21, 14, 7, Tone::LayerBottom);
    Layer(pen, 16, 15.5, 14, 7, Tone::LayerMiddle);
    Layer(pen, 16, 10, 14, 7, Tone::LayerTop);
}

void DrawExit(Pen& pen) {
    cairo_t* cr = pen.cr();
    // The door frame, and the door swung open towards the viewer.
    cairo_rectangle(cr, 3, 3, 15, 26);
    pen.Fill(Tone::PaperShade);
    Polygon(cr, {{3, 3}, {12, 6}, {12, 31}, {3, 29}});
    pen.Fill(Tone::Brown);
    Circle(cr, 10, 18, 1.2);
    pen.FillPlain(Tone::Detail);
    // The arrow starts just right of the open door and runs past the frame's right side at 18.
    RightArrow(pen, 13, 30.5, 16, 5.5, 7.5, Tone::Red);
}

void DrawConvert(Pen& pen) {
    // The picture, an arrow under it, and the layered document it becomes.
    Picture(pen, 1.5, 2.5, 17, 14.5);
    Layer(pen, 23.5, 25, 8, 4.3, Tone::LayerBottom);
    Layer(pen, 23.5, 21, 8, 4.3, Tone::LayerMiddle);
    Layer(pen, 23.5, 17, 8, 4.3, Tone::LayerTop);
    RightArrow(pen, 2, 15.5, 23, 4.2, 5.2, Tone::Green);
}

void DrawCustomConverter(Pen& pen) {
    cairo_t* cr = pen.cr();
    // The handle, a bar at 45 degrees, under the glass.
    cairo_save(cr);
    // The rectangle is added under a rotation about (23, 23). Cairo fixes path points when they
    // are added, so restoring before the fill keeps the slant while the pen draws with the plain
    // matrix.
    cairo_translate(cr, 23, 23);
    cairo_rotate(cr, -kPi / 4);
    cairo_rectangle(cr, -2.6, -9, 5.2, 18);
    cairo_restore(cr);
    pen.Fill(Tone::Brown);
    // The glass comes after the handle, so it covers the handle's upper end.
    Circle(cr, 13, 13, 10);
    pen.Fill(Tone::Glass);
    cairo_new_sub_path(cr);
    // A short highlight arc on the upper left of the glass. The new sub-path keeps any current
    // point from joining it.
    cairo_arc(cr, 13, 13, 6, kPi * 1.05, kPi * 1.45);
    pen.Stroke(Tone::Blue, 2.2);
}

void DrawPreferences(Pen& pen) {
    cairo_t* cr = pen.cr();
    const int teeth = 8;
    const double outer = 14.5, inner = 10.8;
    // Each of the eight teeth adds four points. Two lie on the inner radius at 95% of half a
    // tooth's angle either side of its centre, and two on the outer radius at 50%, so the teeth
    // narrow outward. All 32 points form one path.
    for (int i = 0; i < teeth; ++i) {
        const double centre = i * 2 * kPi / teeth;
        const double half = kPi / teeth;
        const double points[4][2] = {{inner, centre - half * 0.95},
                                     {outer, centre - half * 0.5},
                                     {outer, centre + half * 0.5},
                                     {inner, centre + half * 0.95}};
        for (int p = 0; p < 4; ++p) {
            const double x = 16 + points[p][0] * std::cos(points[p][1]);
            const double y = 16 + points[p][0] * std::sin(points[p][1]);
            if (i == 0 && p == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    Circle(cr, 16, 16, 4.6);
    // The even-odd rule leaves the inner circle unfilled, whatever its direction. The rule stays
    // in the cairo state, so it is put back to winding right after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pen.Fill(Tone::Grey);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void DrawHelp(Pen& pen) {
    cairo_t* cr = pen.cr();
    Circle(cr, 16, 16, 14);
    pen.Fill(Tone::Blue);
    cairo_new_sub_path(cr);
    // The hook of the question mark is an arc over the top from 1.1π to 2.15π, then a curve down
    // to the stem's end at (16, 19.5).
    cairo_arc(cr, 16, 12.5, 5, kPi * 1.1, kPi * 2.15);
    cairo_curve_to(cr, 19.5, 16.5, 16, 16.5, 16, 19.5);
    pen.Stroke(Tone::Detail, 3.6);
    Circle(cr, 16, 24.8, 2.3);
    pen.FillPlain(Tone::Detail);
}

void DrawEmail(Pen& pen) {
    cairo_t* cr = pen.cr();
    cairo_rectangle(cr, 2.5, 6.5, 27, 19);
    pen.Fill(Tone::Envelope);
    // The flap is a V from near the top corners down to the middle.
    cairo_move_to(cr, 3, 7.5);
    cairo_line_to(cr, 16, 17.5);
    cairo_line_to(cr, 29, 7.5);
    pen.Stroke(Tone::DetailOnPaper, pen.EdgeWidth());
    // The lower folds run in from the bottom corners and are stroked thinner, at 0.7 of the edge
    // width.
    Line(cr, 3, 25, 12.5, 15);
    Line(cr, 29, 25, 19.5, 15);
    pen.Stroke(Tone::DetailOnPaper, pen.EdgeWidth() * 0.7);
}

void DrawWeb(Pen& pen) {
    cairo_t* cr = pen.cr();
    Circle(cr, 16, 16, 14);
    pen.Fill(Tone::Blue);
    // Never thinner than 1.6 units, so the lines stay visible on the blue at small sizes.
    const double line = std::max(1.6, pen.EdgeWidth() * 0.8);
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    // Squeezing x by 0.45 turns the circle into the meridian ellipse. The path keeps that shape
    // after the restore, while the stroke is drawn unscaled and so stays even in width.
    cairo_scale(cr, 0.45, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
    cairo_restore(cr);
    Line(cr, 16, 2, 16, 30);
    Line(cr, 2, 16, 30, 16);
    // The two latitude lines are drawn only above 16 pixels.
    if (pen.size() > 16) {
        Line(cr, 4.5, 9, 27.5, 9);
        Line(cr, 4.5, 23, 27.5, 23);
    }
    pen.Stroke(Tone::Detail, line);
}

void DrawUpdates(Pen& pen) {
    // Round and round: one arrow over the top, one under the bottom.
    const double width = pen.size() <= 16 ? 5 : 4;
    // Each band covers 0.9π: the first from 1.08π to 1.98π over the top, the second the same
    // turned by π below. That leaves gaps of 0.1π between each head and the other band's tail.
    ArcArrow(pen, 16, 16, 10, kPi * 1.08, kPi * 1.98, width, Tone::Green);
    ArcArrow(pen, 16, 16, 10, kPi * 0.08, kPi * 0.98, width, Tone::Green);
}

void DrawAbout(Pen& pen) {
    cairo_t* cr = pen.cr();
    Circle(cr, 16, 16, 14);
    pen.Fill(Tone::Teal);
    Circle(cr, 16, 8.8, 2.4);
    pen.FillPlain(Tone::Detail);
    // The stem with its top serif and the foot line are stroked together.
    cairo_move_to(cr, 13.5, 14);
    cairo_line_to(cr, 16.5, 14);
    cairo_line_to(cr, 16.5, 24.5);
    Line(cr, 13, 24.5, 20, 24.5);
    pen.Stroke(Tone::Detail, 3.2);
}

using Drawing = void (*)(Pen&);
// Built once, on the first call. A key listed in IconKeys but missing here makes DrawIcon return
// false for it.
const std::map<std::string, Drawing>& Drawings() {
    static const std::map<std::string, Drawing> drawings = {
        {"New", DrawNew},
        {"Add", DrawAdd},
        {"OutFolder", DrawOutFolder},
        {"OutFormat", DrawOutFormat},
        {"FavFolder", DrawFavFolder},
        {"Exit", DrawExit},
        {"Convert", DrawConvert},
        {"CustomConverter", DrawCustomConverter},
        {"Preferences", DrawPreferences},
        {"Help", DrawHelp},
        {"Email", DrawEmail},
        {"Web", DrawWeb},
        {"Updates", DrawUpdates},
        {"About", DrawAbout},
    };
    return drawings;
}
}  // namespace

const std::vector<std::string>& IconKeys() {
    static const std::vector<std::string> keys = {
        "New",         "Add",  "OutFolder", "OutFormat", "FavFolder", "Exit",  "Convert", "CustomConverter",
        "Preferences", "Help", "Email",     "Web",       "Updates",   "About",
    };
    return keys;
}

const std::vector<std::string>& ToolBarKeys() {
    static const std::vector<std::string> keys = {
        "New", "Add", "OutFolder", "Preferences", "Convert", "Help", "Email", "Web", "Updates",
    };
    return keys;
}

// An unknown key draws nothing and leaves the pen as it was.
bool DrawIcon(Pen& pen, const std::string& key) {
    const auto found = Drawings().find(key);
    if (found == Drawings().end()) return false;
    found->second(pen);
    return true;
}

// The same drawing as the Convert icon; only the pen's size differs.
void DrawConvertButton(Pen& pen) {
    DrawConvert(pen);
}

void DrawBanner(cairo_t* cr, const Look& look) {
    cairo_save(cr);
    // A horizontal wash across the full 360 width, from the look's Blue tone at the left to its
    // Teal at the right.
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, 0, 360, 0);
    // The look's tones are indexed by the Tone's integer value.
    const Rgb left = look.tones[static_cast<int>(Tone::Blue)];
    const Rgb right = look.tones[static_cast<int>(Tone::Teal)];
    cairo_pattern_add_color_stop_rgb(wash, 0, left.r, left.g, left.b);
    cairo_pattern_add_color_stop_rgb(wash, 1, right.r, right.g, right.b);
    cairo_rectangle(cr, 0, 0, 360, 40);
    cairo_set_source(cr, wash);
    cairo_fill(cr);
    cairo_pattern_destroy(wash);
    // Pale layers drifting across the right half.
    for (int i = 0; i < 7; ++i) {
        const double cx = 120 + i * 26;
        // For i = 0, 1, 2 the centre y is 13, 20, 27, repeating, and the opacity is 0.10, 0.13,
        // 0.16. The centres run from x 120 to 276.
        const double cy = 20 + ((i % 3) - 1) * 7;
        cairo_move_to(cr, cx - 22, cy);
        cairo_line_to(cr, cx, cy - 11);
        cairo_line_to(cr, cx + 22, cy);
        cairo_line_to(cr, cx, cy + 11);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.10 + 0.03 * (i % 3));
        cairo_fill(cr);
    }
    // A pen square of 36 placed at (314, 2) ends at (350, 38), inside the 360 x 40 banner.
    cairo_translate(cr, 314, 2);
    {
        // The braces end the pen before the restore.
        Pen pen(cr, look, 36, 0x5EED);
        DrawConvert(pen);
    }
    cairo_restore(cr);
}
