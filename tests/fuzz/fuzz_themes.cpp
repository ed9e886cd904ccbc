// A theme archive's bytes: its display name and its pictures are read with
// every bound in force, and the image sets keep every key at its size,
// whatever the archive holds.
#include "fuzz_support.h"
#include "gui/image_sets.h"
#include "gui/themes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    static const bool ready = (ConversionSettings.interface.uiSize = 1, LoadBuiltInImages(), true);
    (void)ready;
    const QByteArray archive = Bytes(data, size);

    QString name = QStringLiteral("key");
    const bool opened = ReadThemeArchiveName(archive, &name);
    FUZZ_CHECK(opened || name == QStringLiteral("key"));
    FUZZ_CHECK(name.size() <= 255);

    const ImageSet menusBefore = MenuImages;
    const bool loaded = LoadThemeArchiveImages(archive, true, true, true);
    FUZZ_CHECK(loaded == opened);
    if (!loaded) FUZZ_CHECK(MenuImages == menusBefore);
    const struct {
        const ImageSet& set;
        const QStringList& keys;
        int size;
    } sets[] = {{ButtonImages, ButtonImageKeys(), 64},
                {MenuImages, MenuImageKeys(), 16},
                {ToolBarImages, ToolBarImageKeys(), 24}};
    for (const auto& s : sets) {
        FUZZ_CHECK(s.set.size() == s.keys.size());
        for (const QString& key : s.keys) FUZZ_CHECK(s.set.value(key).size() == QSize(s.size, s.size));
    }
    // The next input starts from the built-in pictures again.
    if (loaded) LoadBuiltInImages();
    return 0;
}
