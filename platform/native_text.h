#pragma once
#include <QByteArray>
#include <QString>

// Arguments and file names are bytes on this platform, nearly always UTF-8
// but not guaranteed to be. These two convert without loss: each byte that
// is not part of valid UTF-8 becomes the lone code unit U+DC80 + byte (the
// "surrogateescape" scheme) and is written back as that same byte, so a file
// whose name is not UTF-8 can still be opened, named and printed.
QString DecodeNativeText(const QByteArray& bytes);
QByteArray EncodeNativeText(const QString& text);

// The text with every control character (C0, DEL and C1) written as a
// visible escape: "\t", "\n" and "\r", "\x1b" for the rest of C0 and DEL,
// "\u0085" for C1. A name printed this way cannot break its line or send a
// sequence to the terminal. Everything else, backslashes included, is kept.
QString EscapeControlCharacters(const QString& text);
