#pragma once
// Readable failure messages for Qt texts. Every test file of this
// executable includes it, so all of them print texts the same way.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(texts[i], os);
    }
    *os << '}';
}
