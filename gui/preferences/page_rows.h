#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

#include "settings/setting_table.h"

class QLabel;
class QWidget;

// The pages of the preferences window are tables of rows. Each row names
// the setting it edits by its SettingId; one builder makes every row's
// controls, one filler reads the settings into them, one writer stores them
// back. Rows are 30 pixels apart from y 10: the label at x 10, 160 wide,
// the control at x 170.

enum class RowKind {
    List,        // drop-down list, 240 x 21
    Check,       // check box without text
    Text,        // text field; stored trimmed, without tabs, CRs and LFs
    Number,      // digits-only field, 160 wide, and its unit list
    Slider,      // slider 170 wide and a number box with arrows
    Gamma,       // the gamma pair: position 1..999, the box shows position / 100
    Colour,      // colour button with a swatch, and the read-only hex field
    ColourList,  // list of colours and its "..." button
    FontList,    // list of font names and its "..." button
    ImagePath,   // text field and its "..." button
    Date,        // date and time field, minutes shown
};

// Where a list's entries come from.
enum class Choices {
    Fixed,          // the row's entries
    Language,       // "English", stored as "en"
    Themes,         // the theme archives by display name, stored by key
    InputFormats,   // the input formats, upper case, stored as the format
    OutputFormats,  // the output formats likewise
    BitDepths,      // "Auto" (0) and the depths of the row's output format
    Fonts,          // the names of "Fonts"
    FontColours,    // the colours of "Font Colors"
    BackColours,    // the colours of "Back Colors"
};

// A list entry: its "Preferences" string key and the code it stores.
struct Entry {
    const char* key;
    int32_t value;
};

struct RowPlan {
    const char* name;      // object name of the control; the others add "Label", "Box", "Hex", "Unit", "Button"
    const char* labelKey;  // "Preferences" string
    RowKind kind;
    SettingId setting;
    std::span<const Entry> entries = {};
    Choices choices = Choices::Fixed;
    int32_t low = 0;  // slider range, as the box shows it
    int32_t high = 0;
    int32_t offset = 0;             // slider position = box value + offset
    const char* unitKey = nullptr;  // number rows: their single unit
    std::span<const Entry> units = {};
    SettingId unitSetting = SettingId::Cfg;  // with units: the setting the unit list edits
    const char* format = nullptr;            // bit-depth lists: their output format
    bool edits = true;                       // false for a list that stores nothing
};

// When a part of a page is visible.
enum class ShownWhen {
    Always,
    InputFormat,     // the input-format list shows the area's format
    OutputFormat,    // the output-format list likewise
    SolidFrame,      // the frame type is "Solid Color"
    TextWatermark,   // the watermark type is "Text"
    ImageWatermark,  // the watermark type is "Image"
};

// A part of a page: the rows at a place inside the page, scrolling over an
// inner size when that is not empty.
struct AreaPlan {
    const char* name;
    QRect place;
    QSize inner;
    std::span<const RowPlan> rows;
    ShownWhen shown = ShownWhen::Always;
    const char* format = nullptr;
};

struct PagePlan {
    const char* key;  // "Preferences" string, also the page's name
    std::span<const AreaPlan> areas;
};

// The nine pages, in list order.
std::span<const PagePlan> PreferencePages();
inline constexpr int kPreferencePageCount = 9;

// A built row and its widgets; the ones its kind lacks are null.
struct BoundRow {
    const RowPlan* plan = nullptr;
    QLabel* label = nullptr;
    QWidget* control = nullptr;
    QWidget* second = nullptr;  // number box, hex field or unit list
    QWidget* button = nullptr;  // "..."
};

struct BoundArea {
    const AreaPlan* plan = nullptr;
    QWidget* widget = nullptr;  // the area, or its scroll area when it scrolls
};

struct BoundPages {
    QWidget* pages[kPreferencePageCount] = {};
    std::vector<BoundArea> areas;
    std::vector<BoundRow> rows;
};

// Makes every page inside the window at (140, 50, 450, 255), hidden, with
// its controls empty, and connects the controls to the rules and pickers.
void BuildPreferencePages(QWidget* window, BoundPages* bound);
// Reads every row's setting into its controls, with the controls' signals
// blocked, then runs the enabling and visibility rules.
void FillPreferencePages(BoundPages* bound);
// Stores every row's controls into its setting, page by page in list order.
// A list showing no entry leaves its setting as it was.
void WritePreferencePages(const BoundPages& bound);
// The enabling and visibility rules of every page.
void RunPageRules(const BoundPages& bound);

// The row with a control name, or null.
const BoundRow* FindRow(const BoundPages& bound, const QString& name);
// The page or area with an object name, or null.
QWidget* FindArea(const BoundPages& bound, const QString& name);

// The selected code of a list row (-1 when it shows no entry).
int32_t SelectedCode(const BoundRow& row);
// The selected entry's stored text of a list row (empty when none).
QString SelectedText(const BoundRow& row);
