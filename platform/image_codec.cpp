/*
 * Converts between canvases or raw pixel rows and PNG or JPEG bytes held in memory. PNG goes
 * through libpng's simplified png_image calls. JPEG goes through libjpeg, whose fatal errors
 * longjmp back to a setjmp in each function that drives it, so a bad file gives a false or empty
 * result. Decoders first fill one whole-picture RGBA buffer, sized through TryResize, and pass it
 * to CreateCanvasFromRgba. EncodePng reads the canvas pixel by pixel into straight RGBA rows
 * first.
 */
#include "platform/image_codec.h"

#include <jpeglib.h>
#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
// Room for a whole picture is asked for as a result: a size the machine
// cannot give makes the decoding fail instead of ending the process.
bool TryResize(std::vector<uint8_t>* buffer, size_t size) {
    // resize throws bad_alloc when memory runs out, and length_error when the size passes the
    // vector's max_size.
    try {
        buffer->resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// Straight RGBA rows, top-down, of a whole canvas; empty when there is no
// room for them.
std::vector<uint8_t> CanvasRgba(const Canvas* canvas) {
    const int width = CanvasWidth(canvas);
    const int height = CanvasHeight(canvas);
    std::vector<uint8_t> rgba;
    // The width is widened to size_t before multiplying, so a large canvas does not overflow int:
    // 100 by 50 pixels asks for 20000 bytes. A canvas with no pixels also gives an empty vector.
    if (!TryResize(&rgba, static_cast<size_t>(width) * height * 4)) return rgba;
    size_t at = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const CanvasPixel p = CanvasPixelAt(canvas, x, y);
            rgba[at++] = p.red;
            rgba[at++] = p.green;
            rgba[at++] = p.blue;
            rgba[at++] = p.alpha;
        }
    return rgba;
}

// manager comes first, so the jpeg_error_mgr pointer libjpeg keeps in info->err can be cast back
// to the whole JpegError in JpegFail.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, so it jumps to the setjmp of whichever function is
// decoding or encoding.
void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Replaces emit_message, so libjpeg's warnings and trace messages are not printed.
void JpegQuiet(j_common_ptr, int) {}

void StartJpeg(jpeg_decompress_struct* info, JpegError* error, const QByteArray& bytes) {
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = JpegFail;
    error->manager.emit_message = JpegQuiet;
    jpeg_create_decompress(info);
    // The source reads the QByteArray in place, so the bytes must outlive the decompress object.
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
}

// Decodes into opaque RGBA rows, each row read as RGB into the front of its
// own place and widened there from the end, so no second whole-picture
// buffer is needed. Kept free of objects with destructors, since libjpeg
// leaves by longjmp.
bool ReadJpeg(const QByteArray& bytes, std::vector<uint8_t>* rgba, int* width, int* height, int* components) {
    jpeg_decompress_struct info;
    JpegError error;
    // setjmp returns nonzero only when JpegFail jumps back; the decompress object is destroyed
    // there and the decoding fails.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    StartJpeg(&info, &error, bytes);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *components = info.num_components;
    // The component count is kept before libjpeg is told to give RGB whatever the file holds, so a
    // grey file also comes out as 3 bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    // Each output pixel takes 4 bytes in a row; rows follow one another with no gap.
    const size_t stride = static_cast<size_t>(*width) * 4;
    if (!TryResize(rgba, stride * *height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        uint8_t* line = rgba->data() + static_cast<size_t>(info.output_scanline) * stride;
        JSAMPROW row = line;
        // Reads one row of 3 bytes a pixel into the front of that row's 4-byte-a-pixel place.
        jpeg_read_scanlines(&info, &row, 1);
        // Walking from the last pixel back, pixel x's source at 3x never lies after its target at
        // 4x, so no byte is overwritten before it is read. With width 2, pixel 1 moves from bytes
        // 3..5 to 4..6 with alpha at 7, and pixel 0 stays at 0..2 with alpha at 3.
        for (int x = *width - 1; x >= 0; --x) {
            line[4 * x + 3] = 255;
            line[4 * x + 2] = line[3 * x + 2];
            line[4 * x + 1] = line[3 * x + 1];
            line[4 * x] = line[3 * x];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Compresses RGB rows into a memory buffer that libjpeg allocates;
// the caller frees it. Free of objects with destructors, like ReadJpeg.
bool WriteJpeg(const uint8_t* rgb, int width, int height, int stride, int quality, unsigned char** out,
               unsigned long* size) {
    jpeg_compress_struct info;
    JpegError error;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    // The error manager is set before jpeg_create_compress, as libjpeg needs it for errors during
    // creation.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegQuiet;
    jpeg_create_compress(&info);
    // libjpeg allocates and grows the output buffer itself, storing its address and length through
    // out and size.
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space is set first.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation tables within baseline limits, so the output stays a baseline
    // JPEG at any quality.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<uint8_t*>(rgb + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
}  // namespace

QByteArray EncodePng(const Canvas* canvas) {
    if (!canvas) return {};
    const std::vector<uint8_t> rgba = CanvasRgba(canvas);
    if (rgba.empty()) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(CanvasWidth(canvas));
    image.height = static_cast<png_uint_32>(CanvasHeight(canvas));
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The size query runs the encoder without writing anything. Row stride 0 lets libpng work out
    // tightly packed rows from width and format.
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return {};
    QByteArray bytes;
    // Resizing a QByteArray can throw bad_alloc; that becomes an empty result instead of ending
    // the process.
    try {
        bytes.resize(static_cast<qsizetype>(size));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // On success size holds the bytes really written, which the buffer is then cut to.
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

Canvas* DecodePng(const QByteArray& bytes, int* bitsPerPixel) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size()))) return nullptr;
    // The alpha flag is read from the file's own format before the format is replaced by the RGBA
    // that the canvas receives.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba;
    if (!TryResize(&rgba, PNG_IMAGE_SIZE(image)) || !png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    if (bitsPerPixel) *bitsPerPixel = alpha ? 32 : 24;
    const int width = static_cast<int>(image.width);
    // Rows are packed at 4 bytes a pixel, so the stride is width * 4.
    return CreateCanvasFromRgba(width, static_cast<int>(image.height), rgba.data(), width * 4);
}

bool DecodePngPixels(const QByteArray& bytes, int maxSide, QByteArray* rgba, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.isEmpty() || maxSide <= 0) return false;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size()))) return false;
    // The sides are checked from the header alone, before any pixel buffer exists, so a header
    // claiming a huge picture costs nothing. With maxSide 256 a 300 by 10 file is refused.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // Uninitialized skips zero-filling.
    QByteArray pixels(static_cast<qsizetype>(PNG_IMAGE_SIZE(image)), Qt::Uninitialized);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *rgba = pixels;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return true;
}

Canvas* DecodeJpeg(const QByteArray& bytes, int* bitsPerPixel) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0, components = 0;
    if (bytes.isEmpty() || !ReadJpeg(bytes, &rgba, &width, &height, &components)) return nullptr;
    // A file with one component is grey and reports 8; every other count reports 24.
    if (bitsPerPixel) *bitsPerPixel = components == 1 ? 8 : 24;
    return CreateCanvasFromRgba(width, height, rgba.data(), width * 4);
}

bool ReadJpegSize(const QByteArray& bytes, int64_t* width, int64_t* height) {
    // Bytes that do not begin with the JPEG start-of-image marker and the first byte of a
    // following marker are refused before libjpeg is started.
    if (!bytes.startsWith("\xff\xd8\xff")) return false;
    jpeg_decompress_struct info;
    JpegError error;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    StartJpeg(&info, &error, bytes);
    const bool read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    if (read) {
        *width = info.image_width;
        *height = info.image_height;
    }
    jpeg_destroy_decompress(&info);
    return read;
}

QByteArray EncodeJpeg(const uint8_t* rgb, int width, int height, int stride, int quality) {
    // The stride must cover width * 3 bytes, so every row holds its pixels. width is at most
    // JPEG_MAX_DIMENSION here, so that product stays within int.
    if (!rgb || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION ||
        stride < width * 3)
        return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool written = WriteJpeg(rgb, width, height, stride, quality, &buffer, &size);
    QByteArray bytes;
    // libjpeg's buffer is copied out and then released with std::free, which also accepts a null
    // buffer left by a failed encoding.
    if (written && buffer) bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}
