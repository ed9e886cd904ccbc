// Draws the program's artwork when it is built: the built-in pictures as a
// C++ source to compile in, and each bundled theme as a ZIP archive.
//
//   rastoc-artwork BUILT_IN_CPP GFX_FOLDER [CONTACT_SHEET_PNG]
//   rastoc-artwork --app-icon SIZE PNG     the desktop icon, SIZE pixels square
#include <archive.h>
#include <archive_entry.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "icons.h"
#include "pen.h"

namespace {
// Every theme icon is drawn at each of these sizes; the contact sheet's columns index this array
// too.
const int kToolBarSizes[] = {16, 24, 32, 48, 64};
// Used both as the archive entry's name and as the Convert value in theme.cfg, so the two agree.
const char* const kConvertButtonEntry = "convert_button.png";

// Cairo's PNG stream callback. The closure is the std::string being filled, and it always reports
// success.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The write's status is not checked, so a failure can leave the bytes short or empty.
std::string Png(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    return bytes;
}

// 32-bit FNV-1a over the key's bytes, then the size times 7919 xored in. Each key and size gets a
// seed of its own that is the same on every run; for size 16 the value mixed in is 126704.
uint32_t Seed(const std::string& key, int size) {
    uint32_t hash = 2166136261u;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash ^ static_cast<uint32_t>(size * 7919);
}

// The caller owns the returned surface. The pen lives in its own braces so it ends before its
// context is destroyed, and the flush finishes drawing before the pixels are read.
cairo_surface_t* DrawSquare(const Look& look, int size, const std::string& key, const std::function<void(Pen&)>& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    {
        Pen pen(cr, look, size, Seed(key, size));
        draw(pen);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// DrawIcon's false for an unknown key is ignored, so such a key still yields a square, just
// without an icon drawn on it.
cairo_surface_t* DrawIconSurface(const Look& look, const std::string& key, int size) {
    return DrawSquare(look, size, key, [&](Pen& pen) { DrawIcon(pen, key); });
}

// The button is always 64 pixels. Its seed comes from the name "ConvertButton", which main's
// --app-icon uses too.
cairo_surface_t* DrawButtonSurface(const Look& look) {
    return DrawSquare(look, 64, "ConvertButton", [](Pen& pen) { DrawConvertButton(pen); });
}

// 360 x 40, the area DrawBanner draws.
cairo_surface_t* DrawBannerSurface(const Look& look) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 360, 40);
    cairo_t* cr = cairo_create(surface);
    DrawBanner(cr, look);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Takes the surface and destroys it, so each surface may pass through here only once.
std::string PngOf(cairo_surface_t* surface) {
    std::string bytes = Png(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// Lowers ASCII letters only, independent of the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The theme's configuration, CR LF lines: each icon key names its pictures
// by a stem that the size completes; the button names its picture whole.
std::string ThemeConfig(const Look& look) {
    // For key "OutFolder" the Icons section gets "OutFolder=outfolder", and WriteTheme stores that
    // key's pictures as outfolder_16.png to outfolder_64.png.
    std::string text = "[Theme]\r\nName=" + std::string(look.name) + "\r\n\r\n";
    text += "[Buttons]\r\nConvert=" + std::string(kConvertButtonEntry) + "\r\n\r\n[Icons]\r\n";
    for (const std::string& key : IconKeys()) text += key + "=" + Lower(key) + "\r\n";
    return text;
}

struct Entry {
    std::string name;
    std::string bytes;
};

// Each step runs only while all before it succeeded. After a failure no further entry is written,
// but the writer is still closed and freed, and a failing close also makes the result false.
bool WriteZip(const std::string& path, const std::vector<Entry>& entries) {
    archive* writer = archive_write_new();
    bool ok = archive_write_set_format_zip(writer) == ARCHIVE_OK &&
              archive_write_zip_set_compression_deflate(writer) == ARCHIVE_OK &&
              archive_write_open_filename(writer, path.c_str()) == ARCHIVE_OK;
    for (const Entry& item : entries) {
        if (!ok) break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.bytes.size()));
        archive_entry_set_mtime(entry, 1704067200, 0);  // fixed, so builds match
        // A data write shorter than the entry counts as a failure.
        ok = archive_write_header(writer, entry) == ARCHIVE_OK &&
             archive_write_data(writer, item.bytes.data(), item.bytes.size()) ==
                 static_cast<la_ssize_t>(item.bytes.size());
        archive_entry_free(entry);
    }
    if (archive_write_close(writer) != ARCHIVE_OK) ok = false;
    archive_write_free(writer);
    return ok;
}

bool WriteTheme(const Look& look, const std::string& folder) {
    // theme.cfg first, then the button, then each of the 14 keys at five sizes: 72 entries in all.
    std::vector<Entry> entries = {{"theme.cfg", ThemeConfig(look)}};
    entries.push_back({kConvertButtonEntry, PngOf(DrawButtonSurface(look))});
    for (const std::string& key : IconKeys())
        for (const int size : kToolBarSizes)
            entries.push_back(
                {Lower(key) + "_" + std::to_string(size) + ".png", PngOf(DrawIconSurface(look, key, size))});
    return WriteZip(folder + "/" + look.key + ".zip", entries);
}

// The bytes are written as decimal numbers, 20 to a line. The comma after the last one is allowed
// in a C++ initializer.
void AppendArray(std::string* source, const std::string& name, const std::string& bytes) {
    *source += "const unsigned char " + name + "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) *source += "\n   ";
        *source += ' ';
        *source += std::to_string(static_cast<unsigned char>(bytes[i]));
        *source += ',';
    }
    *source += "\n};\n";
}

// The built-in pictures: the default look's icons, the Convert button and
// the banner.
bool WriteBuiltIn(const Look& look, const std::string& path) {
    struct Item {
        std::string set, key;
        int size;
        std::string bytes;
    };
    // 14 icons at 16 pixels, the 9 tool-bar keys at the other four sizes, the button and the
    // banner make 52 pictures. Item i becomes the array kPicture<i>, and row i of the table points
    // back to it.
    std::vector<Item> items;
    for (const std::string& key : IconKeys())
        items.push_back({"Icons", key, 16, PngOf(DrawIconSurface(look, key, 16))});
    for (const std::string& key : ToolBarKeys())
        for (const int size : kToolBarSizes)
            if (size != 16) items.push_back({"Icons", key, size, PngOf(DrawIconSurface(look, key, size))});
    items.push_back({"Buttons", "Convert", 64, PngOf(DrawButtonSurface(look))});
    items.push_back({"Banner", "About", 0, PngOf(DrawBannerSurface(look))});

    std::string source = "// Drawn by rastoc-artwork when the program was built.\n#include \"gui/theme_builtin.h\"\n\n";
    source += "namespace {\n";
    for (size_t i = 0; i < items.size(); ++i) AppendArray(&source, "kPicture" + std::to_string(i), items[i].bytes);
    source += "}  // namespace\n\nconst BuiltInPicture BuiltInPictures[] = {\n";
    // Each row holds the set, key, size, array and the array's length taken by sizeof.
    for (size_t i = 0; i < items.size(); ++i)
        source += "    {\"" + items[i].set + "\", \"" + items[i].key + "\", " + std::to_string(items[i].size) +
                  ", kPicture" + std::to_string(i) + ", static_cast<int>(sizeof kPicture" + std::to_string(i) + ")},\n";
    source += "};\nconst int BuiltInPictureCount = " + std::to_string(items.size()) + ";\n";

    // Binary mode keeps the text's bytes unchanged. fclose is checked too, since buffered bytes
    // are only written out there.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(source.data(), 1, source.size(), file) == source.size();
    return std::fclose(file) == 0 && ok;
}

// Every picture of every look on light and dark ground, the small sizes
// also enlarged pixel for pixel, for a person to look at.
bool WriteContactSheet(const std::vector<const Look*>& looks, const std::string& path) {
    // One 72-pixel row per key plus one for the button and banner (15 rows), and seven 72-pixel
    // columns per block (504). Each look gets two blocks, with 10 pixels of margin at each side;
    // two looks make a sheet of 2036 x 1180.
    const int cell = 72;
    const int rows = static_cast<int>(IconKeys().size()) + 1;
    const int columns = 5 + 2;  // the five sizes, then 16 and 24 enlarged
    const int blockWidth = columns * cell;
    const int width = static_cast<int>(looks.size()) * blockWidth * 2 + 20;
    const int height = rows * cell + 40 + 60;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int block = 0;
    for (const Look* look : looks) {
        for (int ground = 0; ground < 2; ++ground, ++block) {
            const double x0 = 10 + block * blockWidth;
            if (ground == 0)
                cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
            else
                cairo_set_source_rgb(cr, 0.19, 0.2, 0.22);
            cairo_rectangle(cr, x0, 0, blockWidth, height);
            cairo_fill(cr);
            for (size_t row = 0; row < IconKeys().size(); ++row) {
                const std::string& key = IconKeys()[row];
                for (int c = 0; c < columns; ++c) {
                    // Columns 0 to 4 show sizes 16 to 64 at scale 1, column 5 shows 16 at four
                    // times (64) and column 6 shows 24 at twice (48). Each is centred in its cell:
                    // 24 at twice sits (72 − 48) / 2 = 12 pixels in.
                    const int size = c < 5 ? kToolBarSizes[c] : kToolBarSizes[c - 5];
                    const int zoom = c < 5 ? 1 : (c == 5 ? 4 : 2);
                    cairo_surface_t* icon = DrawIconSurface(*look, key, size);
                    cairo_save(cr);
                    cairo_translate(cr, x0 + c * cell + (cell - size * zoom) / 2.0,
                                    10 + row * cell + (cell - size * zoom) / 2.0);
                    cairo_scale(cr, zoom, zoom);
                    cairo_set_source_surface(cr, icon, 0, 0);
                    // Nearest-neighbour filtering keeps enlarged pixels as sharp squares.
                    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                    cairo_paint(cr);
                    cairo_restore(cr);
                    cairo_surface_destroy(icon);
                }
            }
            cairo_surface_t* button = DrawButtonSurface(*look);
            cairo_set_source_surface(cr, button, x0 + 4, 10 + (rows - 1) * cell + 4);
            cairo_paint(cr);
            cairo_surface_destroy(button);
            cairo_surface_t* banner = DrawBannerSurface(*look);
            // The banner goes 20 pixels below the rows: with 15 rows it starts at 1110 and ends at
            // 1150, inside the 1180 height.
            cairo_set_source_surface(cr, banner, x0 + 4, 10 + rows * cell + 20);
            cairo_paint(cr);
            cairo_surface_destroy(banner);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    // Needs exactly three arguments after the program. atoi gives 0 for text that is not a number,
    // which the range check rejects with exit code 2.
    if (argc == 4 && std::string(argv[1]) == "--app-icon") {
        // The desktop icon is the Convert picture of the default look.
        const int size = std::atoi(argv[2]);
        if (size < 16 || size > 1024) return 2;
        cairo_surface_t* icon =
            DrawSquare(HandDrawnLook, size, "ConvertButton", [](Pen& pen) { DrawConvertButton(pen); });
        const bool ok = cairo_surface_write_to_png(icon, argv[3]) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(icon);
        if (!ok) std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[3]);
        return ok ? 0 : 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUILT_IN_CPP GFX_FOLDER [CONTACT_SHEET_PNG]\n", argv[0]);
        return 2;
    }
    const std::vector<const Look*> looks = {&HandDrawnLook, &FlatLook};
    // Each step runs even after an earlier one failed: the call comes before "&& ok", so it is
    // never skipped.
    bool ok = WriteBuiltIn(HandDrawnLook, argv[1]);
    for (const Look* look : looks) ok = WriteTheme(*look, argv[2]) && ok;
    // The contact sheet is written only when a third argument is given; any further arguments are
    // ignored.
    if (argc > 3) ok = WriteContactSheet(looks, argv[3]) && ok;
    if (!ok) std::fprintf(stderr, "%s: could not write the artwork\n", argv[0]);
    return ok ? 0 : 1;
}
