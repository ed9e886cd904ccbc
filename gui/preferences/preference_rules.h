#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "engine/colour.h"

// The value rules of the preferences pages. They take values and return
// values; no widget is involved.

// A colour as six upper-case hexadecimal digits, two each for red, green and blue.
QString ColorToHex(const RgbColour& colour);
// The label of a colour text: the name of one of the nineteen named colours
// ("Black", "Orange", ...), else "Color #" and the text in upper case.
QString ColorName(const QString& hex);

// A field's text read as a whole number: optional blanks, an optional sign
// and digits. Empty or anything else reads as 0; a number beyond the 32-bit
// range reads as the nearest end.
int32_t WholeNumber(const QString& text);
int32_t ClampToRange(int64_t value, int32_t low, int32_t high);

// The gamma pair: the slider and the box hold a position of 1 to 999, the
// gamma times 100; the box shows the gamma with two decimals.
inline constexpr int32_t kGammaLowest = 1;
inline constexpr int32_t kGammaHighest = 999;
int32_t GammaPositionOf(double gamma);
QString GammaText(int32_t position);
// A typed text read as a decimal gamma: times 100, rounded, clamped. Text
// that is not a number gives the lowest position.
int32_t GammaPositionFromText(const QString& text);
// Whether a typed number has left its range far enough to be clamped while
// typing: above the top at once; below the bottom only when no longer digit
// could bring it back into range (so "0" may still become "0.5").
bool ClampWhileTyping(double typed, double low, double high, bool decimals);

// A text field's value as stored: trimmed, with every tab, CR and LF removed.
QString CleanFieldText(const QString& text);
// The entries of a comma-separated list, each trimmed, empty ones left out.
QStringList ListEntries(const QString& list);
// A list with one more entry at its end.
QString AppendListEntry(const QString& list, const QString& entry);
// The delimiter words "tab", "space" and "crlf" (any case) as the characters they stand for.
QString NormalisedDelimiter(const QString& delimiter);

// "Do Image Color Correction": on when any of the four values changes the image.
bool NeedsColourCorrection(int32_t brightness, int32_t contrast, double gamma, bool invert);

// The interface-refresh request after the preferences: 1 when the theme
// changes (everything reloads), else 2 when only the icon size does, else
// the request as it was.
int32_t InterfaceRefreshAfter(int32_t request, bool sizeChanged, bool themeChanged);

// Date values count seconds from 1970 on the local wall clock, with no time
// zone involved: the field shows them as UTC clock readings, which no
// daylight-saving gap or shift can alter. The field spans the 32-bit range,
// which ends on 2038-01-19.
QDateTime WallClockOf(int32_t dateValue);
int32_t DateValueOf(const QDateTime& wallClock);
QDateTime EarliestWallClock();
QDateTime LatestWallClock();
// The field shows minutes only: a value whose minute was not changed keeps
// the seconds it was stored with.
int32_t EditedDateValue(int32_t stored, int32_t shown);

// The filter of the watermark image picker, description and pattern pairs
// joined by "|", and the same as Qt's name filters.
QString WatermarkImageFilter();
QStringList QtNameFilters(const QString& filter);
