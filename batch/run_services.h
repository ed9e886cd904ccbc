#pragma once
#include <QString>

#include "batch/convert_current_file.h"
#include "engine/pipeline.h"
#include "platform/console.h"

// What a run and its worker use from outside: where their lines go and how
// one file is converted. The program uses the defaults; a test hands its
// own printers or a converter that needs no images.
using LinePrinter = void (*)(const QString& line);
using FileConverter = bool (*)(ConvertError* error);
using PointWatcher = void (*)(ConversionPoint point);
struct RunServices {
    LinePrinter printLine = PrintLine;        // standard output
    LinePrinter printError = PrintErrorLine;  // standard error
    FileConverter convertFile = ConvertCurrentFile;
    // Sees the worker reach each safe point, on the worker's thread, before
    // the pause and the stop are looked at. Nothing by default.
    PointWatcher atSafePoint = nullptr;
};
