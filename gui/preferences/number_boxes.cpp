/*
 * Spin boxes that accept typed text by pattern, then clamp it through the shared rules; GammaBox
 * turns a gamma into a position in hundredths and back, so box, slider and stored value share one
 * rounding.
 */
#include "gui/preferences/number_boxes.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "gui/preferences/preference_rules.h"

namespace {
// Empty text or a lone sign is not yet a number, so it is left alone and counts as Intermediate.
bool IsSignOnly(const QString& text) {
    return text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+");
}
}  // namespace

RangeBox::RangeBox(QWidget* parent) : QSpinBox(parent) {
    // textEdited fires only on typing, not on setValue; ClampWhileTyping decides whether the typed
    // number is clamped at once.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (IsSignOnly(text.trimmed())) return;
        const int32_t typed = WholeNumber(text);
        if (ClampWhileTyping(typed, minimum(), maximum(), false)) setValue(ClampToRange(typed, minimum(), maximum()));
    });
}

QValidator::State RangeBox::validate(QString& text, int& /*pos*/) const {
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]*\\s*$"));
    if (!wholeNumber.match(text).hasMatch()) return QValidator::Invalid;
    return IsSignOnly(text.trimmed()) ? QValidator::Intermediate : QValidator::Acceptable;
}

int RangeBox::valueFromText(const QString& text) const {
    return ClampToRange(WholeNumber(text), minimum(), maximum());
}

GammaBox::GammaBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // The C locale makes the dot the decimal separator, as the validation pattern expects.
    setLocale(QLocale::c());
    setDecimals(2);
    setRange(kGammaLowest / 100.0, kGammaHighest / 100.0);
    setSingleStep(0.01);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double typed = text.trimmed().toDouble(&ok);
        if (ok && ClampWhileTyping(typed, minimum(), maximum(), true)) setValue(GammaPositionFromText(text) / 100.0);
    });
}

QValidator::State GammaBox::validate(QString& text, int& /*pos*/) const {
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?[0-9]*\\.?[0-9]*\\s*$"));
    if (!decimal.match(text).hasMatch()) return QValidator::Invalid;
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

double GammaBox::valueFromText(const QString& text) const {
    return GammaPositionFromText(text) / 100.0;
}

QString GammaBox::textFromValue(double value) const {
    return GammaText(GammaPositionOf(value));
}
