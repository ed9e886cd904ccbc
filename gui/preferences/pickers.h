#pragma once
#include <QIcon>
#include <QSize>
#include <QString>

#include "gui/preferences/page_rows.h"

// The pickers of the preferences pages. Their dialogs are Qt's own, modal,
// named "ColorDialog", "FontDialog" and "WatermarkImageDialog".

// A swatch of a colour text (black when it is not six characters).
QIcon ColourSwatch(const QString& hex, QSize size);

// A colour row's button: a colour chosen that differs from the field's
// changes the swatch and the hex field.
void PickRowColour(const BoundRow& row);
// A colour list's "..." button: a new colour is added to the list and to
// its setting at once; the chosen colour's entry is selected.
void PickListColour(const BoundRow& row);
// The font list's "..." button: the chosen font's name is added to the list
// and to "Fonts" at once when new, and selected; its size and style go to
// the size field and the style list.
void PickFont(const BoundPages& pages, const BoundRow& fontRow);
// The watermark image's "..." button: a chosen file's path goes to the field.
void PickWatermarkImage(const BoundRow& row);
