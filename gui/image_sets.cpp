// Placeholder built-in images until the artwork is drawn: plain squares.
#include "gui/image_sets.h"

#include "settings/settings.h"

ImageSet ButtonImages;
ImageSet MenuImages;
ImageSet ToolBarImages;
QImage AboutBanner;

const QStringList& ButtonImageKeys() {
    static const QStringList keys = {QStringLiteral("Convert")};
    return keys;
}

const QStringList& MenuImageKeys() {
    static const QStringList keys = {
        QStringLiteral("New"),         QStringLiteral("Add"),
        QStringLiteral("OutFolder"),   QStringLiteral("OutFormat"),
        QStringLiteral("FavFolder"),   QStringLiteral("Exit"),
        QStringLiteral("Convert"),     QStringLiteral("CustomConverter"),
        QStringLiteral("Preferences"), QStringLiteral("Help"),
        QStringLiteral("Email"),       QStringLiteral("Web"),
        QStringLiteral("Updates"),     QStringLiteral("About"),
    };
    return keys;
}

const QStringList& ToolBarImageKeys() {
    static const QStringList keys = {
        QStringLiteral("New"),         QStringLiteral("Add"),     QStringLiteral("OutFolder"),
        QStringLiteral("Preferences"), QStringLiteral("Convert"), QStringLiteral("Help"),
        QStringLiteral("Email"),       QStringLiteral("Web"),     QStringLiteral("Updates"),
    };
    return keys;
}

int ToolBarIconSize(int32_t uiSize) {
    switch (uiSize) {
        case 1:
            return 24;
        case 2:
            return 32;
        case 3:
            return 48;
        case 4:
            return 64;
        default:
            return 16;
    }
}

namespace {
QImage Square(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(90, 120, 160));
    return image;
}
}  // namespace

void LoadBuiltInImages() {
    ButtonImages.clear();
    MenuImages.clear();
    ToolBarImages.clear();
    for (const QString& key : ButtonImageKeys()) ButtonImages[key] = Square(64);
    for (const QString& key : MenuImageKeys()) MenuImages[key] = Square(16);
    const int size = ToolBarIconSize(ConversionSettings.interface.uiSize);
    for (const QString& key : ToolBarImageKeys()) ToolBarImages[key] = Square(size);
    AboutBanner = QImage(360, 40, QImage::Format_ARGB32);
    AboutBanner.fill(QColor(90, 120, 160));
}
