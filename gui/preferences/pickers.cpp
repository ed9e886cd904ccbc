/*
 * Opens Qt's own colour, font and file dialogs for the preference rows and writes the choice back
 * into the row's controls. Each dialog is made on DialogOwner(), run modally, then deleted,
 * through a QPointer that turns null if the dialog is destroyed while it runs. Colour rows keep
 * their hex in a read-only field and show a swatch on the button, while colour lists store hex as
 * item data and add new colours to their setting at once. The font picker also fills the font size
 * and style rows of the same pages.
 */
#include "gui/preferences/pickers.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include "engine/colour.h"
#include "gui/dialogs.h"
#include "gui/preferences/preference_rules.h"
#include "gui/window_texts.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Swatch size on a colour row's button.
constexpr QSize kButtonSwatch(34, 12);
// Swatch size beside each entry of a colour list.
constexpr QSize kListSwatch(16, 16);

QColor ToQColor(const QString& hex) {
    const RgbColour colour = ParseColour(hex);
    return QColor(colour.red, colour.green, colour.blue);
}

QString HexOf(const QColor& colour) {
    return ColorToHex({uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())});
}

// Qt's own colour dialog, on the window that is active; false when cancelled.
bool AskColour(const QColor& start, QColor* chosen) {
    QPointer<QColorDialog> dialog = new QColorDialog(start, DialogOwner());
    dialog->setObjectName(QStringLiteral("ColorDialog"));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    // The "&& dialog" test treats a dialog destroyed during exec as cancelled; deleting a null
    // QPointer's data then does nothing.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    if (accepted) *chosen = dialog->selectedColor();
    delete dialog.data();
    return accepted && chosen->isValid();
}

}  // namespace

QIcon ColourSwatch(const QString& hex, QSize size) {
    QPixmap swatch(size);
    swatch.fill(ToQColor(hex));
    return QIcon(swatch);
}

void PickRowColour(const BoundRow& row) {
    auto* field = static_cast<QLineEdit*>(row.second);
    const QColor old = ToQColor(field->text());
    QColor chosen;
    // Choosing the colour already shown changes nothing, so the field keeps its exact text.
    if (!AskColour(old, &chosen) || chosen.rgb() == old.rgb()) return;
    const QString hex = HexOf(chosen);
    static_cast<QToolButton*>(row.control)->setIcon(ColourSwatch(hex, kButtonSwatch));
    field->setText(hex);
}

void PickListColour(const BoundRow& row) {
    auto* list = static_cast<QComboBox*>(row.control);
    QColor chosen;
    // The list's item data is each colour's hex, which seeds the dialog and is matched below.
    if (!AskColour(ToQColor(list->currentData().toString()), &chosen)) return;
    const QString hex = HexOf(chosen);
    int entry = list->findData(hex);
    if (entry < 0) {
        list->addItem(ColourSwatch(hex, kListSwatch), ColorName(hex), hex);
        entry = list->count() - 1;
        // The offered colours grow at once, whether or not OK follows.
        const SettingId colours =
            row.plan->choices == Choices::BackColours ? SettingId::BackColors : SettingId::FontColors;
        // The colour is appended to BackColors or FontColors, chosen by the row's Choices, even
        // when the preferences are later cancelled.
        SettingValue value;
        value.text = AppendListEntry(ReadSetting(colours).text, hex);
        WriteSetting(colours, value);
    }
    list->setCurrentIndex(entry);
}

void PickFont(const BoundPages& pages, const BoundRow& fontRow) {
    auto* fonts = static_cast<QComboBox*>(fontRow.control);
    // Both rows are taken as present, as the text watermark table defines them alongside the font
    // row.
    const BoundRow* sizeRow = FindRow(pages, QStringLiteral("FontSize"));
    const BoundRow* styleRow = FindRow(pages, QStringLiteral("FontStyleList"));
    auto* sizeField = static_cast<QLineEdit*>(sizeRow->control);
    QFont start(fonts->currentText());
    // A size that is not positive leaves the font's default point size.
    const int32_t size = WholeNumber(sizeField->text());
    if (size > 0) start.setPointSize(size);

    QPointer<QFontDialog> dialog = new QFontDialog(start, DialogOwner());
    dialog->setObjectName(QStringLiteral("FontDialog"));
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const QFont chosen = accepted ? dialog->selectedFont() : QFont();
    delete dialog.data();
    if (!accepted) return;

    const QString name = QString(chosen.family()).remove(u',');
    if (name.isEmpty()) return;
    // New fonts go straight into the conversion settings and the list, each added only once.
    if (!ListEntries(ConversionSettings.watermark.fonts).contains(name)) {
        ConversionSettings.watermark.fonts = AppendListEntry(ConversionSettings.watermark.fonts, name);
        if (fonts->findData(name) < 0) fonts->addItem(name, name);
    }
    fonts->setCurrentIndex(fonts->findData(name));
    if (chosen.pointSize() > 0) sizeField->setText(QString::number(chosen.pointSize()));
    // The flags follow the font-style codes, so bold and italic give 3, "Bold Italic".
    const int flags = (chosen.bold() ? 1 : 0) + (chosen.italic() ? 2 : 0);
    auto* styles = static_cast<QComboBox*>(styleRow->control);
    styles->setCurrentIndex(styles->findData(flags));
}

void PickWatermarkImage(const BoundRow& row) {
    auto* field = static_cast<QLineEdit*>(row.control);
    const QString start = field->text().trimmed();
    QPointer<QFileDialog> dialog = new QFileDialog(DialogOwner(), DialogString("Select Watermark Image"));
    dialog->setObjectName(QStringLiteral("WatermarkImageDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(QtNameFilters(WatermarkImageFilter()));
    if (!start.isEmpty()) dialog->selectFile(start);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    // Only the first selected file is used; an empty choice leaves the field as it was.
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    if (!chosen.isEmpty()) field->setText(chosen);
}
