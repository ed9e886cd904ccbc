/*
 * Builds byte fixtures for the theme tests entirely in memory. ZipOf writes zip archives through
 * libarchive into a QByteArray, either deflated or stored. SolidPng encodes a one-colour image
 * with Qt, and PngClaiming rewrites such a PNG's header so that it claims another size while its
 * pixel data stays 4 by 4. CrLfLines joins text lines with CR LF endings.
 */
#include "theme_fixtures.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>

namespace {
// libarchive write callback: appends each block to the QByteArray passed as client data and
// reports the whole block as written.
la_ssize_t AppendToBytes(archive*, void* bytes, const void* data, size_t size) {
    static_cast<QByteArray*>(bytes)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

// Overwrites four bytes from at, most significant first, so 0x10 becomes 00 00 00 10. There must
// be room for four bytes from at.
void PutBigEndian(QByteArray* bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}
}  // namespace

QByteArray ZipOf(const QList<ZipEntry>& entries, bool deflate) {
    QByteArray bytes;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    if (deflate)
        archive_write_zip_set_compression_deflate(writer);
    else
        archive_write_zip_set_compression_store(writer);
    // Without this, libarchive pads the last block and the zip would carry trailing filler bytes.
    archive_write_set_bytes_in_last_block(writer, 1);
    // There is no open or close callback; the buffer travels as client data to AppendToBytes.
    archive_write_open(writer, &bytes, nullptr, AppendToBytes, nullptr);
    for (const ZipEntry& item : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.first.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // The size is set before the header is written, because the header records it.
        archive_entry_set_size(entry, item.second.size());
        archive_write_header(writer, entry);
        archive_write_data(writer, item.second.constData(), static_cast<size_t>(item.second.size()));
        archive_entry_free(entry);
    }
    // Closing writes the zip's central directory, so the bytes are a complete archive only after
    // this.
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

QByteArray SolidPng(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray PngClaiming(int width, int height) {
    // Byte offsets: a 4-byte length at 8, "IHDR" at 12, width at 16, height at 20, five more bytes
    // at 24 to 28, then the CRC at 29.
    QByteArray bytes = SolidPng(4, 4, Qt::red);
    // The header chunk follows the 8-byte signature: length, "IHDR", width,
    // height, five more bytes, then its CRC over type and data.
    PutBigEndian(&bytes, 16, static_cast<quint32>(width));
    PutBigEndian(&bytes, 20, static_cast<quint32>(height));
    // The CRC covers the 4 type bytes and the 13 data bytes, which is 17 bytes from offset 12, and
    // must be recomputed after the size change.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17);
    PutBigEndian(&bytes, 29, static_cast<quint32>(crc));
    return bytes;
}

// Every line gets CR LF, the last one included, so {"a", "b"} gives "a\r\nb\r\n".
QByteArray CrLfLines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
    return bytes;
}
