#pragma once
// Theme archives and pictures made in memory, so the tests need no files.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>

using ZipEntry = QPair<QByteArray, QByteArray>;  // name, content

// A ZIP archive of the entries, in order, deflated or stored as they are.
QByteArray ZipOf(const QList<ZipEntry>& entries, bool deflate = true);
// A width x height PNG of one colour, written by Qt's own encoder.
QByteArray SolidPng(int width, int height, QColor colour);
// A small valid PNG whose header then claims the given size.
QByteArray PngClaiming(int width, int height);
// "theme.cfg" text from lines, each ended with CR LF.
QByteArray CrLfLines(std::initializer_list<const char*> lines);
