#include "gui/theme_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

#include "platform/image_codec.h"

const ThemeArchiveLimits ThemeLimits;

namespace {
// The central directory of a theme needs no more than this per entry.
constexpr qint64 kDirectoryBytesPerEntry = 1024;

quint64 LittleEndian(const QByteArray& bytes, qsizetype at, int count) {
    quint64 value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uchar>(bytes.at(at + i));
    return value;
}

// The ZIP reader takes the entry count and the size of the central directory
// from an end record near the end of the file and reads the whole directory
// before the first entry. So that a crafted archive cannot make it read a
// million entries first, every end record in reach (and the ZIP64 record one
// may point to) must claim no more than the limits allow.
bool DirectoryWithinLimits(const QByteArray& bytes) {
    const qint64 maxEntries = ThemeLimits.entries;
    const qint64 maxDirectory = maxEntries * kDirectoryBytesPerEntry;
    const qsizetype last = bytes.size() - 22;
    const qsizetype first = std::max<qsizetype>(0, last - 65535);
    for (qsizetype at = last; at >= first; --at) {
        if (bytes.at(at) != 'P' || bytes.at(at + 1) != 'K' || bytes.at(at + 2) != 5 || bytes.at(at + 3) != 6) continue;
        if (qint64(LittleEndian(bytes, at + 8, 2)) > maxEntries ||
            qint64(LittleEndian(bytes, at + 10, 2)) > maxEntries ||
            qint64(LittleEndian(bytes, at + 12, 4)) > maxDirectory)
            return false;
        // A ZIP64 locator right before the record names the ZIP64 end record.
        const qsizetype locator = at - 20;
        if (locator < 0 || !bytes.mid(locator, 4).startsWith("PK\x06\x07")) continue;
        const quint64 record = LittleEndian(bytes, locator + 8, 8);
        if (bytes.size() < 56 || record > quint64(bytes.size() - 56) ||
            !bytes.mid(qsizetype(record), 4).startsWith("PK\x06\x06"))
            return false;
        if (LittleEndian(bytes, qsizetype(record) + 24, 8) > quint64(maxEntries) ||
            LittleEndian(bytes, qsizetype(record) + 32, 8) > quint64(maxEntries) ||
            LittleEndian(bytes, qsizetype(record) + 40, 8) > quint64(maxDirectory))
            return false;
    }
    return true;
}

// A ZIP reader over the bytes, seeking through the central directory; null
// when the bytes do not open as one.
archive* OpenZip(const QByteArray& bytes) {
    if (bytes.size() < 22 || bytes.size() > ThemeLimits.archiveBytes || !DirectoryWithinLimits(bytes)) return nullptr;
    archive* reader = archive_read_new();
    if (!reader) return nullptr;
    if (archive_read_support_format_zip_seekable(reader) != ARCHIVE_OK ||
        archive_read_open_memory(reader, bytes.constData(), static_cast<size_t>(bytes.size())) != ARCHIVE_OK) {
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
}

// The next entry, or null at the end of the archive or at damage.
archive_entry* NextEntry(archive* reader) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(reader, &entry);
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return nullptr;
    return entry;
}

bool IsRegularEntry(archive_entry* entry) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_pathname(entry) != nullptr;
}

// Reads the current entry's data, at most maxBytes of it. *whole is false
// when there was more; false when the data is damaged.
bool ReadEntryData(archive* reader, qint64 maxBytes, QByteArray* data, bool* whole) {
    data->clear();
    *whole = true;
    char chunk[16384];
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, chunk, sizeof chunk);
        if (got < 0) return false;
        if (got == 0) return true;
        const qint64 room = maxBytes - data->size();
        if (got > room) {
            data->append(chunk, static_cast<qsizetype>(room));
            *whole = false;
            return true;
        }
        data->append(chunk, static_cast<qsizetype>(got));
    }
}
}  // namespace

bool ListThemeArchive(const QByteArray& bytes, ThemeEntryTable* table) {
    table->clear();
    archive* reader = OpenZip(bytes);
    if (!reader) return false;
    bool ok = true;
    int listed = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) break;
        if ((status != ARCHIVE_OK && status != ARCHIVE_WARN) || ++listed > ThemeLimits.entries) {
            ok = false;
            break;
        }
        if (!IsRegularEntry(entry) || !archive_entry_size_is_set(entry)) continue;
        const qint64 size = archive_entry_size(entry);
        if (size > 0) table->insert(QByteArray(archive_entry_pathname(entry)), size);
    }
    archive_read_free(reader);
    if (!ok) table->clear();
    return ok;
}

namespace {
void VisitEntries(const QByteArray& bytes, const QSet<QByteArray>& names, qint64 maxBytes, bool prefixOnly,
                  const std::function<void(const QByteArray& name, const QByteArray& data)>& visit) {
    if (names.isEmpty()) return;
    archive* reader = OpenZip(bytes);
    if (!reader) return;
    QSet<QByteArray> done;
    for (int seen = 0; seen < ThemeLimits.entries && done.size() < names.size(); ++seen) {
        archive_entry* entry = NextEntry(reader);
        if (!entry) break;
        if (!IsRegularEntry(entry)) continue;
        const QByteArray name(archive_entry_pathname(entry));
        if (!names.contains(name) || done.contains(name)) continue;
        // A size the directory gives above the bound is not even read.
        if (!prefixOnly && archive_entry_size_is_set(entry) && archive_entry_size(entry) > maxBytes) continue;
        QByteArray data;
        bool whole = true;
        if (!ReadEntryData(reader, maxBytes, &data, &whole) || !(whole || prefixOnly)) continue;
        done.insert(name);
        visit(name, data);
    }
    archive_read_free(reader);
}
}  // namespace

void VisitThemeEntries(const QByteArray& bytes, const QSet<QByteArray>& names, qint64 maxBytes,
                       const std::function<void(const QByteArray& name, const QByteArray& data)>& visit) {
    VisitEntries(bytes, names, maxBytes, false, visit);
}

QHash<QByteArray, QByteArray> ExtractThemeEntries(const QByteArray& bytes, const QSet<QByteArray>& names,
                                                  qint64 maxBytes, bool prefixOnly) {
    QHash<QByteArray, QByteArray> found;
    VisitEntries(bytes, names, maxBytes, prefixOnly,
                 [&found](const QByteArray& name, const QByteArray& data) { found.insert(name, data); });
    return found;
}

QImage DecodeThemeImage(const QByteArray& png) {
    QByteArray rgba;
    int width = 0;
    int height = 0;
    if (!DecodePngPixels(png, ThemeLimits.imageSide, &rgba, &width, &height)) return QImage();
    const QImage straight(reinterpret_cast<const uchar*>(rgba.constData()), width, height, width * 4,
                          QImage::Format_RGBA8888);
    return straight.convertToFormat(QImage::Format_ARGB32);
}
