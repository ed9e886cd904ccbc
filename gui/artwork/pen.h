#pragma once
// How the artwork is drawn: the icons lay out paths in a square of 32 units,
// and a look decides how a filled shape or a line appears (a sketchy ink pen
// over watercolour, or flat colour with a fine edge).
#include <cairo.h>

#include <cstdint>
#include <vector>

struct Rgb {
    double r, g, b;
};

enum class Tone {
    Paper,
    PaperShade,
    Folder,
    FolderBack,
    Star,
    Green,
    Blue,
    Red,
    Orange,
    Grey,
    Teal,
    Brown,
    Sky,
    Hill,
    Sun,
    Glass,
    Envelope,
    LayerTop,
    LayerMiddle,
    LayerBottom,
    Detail,         // lines and marks on a coloured shape
    DetailOnPaper,  // lines and marks on paper
    Highlight,      // a glint
    Count
};

struct Look {
    const char* key;   // the archive's name without ".zip"
    const char* name;  // the display name in its theme.cfg
    bool sketchy;
    Rgb ink;  // the outline of the sketchy look
    Rgb tones[static_cast<int>(Tone::Count)];
};

extern const Look HandDrawnLook;
extern const Look FlatLook;

class Pen {
public:
    // Draws on cr, whose user space is set to 32 units across size pixels.
    Pen(cairo_t* cr, const Look& look, int size, uint32_t seed);
    ~Pen();
    cairo_t* cr() const { return cr_; }
    int size() const { return size_; }
    // Fills the current path in the tone and draws its edge; the path is
    // used up.
    void Fill(Tone tone);
    // Fills the current path in the tone without an edge.
    void FillPlain(Tone tone);
    // Draws the current path as a line of the width in units.
    void Stroke(Tone tone, double width);
    // The width, in units, of an edge.
    double EdgeWidth() const;

private:
    using Points = std::vector<std::pair<double, double>>;
    struct Subpath {
        Points points;
        bool closed;
    };
    std::vector<Subpath> DevicePath();
    void SketchLine(const Subpath& subpath, double widthPixels, Rgb colour, double alpha, double amplitude);
    void SetColour(Rgb colour, double alpha);
    Rgb ToneColour(Tone tone) const;
    double NextRandom();

    cairo_t* cr_;
    const Look& look_;
    int size_;
    uint32_t state_;
};

// A colour darker by the factor (0..1 keeps that much of it).
Rgb Darker(Rgb colour, double keep);
