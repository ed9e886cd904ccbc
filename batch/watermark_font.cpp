/*
 * Keeps the text watermark's single font object in the job record. Loading frees whatever font was
 * held and stores the new one, the check reads the pointer, and freeing clears the pointer so a
 * later load does not release it again.
 */
#include "batch/watermark_font.h"

#include "batch/command_line_job.h"
#include "batch/job.h"
#include "platform/font.h"

// The style is handed to LoadFont unchanged, so each run flag must equal the font service's bit.
static_assert(int32_t{FontBold} == int32_t{FontStyleBold} && int32_t{FontItalic} == int32_t{FontStyleItalic} &&
                  int32_t{FontUnderline} == int32_t{FontStyleUnderline} &&
                  int32_t{FontStrikeOut} == int32_t{FontStyleStrikeOut},
              "the run's font flags and the font service's style bits must agree");

bool LoadWatermarkFont(const QString& face, int32_t size, int32_t style) {
    FontObject* font = LoadFont(face, size, style);
    // The job owns the font and frees the one it held before.
    FreeWatermarkFont();
    ConversionJob.watermarkFont = font;
    // A failed load still leaves the job without a font, because the old one was already freed.
    return font != nullptr;
}

bool IsWatermarkFontLoaded() {
    return ConversionJob.watermarkFont != nullptr;
}

void FreeWatermarkFont() {
    FreeFont(ConversionJob.watermarkFont);
    ConversionJob.watermarkFont = nullptr;
}
