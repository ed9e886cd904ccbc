#pragma once
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
#include <functional>

// Reading theme archives, which are untrusted: every size is bounded, and
// whatever breaks a bound or is damaged is refused, never half-used.
struct ThemeArchiveLimits {
    qint64 archiveBytes = 64 * 1024 * 1024;  // the archive file as read from disk
    qint64 entryBytes = 4 * 1024 * 1024;     // one entry, uncompressed
    int entries = 4096;                      // entries listed in one archive
    int imageSide = 1024;                    // width and height a PNG may claim
};
extern const ThemeArchiveLimits ThemeLimits;

// Entry name, as stored (case-sensitive bytes), to its uncompressed size.
using ThemeEntryTable = QHash<QByteArray, qint64>;

// Lists the regular entries of a ZIP archive held in memory, those of size 0
// left out. False when the bytes are not a readable ZIP archive or hold more
// entries than the limit.
bool ListThemeArchive(const QByteArray& archive, ThemeEntryTable* table);
// Hands each named entry that comes out whole to visit, one at a time, in
// archive order, each at most once; an entry longer than maxBytes or
// damaged is left out.
void VisitThemeEntries(const QByteArray& archive, const QSet<QByteArray>& names, qint64 maxBytes,
                       const std::function<void(const QByteArray& name, const QByteArray& data)>& visit);
// Extracts the named entries, each whole; an entry longer than maxBytes or
// damaged is left out. With prefixOnly, an entry longer than maxBytes gives
// its first maxBytes instead.
QHash<QByteArray, QByteArray> ExtractThemeEntries(const QByteArray& archive, const QSet<QByteArray>& names,
                                                  qint64 maxBytes, bool prefixOnly = false);
// A PNG from an archive as a 32-bit image with alpha; null when it is not a
// readable PNG or claims a side above the limit.
QImage DecodeThemeImage(const QByteArray& png);
