#pragma once
// Files for the end-to-end tests: whole-file reads and writes by raw path,
// the temporary-file check, and PNGs of any size made in memory.
#include <zlib.h>

#include <cstdint>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "raw_process.h"

inline QByteArray ReadAll(const QByteArray& path) {
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QByteArray& path, const QByteArray& bytes) {
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// True when the folder holds a file under the converter's temporary name.
inline bool HasTemporaryFile(const QByteArray& folder) {
    for (const QByteArray& name : Entries(folder))
        if (name.startsWith("rastoc")) return true;
    return false;
}

// PNG colour types as IHDR stores them, and their samples per pixel.
enum PngColourType { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

inline int PngChannels(int colourType) {
    switch (colourType) {
        case kRgb:
            return 3;
        case kGreyAlpha:
            return 2;
        case kRgba:
            return 4;
        default:
            return 1;
    }
}

// The low `count` bytes of the value, most significant first.
inline void AppendBigEndian(QByteArray* bytes, uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) bytes->append(static_cast<char>(value >> shift & 255));
}

inline void AppendPngChunk(QByteArray* png, const char* type, const QByteArray& data) {
    const auto be32 = [png](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) png->append(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(static_cast<quint32>(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    png->append(body);
    be32(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), body.size())));
}

// The filtered rows compressed in one go, as an IDAT chunk holds them.
inline QByteArray DeflateRows(const QByteArray& raw) {
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.constData()),
             static_cast<uLong>(raw.size()));
    packed.resize(static_cast<qsizetype>(packedSize));
    return packed;
}

// The PNG signature followed by the IHDR chunk.
inline QByteArray PngStart(uint32_t width, uint32_t height, int depth, int colourType, bool interlaced) {
    QByteArray header;
    AppendBigEndian(&header, width, 4);
    AppendBigEndian(&header, height, 4);
    for (const int field : {depth, colourType, 0, 0, interlaced ? 1 : 0})
        AppendBigEndian(&header, static_cast<uint32_t>(field), 1);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendPngChunk(&png, "IHDR", header);
    return png;
}

// An 8-bit RGB PNG with a cheap pattern, compressed row by row.
inline QByteArray MakePng(int width, int height) {
    QByteArray header;
    for (const quint32 v : {static_cast<quint32>(width), static_cast<quint32>(height)})
        for (int shift = 24; shift >= 0; shift -= 8) header.append(static_cast<char>((v >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5);

    z_stream z{};
    deflateInit(&z, 1);
    QByteArray compressed;
    QByteArray row(1 + width * 3, '\0');
    char out[1 << 16];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 3; ++x) row[1 + x] = static_cast<char>((x / 3 + y) >> 4);
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            compressed.append(out, static_cast<qsizetype>(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendPngChunk(&png, "IHDR", header);
    AppendPngChunk(&png, "IDAT", compressed);
    AppendPngChunk(&png, "IEND", QByteArray());
    return png;
}
