#pragma once
#include <QFontMetrics>
#include <QString>

#include "batch/run_services.h"

// Conversion from the window: the checks of the fields with their warning
// boxes, and the modal progress window that runs the conversion worker.

// Why the window refuses to start a conversion, in the order of the checks.
enum class WindowCheck {
    None,
    EmptyInput,             // no input file of an input format with content
    EmptyOutputFolder,      // the output folder box is empty
    InvalidOutputFolder,    // not an existing folder
    InvalidWidth,           // resizing to a width of 0
    InvalidHeight,          // resizing to a height of 0
    InvalidWatermarkFont,   // the text watermark's font cannot be loaded
    EmptyWatermarkImage,    // the picture watermark names no file
    InvalidWatermarkImage,  // the picture watermark's file is missing or empty
};

// The Convert command: takes the fields into the job, checks them, shows the
// first failure in a warning box, or runs the progress window.
void StartWindowConversion();
// The checks on the job and the settings as the fields left them. The
// output folder gets its final "/" (the text of the folder warning); the
// watermark font is loaded when the watermark is text.
WindowCheck CheckWindowJob();
// The warning text of a failed check.
QString WindowCheckText(WindowCheck check);
// The modal progress window: starts the worker on the job's file map, shows
// the file being converted, lets the user stop, and shows the result until
// the user closes it.
void RunProgressWindow();
// What the progress window's close request asks; true for Yes.
bool AskBreakConversion();
// The text when it has at most `max` characters; otherwise its first and
// last (max - 3) / 2 characters around "...".
QString ShortenPath(const QString& text, int max);
// The progress window's file line (280 pixels): the path shortened with
// ShortenPath when `charWidth` times its length is wider than the line. The
// character width is an estimate from an average letter, so a path of wide
// letters is shortened further until `metrics` says it fits.
QString FittedPath(const QString& path, int charWidth, const QFontMetrics& metrics);
// The window is closing (SIGTERM or SIGINT): a running conversion is ended
// without a question, its file abandoned, and waited for.
void AbandonWindowConversion();
// The services the window's conversions use; tests hand their own converter
// or watcher. Returns the services it replaces.
RunServices SetWindowRunServices(const RunServices& services);
