#include "gui/image_sets.h"

#include "gui/theme_archive.h"
#include "gui/theme_builtin.h"
#include "settings/settings.h"

ImageSet ButtonImages;
ImageSet MenuImages;
ImageSet ToolBarImages;
QImage AboutBanner;

const QStringList& ButtonImageKeys() {
    // Each key list is built once, on the first call, and the same list is returned after that.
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

// Example: "UI Size" 3 gives 48-pixel tool-bar icons. 0 and any value outside 1..4 give 16.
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
// The built-in picture of a set's key at a size; null when there is none.
QImage BuiltInImage(const char* set, const QString& key, int size) {
    // A linear scan: the first entry that matches set, key and size is used.
    for (int i = 0; i < BuiltInPictureCount; ++i) {
        const BuiltInPicture& picture = BuiltInPictures[i];
        if (qstrcmp(picture.set, set) != 0 || key != QLatin1String(picture.key) || picture.size != size) continue;
        return DecodeThemeImage(QByteArray::fromRawData(reinterpret_cast<const char*>(picture.png), picture.length));
    }
    return QImage();
}

// The built-in icon of a key at a size, drawn at that size where the
// artwork has it, else the 16-pixel one enlarged.
QImage BuiltInIcon(const QString& key, int size) {
    // Example: a key drawn only at 16 pixels, asked for at 48, comes back as the 16 x 16 picture
    // smoothly scaled to 48 x 48.
    QImage image = BuiltInImage("Icons", key, size);
    if (image.isNull()) image = BuiltInImage("Icons", key, 16);
    // A key with no picture at all gets a fully transparent square, so the set still holds an
    // image of the right size for it.
    if (image.isNull()) {
        image = QImage(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    if (image.width() != size || image.height() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
}  // namespace

void LoadBuiltInToolBarImages() {
    ToolBarImages.clear();
    const int size = ToolBarIconSize(ConversionSettings.interface.uiSize);
    for (const QString& key : ToolBarImageKeys()) ToolBarImages[key] = BuiltInIcon(key, size);
}

void LoadBuiltInImages() {
    ButtonImages.clear();
    MenuImages.clear();
    for (const QString& key : ButtonImageKeys()) {
        QImage image = BuiltInImage("Buttons", key, 64);
        // A key with no picture of its own in "Buttons" falls back to its icon from "Icons",
        // enlarged to 64 pixels.
        ButtonImages[key] = image.isNull() ? BuiltInIcon(key, 64) : image;
    }
    for (const QString& key : MenuImageKeys()) MenuImages[key] = BuiltInIcon(key, 16);
    LoadBuiltInToolBarImages();
    // The banner is stored at size 0. If it is missing, a plain white 360 x 40 image takes its
    // place, so the About window always has something to show.
    AboutBanner = BuiltInImage("Banner", QStringLiteral("About"), 0);
    if (AboutBanner.isNull()) {
        AboutBanner = QImage(360, 40, QImage::Format_ARGB32);
        AboutBanner.fill(Qt::white);
    }
}
