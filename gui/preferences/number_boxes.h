#pragma once
#include <QDoubleSpinBox>
#include <QSpinBox>

// The number boxes beside the sliders. Any whole number may be typed; one
// that has left the box's range is clamped at once, so typing 150 into a
// box of 1 to 100 shows 100.
class RangeBox : public QSpinBox {
public:
    explicit RangeBox(QWidget* parent);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
};

// The gamma box: the gamma with two decimals, its arrows step by 0.01. A
// typed decimal is rounded to two decimals and clamped to 0.01 .. 9.99.
class GammaBox : public QDoubleSpinBox {
public:
    explicit GammaBox(QWidget* parent);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
};
