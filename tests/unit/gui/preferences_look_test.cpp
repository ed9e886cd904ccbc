// Pictures of every preferences page, for looking at them on a real display:
//   RASTOC_LOOK_DIR=/tmp/look QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96'
//     build-test/test_gui --gtest_filter='PreferencesLook.*'
// as one command (add QT_SCALE_FACTOR=2 for the doubled size). Each page is
// taken once as it opens and once with its scrolling areas at the bottom.
// Skipped without RASTOC_LOOK_DIR.
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "batch/job.h"
#include "gui/image_sets.h"
#include "gui/preferences.h"
#include "gui/themes.h"
#include "platform/desktop.h"
#include "settings/settings.h"
#include "strings/string_table.h"

TEST(PreferencesLook, GrabEveryPage) {
    const QString folder = qEnvironmentVariable("RASTOC_LOOK_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "RASTOC_LOOK_DIR is not set";
    QDir().mkpath(folder);
    RegisterPrimaryDesktopSize({1280, 1024});
    LoadDefaultSettings(false);
    LoadStringTable(QString());
    LoadBuiltInImages();
    ListThemes();
    // Every optional area shown once: the text watermark, then the image one.
    ConversionSettings.frame.doFrame = 1;
    for (const int watermark : {1, 2}) {
        ConversionSettings.watermark.doWatermark = int8_t(watermark);
        OpenPreferences();
        QDialog* window = PreferencesWindow();
        ASSERT_NE(window, nullptr);
        for (int page = 0; page < 9; ++page) {
            ShowPreferencesPage(page);
            QApplication::processEvents();
            window->grab().save(QStringLiteral("%1/page%2-%3.png").arg(folder).arg(page).arg(watermark));
            for (QScrollArea* area : window->findChildren<QScrollArea*>())
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QApplication::processEvents();
            window->grab().save(QStringLiteral("%1/page%2-%3-end.png").arg(folder).arg(page).arg(watermark));
            for (QScrollArea* area : window->findChildren<QScrollArea*>()) area->verticalScrollBar()->setValue(0);
        }
        window->reject();
        QApplication::processEvents();
    }
    RegisterPrimaryDesktopSize({});
}
