/*
 * Turns conversion errors and omissions into the fixed English phrases that the worker prints
 * after a file's path on standard error. Each enumerator has its own phrase.
 */
#include "engine/convert_error.h"

const char* ConvertErrorText(ConvertError error) {
    switch (error) {
        case ConvertError::None:
            // None still gets a phrase, so a caller that formats the text unconditionally prints
            // something readable.
            return "converted";
        case ConvertError::CannotRead:
            return "the file is missing or is not a readable PNG image";
        case ConvertError::TooLarge:
            return "the image is too large for a PSD file";
        case ConvertError::StageFailed:
            return "an image operation failed";
        case ConvertError::OutOfMemory:
            return "not enough memory";
        case ConvertError::WriterFailed:
            return "the PSD writer could not take the image";
        case ConvertError::CannotWrite:
            return "the PSD file could not be written completely";
        case ConvertError::CannotReplace:
            return "the PSD file could not be given its final name";
        case ConvertError::ReplacesInput:
            return "the output would replace the input file";
        case ConvertError::LeavesFolder:
            return "the output name leaves the output folder";
        case ConvertError::Stopped:
            return "the conversion was stopped";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown error";
}

const char* OmissionText(Omission omission) {
    switch (omission) {
        case Omission::None:
            return "nothing was left out";
        case Omission::WatermarkTooLarge:
            return "the watermark picture is too large to load";
    }
    // The same fallback for an omission value that names no enumerator.
    return "unknown omission";
}
