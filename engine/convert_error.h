#pragma once
#include <cstdint>

// Why a file failed; one table turns it into text for standard error.
enum class ConvertError {
    None,
    CannotRead,   // missing, not a PNG, or FreeImage could not decode it
    TooLarge,     // wider or taller than 30000 pixels, or the PSD would pass 2 GB
    StageFailed,  // an image stage yielded no image
    OutOfMemory,
    WriterFailed,   // DevIL could not take the image
    CannotWrite,    // the temporary file could not be written completely
    CannotReplace,  // the finished file could not be moved to its final name
    ReplacesInput,  // the final name is the input file (under any spelling, or a link to it)
    LeavesFolder,   // the expanded filename mask points outside the output folder
    Stopped,        // the caller ended the conversion at a safe point; nothing new is left on disk
};
const char* ConvertErrorText(ConvertError error);

// A part of a file's conversion that was left out while the file itself
// converted. The caller clears it before each file and reports it after.
enum class Omission : uint8_t {
    None,
    WatermarkTooLarge,  // the watermark picture is too large to load
};
// The reason as the worker prints it.
const char* OmissionText(Omission omission);
