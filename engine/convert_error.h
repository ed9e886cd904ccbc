#pragma once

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
};
const char* ConvertErrorText(ConvertError error);
