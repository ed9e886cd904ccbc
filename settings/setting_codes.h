#pragma once
#include <cstdint>

// The code values of the enumerated settings, in the order of their keyword
// lists. The values reach the configuration file and must not change; a
// stored value outside a list stays as it is and matches none of its names.

enum class RotationType : int8_t { Simple = 0, Advanced = 1 };      // "Image Rotation Type"
enum class SizeUnit : int8_t { Pixels = 0, Percent = 1 };           // "Image Width Unit", "Image Height Unit"
enum class ResizeType : int8_t { AllImages = 0, LargeImages = 1 };  // "Image Resize Type"
enum class ResizeAlgorithm : int8_t {                               // "Image Resize Algorithm"
    Box = 0,
    Bilinear = 1,
    BSpline = 2,
    Bicubic = 3,
    CatmullRom = 4,
    Lanczos = 5,
};
enum class FrameKind : int8_t { None = 0, Solid = 1 };                                // "Do Frame"
enum class WatermarkKind : int8_t { None = 0, Text = 1, Image = 2 };                  // "Do Watermark"
enum class FontStyle : int8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };  // "Font Style"
enum class FontEffect : int8_t { None = 0, Underline = 1, StrikeOut = 2 };            // "Font Effect"
enum class TextAlignment : int8_t { Left = 0, Center = 1, Right = 2 };                // "Text Alignment"
enum class WatermarkBoundary : int8_t { Image = 0, Frame = 1 };  // "Text Boundary", "Image Boundary"
enum class WatermarkAnchor : int8_t {                            // "Text Position", "Image Position"
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
enum class FileTimestamp : int8_t { Current = 0, Original = 1, Custom = 2 };  // "File Timestamp"
enum class UpdateRange : int32_t {                                            // "Update Range"
    Day = 0,
    Week = 1,
    Month = 2,
    ThreeMonths = 3,
    SixMonths = 4,
    Never = 5,
};

// A stored value read as its code, and a code as the number it is stored as.
template <typename Code>
constexpr Code AsCode(int32_t value) {
    return static_cast<Code>(value);
}
template <typename Code>
constexpr int32_t CodeOf(Code code) {
    return static_cast<int32_t>(code);
}
