/*
 * Turns a FreeImage bitmap by the configured angle when rotation is on. Bitmaps that are not 24-
 * or 32-bit standard bitmaps are first converted to true colour. The simple type fills the
 * uncovered corners with the configured background colour; the advanced type turns about the image
 * centre with no shift.
 */
#include "engine/rotate.h"

#include "engine/alpha.h"
#include "engine/colour.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"

namespace {
bool IsRotatable(FIBITMAP* image) {
    const unsigned bpp = FreeImage_GetBPP(image);
    return FreeImage_GetImageType(image) == FIT_BITMAP && (bpp == 24 || bpp == 32);
}
}  // namespace

FIBITMAP* RotateImage(FIBITMAP* image) {
    const auto& transform = ConversionSettings.transform;
    if (!image || !transform.doImageRotation) return image;
    const int32_t angle = transform.imageRotation;
    // Angles outside 1..359, 0 and 360 among them, give the caller back its own pointer.
    if (angle < 1 || angle > 359) return image;
    // FreeImage turns only true-colour images by any angle; the conversion
    // keeps transparency, so a transparent palette or deep image stays so.
    if (!IsRotatable(image)) {
        image = ToTrueColour(image);
        if (!image) return nullptr;
    }

    FIBITMAP* result = nullptr;
    if (AsCode<RotationType>(transform.imageRotationType) == RotationType::Simple) {
        const RgbColour back = ParseColour(transform.imageRotationBackColor);
        const RGBQUAD background{back.blue, back.green, back.red, 0};
        result = FreeImage_Rotate(image, angle, &background);
    } else if (AsCode<RotationType>(transform.imageRotationType) == RotationType::Advanced) {
        const double width = FreeImage_GetWidth(image);
        const double height = FreeImage_GetHeight(image);
        result = FreeImage_RotateEx(image, angle, 0.0, 0.0, width / 2.0, height / 2.0, FALSE);
    } else {
        return image;
    }
    // The input is released even when the rotation yields no image, so the caller then gets null.
    FreeImage_Unload(image);
    return result;
}
