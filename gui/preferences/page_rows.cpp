/*
 * Builds the preferences pages from the static page plans and moves values between their controls
 * and the settings. Each page gets one holder per area, a plain widget or a vertical scroll area,
 * with rows stacked 30 pixels apart; each BoundRow keeps its plan and up to four widgets: label,
 * control, second and button. The expected order is BuildPreferencePages, then
 * FillPreferencePages, which loads the settings with signals blocked and runs RunPageRules once,
 * then WritePreferencePages on OK. RunPageRules reruns on list and check changes to show areas and
 * enable rows.
 */
#include "gui/preferences/page_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVariant>
#include <cmath>

#include "engine/colour.h"
#include "gui/image_sets.h"
#include "gui/preferences/number_boxes.h"
#include "gui/preferences/pickers.h"
#include "gui/preferences/preference_rules.h"
#include "gui/themes.h"
#include "gui/window_texts.h"
#include "settings/formats.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Rows start 10 pixels down each area and step 30; controls start at x 170, right of the 160-wide
// labels.
constexpr int kFirstRowY = 10;
constexpr int kRowStep = 30;
constexpr int kControlX = 170;
// Icon sizes of the colour button swatch and of the colour list entries.
constexpr QSize kColourSwatch(34, 12);
constexpr QSize kListSwatch(16, 16);

// Object names are the plan name plus a suffix such as "Label" or "Box"; FindRow matches the bare
// plan name.
QString Name(const RowPlan& plan, const char* suffix = "") {
    return QLatin1String(plan.name) + QLatin1String(suffix);
}

// An entry of a list as the filler adds it.
struct ChoiceItem {
    // data is what FillListRow compares with the stored setting and WriteChoice writes back; text
    // is only shown.
    QString text;
    QVariant data;
    QIcon icon;
};

// Empty entries are skipped; "png" becomes text "PNG" with data "png", and all entries share the
// "New" menu image as icon.
QList<ChoiceItem> FormatChoices(const QStringList& formats) {
    QList<ChoiceItem> items;
    const QIcon icon(QPixmap::fromImage(MenuImages.value(QStringLiteral("New"))));
    for (const QString& format : formats)
        if (!format.isEmpty()) items.append({format.toUpper(), format, icon});
    return items;
}

// The hex is upper-cased for both data and swatch, matching the upper-cased stored value
// StoredChoice returns.
QList<ChoiceItem> ColourChoices(SettingId list) {
    QList<ChoiceItem> items;
    for (const QString& colour : ListEntries(ReadSetting(list).text)) {
        const QString hex = colour.toUpper();
        items.append({ColorName(hex), hex, ColourSwatch(hex, kListSwatch)});
    }
    return items;
}

// Builds a row's entries from its choice source; Language always offers only English, and bit
// depths start with "Auto" as 0.
QList<ChoiceItem> ChoicesOf(const RowPlan& plan) {
    QList<ChoiceItem> items;
    switch (plan.choices) {
        case Choices::Fixed:
            for (const Entry& entry : plan.entries) items.append({PreferencesString(entry.key), entry.value, {}});
            break;
        case Choices::Language:
            items.append({QStringLiteral("English"), QStringLiteral("en"), {}});
            break;
        case Choices::Themes:
            for (const QString& key : ThemeChoices()) {
                // An archive without a display name is listed under its key.
                const QString name = ThemeList.value(key);
                items.append({name.isEmpty() ? key : name, key, {}});
            }
            // With no theme the list still gets one entry, "None" with empty data.
            if (items.isEmpty()) items.append({PreferencesString("None"), QString(), {}});
            break;
        case Choices::InputFormats:
            items = FormatChoices(InputFormatList());
            break;
        case Choices::OutputFormats:
            items = FormatChoices(OutputFormatList());
            break;
        case Choices::BitDepths:
            items.append({PreferencesString("Auto"), 0, {}});
            for (const QString& depth : ListEntries(OutputBitDepths(QLatin1String(plan.format))))
                items.append({depth, WholeNumber(depth), {}});
            break;
        case Choices::Fonts:
            for (const QString& font : ListEntries(ConversionSettings.watermark.fonts)) items.append({font, font, {}});
            break;
        case Choices::FontColours:
            items = ColourChoices(SettingId::FontColors);
            break;
        case Choices::BackColours:
            items = ColourChoices(SettingId::BackColors);
            break;
    }
    return items;
}

// Lists whose setting names no entry show the first one instead; the others
// show none and keep the setting.
bool FallsBackToFirst(Choices choices) {
    return choices != Choices::Fixed && choices != Choices::Fonts;
}

// Non-text settings compare by number; colour texts are upper-cased to match ColourChoices data,
// so "ff0000" selects "FF0000".
QVariant StoredChoice(const RowPlan& plan) {
    const SettingValue value = ReadSetting(plan.setting);
    if (ValueKindOf(SettingRowOf(plan.setting).type) != SettingValueKind::Text) return value.number;
    if (plan.choices == Choices::FontColours || plan.choices == Choices::BackColours) return value.text.toUpper();
    return value.text;
}

// An index of -1 leaves the list showing no entry.
void FillList(QComboBox* list, const QList<ChoiceItem>& items, int selected) {
    list->clear();
    for (const ChoiceItem& item : items) list->addItem(item.icon, item.text, item.data);
    list->setCurrentIndex(selected);
}

void FillListRow(const BoundRow& row) {
    const RowPlan& plan = *row.plan;
    auto* list = static_cast<QComboBox*>(row.control);
    const QList<ChoiceItem> items = ChoicesOf(plan);
    // Rows that edit no setting show their first entry; editing rows start unselected until an
    // entry's data equals the stored value, the first such entry winning.
    int selected = plan.edits ? -1 : 0;
    if (plan.edits) {
        const QVariant stored = StoredChoice(plan);
        for (int i = 0; i < items.size() && selected < 0; ++i)
            if (items.at(i).data == stored) selected = i;
        // Fixed and font lists stay at -1 here, and WriteChoice then leaves their setting
        // unchanged.
        if (selected < 0 && FallsBackToFirst(plan.choices) && !items.isEmpty()) selected = 0;
    }
    FillList(list, items, selected);
}

// Without a unit table the unit list holds one fixed label with data 0, and WriteRow writes no
// unit; a stored unit missing from the table leaves no entry selected.
void FillUnitList(const BoundRow& row) {
    const RowPlan& plan = *row.plan;
    auto* units = static_cast<QComboBox*>(row.second);
    if (plan.units.empty()) {
        FillList(units, {{PreferencesString(plan.unitKey), 0, {}}}, 0);
        return;
    }
    QList<ChoiceItem> items;
    int selected = -1;
    const int32_t stored = ReadSetting(plan.unitSetting).number;
    for (const Entry& entry : plan.units) {
        // The index is taken before the append, so it is the new entry's position.
        if (entry.value == stored) selected = int(items.size());
        items.append({PreferencesString(entry.key), entry.value, {}});
    }
    FillList(units, items, selected);
}

// The button shows a swatch and the read-only field the hex text, which WriteRow reads back.
void ShowColour(const BoundRow& row, const QString& hex) {
    static_cast<QToolButton*>(row.control)->setIcon(ColourSwatch(hex, kColourSwatch));
    static_cast<QLineEdit*>(row.second)->setText(hex);
}

void FillRow(const BoundRow& row) {
    const RowPlan& plan = *row.plan;
    // Rows that edit no setting are filled from a default SettingValue.
    const SettingValue value = plan.edits ? ReadSetting(plan.setting) : SettingValue();
    switch (plan.kind) {
        case RowKind::List:
        case RowKind::ColourList:
        case RowKind::FontList:
            FillListRow(row);
            break;
        case RowKind::Check:
            static_cast<QCheckBox*>(row.control)->setChecked(value.number != 0);
            break;
        case RowKind::Text:
        case RowKind::ImagePath:
            static_cast<QLineEdit*>(row.control)->setText(value.text);
            break;
        case RowKind::Number:
            static_cast<QLineEdit*>(row.control)->setText(QString::number(value.number));
            FillUnitList(row);
            break;
        case RowKind::Slider: {
            // The box shows the clamped value and the slider that value plus the offset; with low
            // -100, high 100 and offset 100, a stored 250 shows 100 in the box and 200 on the
            // slider.
            const int32_t shown = ClampToRange(value.number, plan.low, plan.high);
            static_cast<QSpinBox*>(row.second)->setValue(shown);
            static_cast<QSlider*>(row.control)->setValue(shown + plan.offset);
            break;
        }
        case RowKind::Gamma: {
            // Both controls take the same rounded position, so the box shows exactly the slider's
            // value.
            const int32_t position = GammaPositionOf(value.decimal);
            static_cast<QSlider*>(row.control)->setValue(position);
            static_cast<QDoubleSpinBox*>(row.second)->setValue(position / 100.0);
            break;
        }
        case RowKind::Colour:
            // Parsing and re-formatting shows the stored colour in the form ColorToHex gives.
            ShowColour(row, ColorToHex(ParseColour(value.text)));
            break;
        case RowKind::Date:
            static_cast<QDateTimeEdit*>(row.control)->setDateTime(WallClockOf(value.number));
            break;
    }
}

void WriteNumber(SettingId id, int32_t number) {
    SettingValue value;
    value.number = number;
    WriteSetting(id, value);
}

void WriteText(SettingId id, const QString& text) {
    SettingValue value;
    value.text = text;
    WriteSetting(id, value);
}

void WriteChoice(SettingId id, const QComboBox* list) {
    if (list->currentIndex() < 0) return;  // a stored value the list does not offer stays
    const QVariant data = list->currentData();
    if (ValueKindOf(SettingRowOf(id).type) == SettingValueKind::Text)
        WriteText(id, data.toString());
    else
        WriteNumber(id, data.toInt());
}

// Rows that edit no setting write nothing.
void WriteRow(const BoundRow& row) {
    const RowPlan& plan = *row.plan;
    if (!plan.edits) return;
    switch (plan.kind) {
        case RowKind::List:
        case RowKind::ColourList:
        case RowKind::FontList:
            WriteChoice(plan.setting, static_cast<QComboBox*>(row.control));
            break;
        case RowKind::Check:
            WriteNumber(plan.setting, static_cast<QCheckBox*>(row.control)->isChecked() ? 1 : 0);
            break;
        case RowKind::Text:
        case RowKind::ImagePath:
            // Text fields pass through CleanFieldText before they are stored.
            WriteText(plan.setting, CleanFieldText(static_cast<QLineEdit*>(row.control)->text()));
            break;
        case RowKind::Number:
            // The field's validator admits only digits, up to 10 of them, and WholeNumber turns
            // the text into the stored number.
            WriteNumber(plan.setting, WholeNumber(static_cast<QLineEdit*>(row.control)->text()));
            if (!plan.units.empty()) WriteChoice(plan.unitSetting, static_cast<QComboBox*>(row.second));
            break;
        case RowKind::Slider: {
            auto* box = static_cast<QSpinBox*>(row.second);
            // interpretText commits text typed but not yet taken as the value, so the stored
            // number is the one shown, clamped by the box.
            box->interpretText();
            WriteNumber(plan.setting, box->value());
            break;
        }
        case RowKind::Gamma: {
            auto* box = static_cast<QDoubleSpinBox*>(row.second);
            box->interpretText();
            SettingValue value;
            // Going through the position in hundredths gives the stored gamma the same two-decimal
            // rounding as the box and slider.
            value.decimal = float(GammaPositionOf(box->value())) / 100.0f;
            WriteSetting(plan.setting, value);
            break;
        }
        case RowKind::Colour:
            // Read back from the hex field and normalised the same way FillRow shows it.
            WriteText(plan.setting, ColorToHex(ParseColour(static_cast<QLineEdit*>(row.second)->text())));
            break;
        case RowKind::Date: {
            const int32_t shown = DateValueOf(static_cast<QDateTimeEdit*>(row.control)->dateTime());
            // EditedDateValue gets both the stored value and the one shown and returns what is
            // written.
            WriteNumber(plan.setting, EditedDateValue(ReadSetting(plan.setting).number, shown));
            break;
        }
    }
}

// The "..." button sits right of the 214-wide control that ends at x 384.
QToolButton* MakeDotsButton(QWidget* parent, const RowPlan& plan, int y) {
    auto* button = new QToolButton(parent);
    button->setObjectName(Name(plan, "Button"));
    button->setText(QStringLiteral("..."));
    button->setAccessibleName(PreferencesString(plan.labelKey) + QStringLiteral(" ..."));
    button->setGeometry(389, y, 22, 22);
    return button;
}

QComboBox* MakeList(QWidget* parent, const QString& name, const QRect& place) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setGeometry(place);
    return list;
}

QLineEdit* MakeField(QWidget* parent, const QString& name, const QRect& place) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    return field;
}

// The label sits 3 pixels lower than the control to line up their text; each kind fills control
// and, as needed, second and button.
BoundRow BuildRow(QWidget* parent, const RowPlan& plan, int y) {
    BoundRow row;
    row.plan = &plan;
    row.label = new QLabel(PreferencesString(plan.labelKey), parent);
    row.label->setObjectName(Name(plan, "Label"));
    row.label->setGeometry(10, y + 3, 160, 20);
    switch (plan.kind) {
        case RowKind::List:
            row.control = MakeList(parent, Name(plan), {kControlX, y, 240, 21});
            break;
        case RowKind::Check: {
            auto* check = new QCheckBox(parent);
            check->setObjectName(Name(plan));
            check->setGeometry(kControlX, y, 240, 20);
            row.control = check;
            break;
        }
        case RowKind::Text:
            row.control = MakeField(parent, Name(plan), {kControlX, y, 240, 20});
            break;
        case RowKind::Number: {
            QLineEdit* field = MakeField(parent, Name(plan), {kControlX, y, 160, 20});
            // No sign can be typed, so the field only holds non-negative whole numbers.
            field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
            field->setMaxLength(10);
            row.control = field;
            row.second = MakeList(parent, Name(plan, "Unit"), {340, y, 70, 21});
            break;
        }
        case RowKind::Slider:
        case RowKind::Gamma: {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            slider->setObjectName(Name(plan));
            slider->setGeometry(kControlX, y, 170, 20);
            QAbstractSpinBox* box = nullptr;
            if (plan.kind == RowKind::Slider) {
                // The slider runs over the plan range shifted by the offset while the box keeps
                // the unshifted range; PairSliderAndBox converts between them.
                slider->setRange(plan.low + plan.offset, plan.high + plan.offset);
                auto* range = new RangeBox(parent);
                range->setRange(plan.low, plan.high);
                box = range;
            } else {
                // The gamma slider runs in hundredths of the gamma.
                slider->setRange(kGammaLowest, kGammaHighest);
                box = new GammaBox(parent);
            }
            box->setObjectName(Name(plan, "Box"));
            box->setGeometry(340, y, 70, 20);
            box->setAccessibleName(PreferencesString(plan.labelKey));
            row.control = slider;
            row.second = box;
            break;
        }
        case RowKind::Colour: {
            auto* button = new QToolButton(parent);
            button->setObjectName(Name(plan));
            button->setGeometry(kControlX, y, 44, 22);
            button->setIconSize(kColourSwatch);
            button->setAccessibleName(PreferencesString(plan.labelKey));
            row.control = button;
            // Read-only: the colour changes only through the swatch button.
            QLineEdit* hex = MakeField(parent, Name(plan, "Hex"), {220, y, 190, 20});
            hex->setReadOnly(true);
            row.second = hex;
            break;
        }
        case RowKind::ColourList:
        case RowKind::FontList:
            row.control = MakeList(parent, Name(plan), {kControlX, y, 214, 21});
            static_cast<QComboBox*>(row.control)->setIconSize(kListSwatch);
            row.button = MakeDotsButton(parent, plan, y);
            break;
        case RowKind::ImagePath:
            row.control = MakeField(parent, Name(plan), {kControlX, y, 214, 20});
            row.button = MakeDotsButton(parent, plan, y);
            break;
        case RowKind::Date: {
            auto* date = new QDateTimeEdit(parent);
            date->setObjectName(Name(plan));
            // Shown in UTC between EarliestWallClock and LatestWallClock.
            date->setTimeSpec(Qt::UTC);
            date->setDateTimeRange(EarliestWallClock(), LatestWallClock());
            date->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm"));
            date->setGeometry(kControlX, y, 240, 20);
            row.control = date;
            break;
        }
    }
    // The buddy makes the label's mnemonic move the focus to the control.
    row.label->setBuddy(row.control);
    return row;
}

// The slider and its box follow each other.
void PairSliderAndBox(const BoundRow& row) {
    auto* slider = static_cast<QSlider*>(row.control);
    if (row.plan->kind == RowKind::Gamma) {
        auto* box = static_cast<QDoubleSpinBox*>(row.second);
        // A box that already shows the position keeps its text, so typing is not rewritten under the cursor.
        QObject::connect(slider, &QSlider::valueChanged, box, [box](int position) {
            if (GammaPositionOf(box->value()) != position) box->setValue(position / 100.0);
        });
        // The exchange ends after one round because setValue emits valueChanged only when the
        // value changes.
        QObject::connect(box, &QDoubleSpinBox::valueChanged, slider,
                         [slider](double gamma) { slider->setValue(GammaPositionOf(gamma)); });
        return;
    }
    auto* box = static_cast<QSpinBox*>(row.second);
    const int32_t offset = row.plan->offset;
    // Box value is slider position minus the captured offset, and slider position is box value
    // plus it, so the two signals agree and stop once both match.
    QObject::connect(slider, &QSlider::valueChanged, box,
                     [box, offset](int position) { box->setValue(position - offset); });
    QObject::connect(box, &QSpinBox::valueChanged, slider,
                     [slider, offset](int value) { slider->setValue(value + offset); });
}

// List and check rows rerun the page rules on every change; picker buttons open their picker for
// the row; text, number and date rows get no handler.
void ConnectRow(const BoundPages* pages, const BoundRow& row) {
    // The lambda keeps a pointer, so the BoundPages must stay at its address while the controls
    // live; rows themselves are captured by value.
    const auto rules = [pages] { RunPageRules(*pages); };
    switch (row.plan->kind) {
        case RowKind::List:
            QObject::connect(static_cast<QComboBox*>(row.control), &QComboBox::currentIndexChanged, row.control, rules);
            break;
        case RowKind::Check:
            QObject::connect(static_cast<QCheckBox*>(row.control), &QCheckBox::toggled, row.control, rules);
            break;
        case RowKind::Slider:
        case RowKind::Gamma:
            PairSliderAndBox(row);
            break;
        case RowKind::Colour:
            QObject::connect(static_cast<QToolButton*>(row.control), &QToolButton::clicked, row.control,
                             [row] { PickRowColour(row); });
            break;
        case RowKind::ColourList:
            QObject::connect(static_cast<QToolButton*>(row.button), &QToolButton::clicked, row.button,
                             [row] { PickListColour(row); });
            break;
        case RowKind::FontList:
            QObject::connect(static_cast<QToolButton*>(row.button), &QToolButton::clicked, row.button,
                             [pages, row] { PickFont(*pages, row); });
            break;
        case RowKind::ImagePath:
            QObject::connect(static_cast<QToolButton*>(row.button), &QToolButton::clicked, row.button,
                             [row] { PickWatermarkImage(row); });
            break;
        case RowKind::Text:
        case RowKind::Number:
        case RowKind::Date:
            break;
    }
}

// Null parts, such as a missing second or button, are left out.
QList<QWidget*> RowWidgets(const BoundRow& row) {
    QList<QWidget*> widgets;
    for (QWidget* w : {static_cast<QWidget*>(row.label), row.control, row.second, row.button})
        if (w) widgets << w;
    return widgets;
}

// Names with no row are skipped.
void EnableRows(const BoundPages& pages, std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names)
        if (const BoundRow* row = FindRow(pages, QLatin1String(name)))
            for (QWidget* w : RowWidgets(*row)) w->setEnabled(enabled);
}

void ShowRow(const BoundPages& pages, const char* name, bool shown) {
    if (const BoundRow* row = FindRow(pages, QLatin1String(name)))
        for (QWidget* w : RowWidgets(*row)) w->setVisible(shown);
}

// -1 when the row is missing or its list shows no entry.
int32_t CodeOfRow(const BoundPages& pages, const char* name) {
    const BoundRow* row = FindRow(pages, QLatin1String(name));
    return row ? SelectedCode(*row) : -1;
}

bool Ticked(const BoundPages& pages, const char* name) {
    const BoundRow* row = FindRow(pages, QLatin1String(name));
    return row && static_cast<QCheckBox*>(row->control)->isChecked();
}

// Format areas compare a list's selected data with the area's format; the frame and watermark
// areas compare list codes, such as watermark type 1 for text and 2 for image.
bool AreaShown(const BoundPages& pages, const AreaPlan& area) {
    const auto textOf = [&pages](const char* name) {
        const BoundRow* row = FindRow(pages, QLatin1String(name));
        return row ? SelectedText(*row) : QString();
    };
    switch (area.shown) {
        case ShownWhen::Always:
            return true;
        case ShownWhen::InputFormat:
            return textOf("InputFormatList") == QLatin1String(area.format);
        case ShownWhen::OutputFormat:
            return textOf("OutputFormatList") == QLatin1String(area.format);
        case ShownWhen::SolidFrame:
            return CodeOfRow(pages, "FrameTypeList") == 1;
        case ShownWhen::TextWatermark:
            return CodeOfRow(pages, "WatermarkTypeList") == 1;
        case ShownWhen::ImageWatermark:
            return CodeOfRow(pages, "WatermarkTypeList") == 2;
    }
    // Reached only for values outside the enumeration.
    return true;
}

// Blocks the signals of every control of the pages while it lives.
class PageSignalBlocker {
public:
    // One blocker per widget; each restores the signal state when the object is destroyed.
    explicit PageSignalBlocker(const BoundPages& pages) {
        for (const BoundRow& row : pages.rows)
            for (QWidget* w : RowWidgets(row)) blockers_.emplace_back(w);
    }

private:
    std::vector<QSignalBlocker> blockers_;
};

}  // namespace

// Every page is hidden until ShowPreferencesPage picks one, and rows of all pages go into one
// list; handlers are connected only after every row exists, since the page rules and pickers look
// across all rows.
void BuildPreferencePages(QWidget* window, BoundPages* bound) {
    const std::span<const PagePlan> pages = PreferencePages();
    for (int p = 0; p < kPreferencePageCount; ++p) {
        auto* page = new QWidget(window);
        page->setObjectName(QLatin1String(pages[p].key) + QStringLiteral("Page"));
        page->setGeometry(140, 50, 450, 255);
        page->hide();
        bound->pages[p] = page;
        for (const AreaPlan& area : pages[p].areas) {
            QWidget* holder = nullptr;
            QWidget* content = nullptr;
            // Areas without an inner size hold rows directly; others scroll vertically over
            // content of the inner size.
            if (area.inner.isEmpty()) {
                content = holder = new QWidget(page);
                content->setGeometry(area.place);
            } else {
                auto* scroll = new QScrollArea(page);
                scroll->setGeometry(area.place);
                scroll->setFrameShape(QFrame::NoFrame);
                scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                scroll->verticalScrollBar()->setSingleStep(10);
                // The content has no parent here; setWidget makes the scroll area own it.
                content = new QWidget;
                content->resize(area.inner);
                scroll->setWidget(content);
                holder = scroll;
            }
            holder->setObjectName(QLatin1String(area.name));
            bound->areas.push_back({&area, holder});
            // Row placement restarts at the top of each area.
            int y = kFirstRowY;
            for (const RowPlan& plan : area.rows) {
                bound->rows.push_back(BuildRow(content, plan, y));
                y += kRowStep;
            }
        }
    }
    for (const BoundRow& row : bound->rows) ConnectRow(bound, row);
}

void FillPreferencePages(BoundPages* bound) {
    auto& watermark = ConversionSettings.watermark;
    // An empty font list is seeded with the current font before ChoicesOf reads it, so the current
    // font is offered.
    if (watermark.fonts.isEmpty()) watermark.fonts = watermark.font;
    ConversionSettings.file.csvDelimiter = NormalisedDelimiter(ConversionSettings.file.csvDelimiter);
    {
        // Blocked so filling fires no rule runs and no slider-box exchanges, which is why FillRow
        // sets slider and box itself; the block ends before RunPageRules.
        const PageSignalBlocker blocker(*bound);
        for (const BoundRow& row : bound->rows) FillRow(row);
    }
    RunPageRules(*bound);
}

void WritePreferencePages(const BoundPages& bound) {
    for (const BoundRow& row : bound.rows) WriteRow(row);
    auto& adjustment = ConversionSettings.adjustment;
    // Derived after the rows are written, from the brightness, contrast, gamma and invert values
    // just stored.
    adjustment.doImageColorCorrection = NeedsColourCorrection(adjustment.imageBrightness, adjustment.imageContrast,
                                                              adjustment.imageGamma, adjustment.imageInvert != 0)
                                            ? 1
                                            : 0;
}

void RunPageRules(const BoundPages& pages) {
    // Areas first; then rows are enabled or shown from the current list codes and ticks, so raw
    // mode 1 or 2 enables the header size, width and height.
    for (const BoundArea& area : pages.areas) area.widget->setVisible(AreaShown(pages, *area.plan));
    const int32_t raw = CodeOfRow(pages, "RawLoadAsList");
    EnableRows(pages, {"RawHeaderSize", "RawImageWidth", "RawImageHeight"}, raw == 1 || raw == 2);
    EnableRows(pages, {"RawToneMappingList"}, raw == 4 || raw == 5);
    EnableRows(pages, {"RotationTypeList", "RotationAngle", "RotationBackColor"},
               Ticked(pages, "DoImageRotationCheck"));
    EnableRows(pages, {"ImageWidth", "ImageHeight", "KeepAspectRatioCheck", "ResizeTypeList", "ResizeAlgorithmList"},
               Ticked(pages, "DoImageResizeCheck"));
    EnableRows(pages, {"ThresholdLevel"}, Ticked(pages, "ThresholdCheck"));
    // Scale rows show only while their size list has code 1.
    ShowRow(pages, "TextScale", CodeOfRow(pages, "TextSizeList") == 1);
    ShowRow(pages, "ImageScale", CodeOfRow(pages, "ImageSizeList") == 1);
    EnableRows(pages, {"CustomTimestamp"}, CodeOfRow(pages, "FileTimestampList") == 2);
    // This program puts no file in a subfolder, so the choice is not offered.
    ShowRow(pages, "KeepSubfoldersCheck", false);
}

// Linear search over all rows of all pages; the first row with the plan name wins.
const BoundRow* FindRow(const BoundPages& bound, const QString& name) {
    for (const BoundRow& row : bound.rows)
        if (QLatin1String(row.plan->name) == name) return &row;
    return nullptr;
}

// Matches the holder's object name, which is the area plan's name.
QWidget* FindArea(const BoundPages& bound, const QString& name) {
    for (const BoundArea& area : bound.areas)
        if (area.widget->objectName() == name) return area.widget;
    return nullptr;
}

// qobject_cast gives null for rows whose control is not a list, so those also yield -1.
int32_t SelectedCode(const BoundRow& row) {
    const auto* list = qobject_cast<const QComboBox*>(row.control);
    return list && list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

// The entry's data as text, not its shown text: "png", not "PNG".
QString SelectedText(const BoundRow& row) {
    const auto* list = qobject_cast<const QComboBox*>(row.control);
    return list && list->currentIndex() >= 0 ? list->currentData().toString() : QString();
}
