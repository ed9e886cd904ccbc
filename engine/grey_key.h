#pragma once
#include <FreeImage.h>
#include <QByteArray>

// Makes the tRNS key of a 1-, 2- or 4-bit grey PNG transparent in the image
// FreeImage loaded from it; head is the start of that file. Any other image
// is left as it is.
void KeepGreyKey(FIBITMAP* image, const QByteArray& head);
