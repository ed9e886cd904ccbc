/*
 * Checks, through tables of cases, the arithmetic behind the main window: where the layout puts
 * fields and buttons for a given size and bar heights, the height and minimum width it needs, and
 * how stored geometry is clamped onto the screens. It also checks what closing writes back into
 * the global ConversionSettings, how the folder-history switch clears the recent folders, and how
 * link targets become desktop URLs. The placement and folder-history tests change
 * ConversionSettings, so each case first sets the fields it reads.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <climits>

#include "gui/desktop_links.h"
#include "gui/main_layout.h"
#include "gui/placement.h"
#include "settings/settings.h"

namespace {
// The middle value is the tool bar, as the 64-pixel-icon case below shows; the outer two are the
// menu and status bars.
const BarHeights kBars{22, 40, 22};
}

TEST(MainLayout, ResizeRuleMovesTheFieldButtonsAndConvert) {
    const struct {
        int width, fieldWidth, buttonX, convertX;
    } cases[] = {{510, 350, 364, 400}, {800, 640, 654, 690}, {1000, 840, 854, 890}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const MainLayout layout = ComputeMainLayout(c.width, 260, kBars);
        EXPECT_EQ(layout.fieldWidth, c.fieldWidth);
        EXPECT_EQ(layout.fieldButtonX, c.buttonX);
        EXPECT_EQ(layout.convertX, c.convertX);
        // The three field buttons are 40 pixels apart, whatever the width.
        EXPECT_EQ(layout.fieldButtonY[0], 19);
        EXPECT_EQ(layout.fieldButtonY[1], 59);
        EXPECT_EQ(layout.fieldButtonY[2], 99);
        // The panel gets the height left after the three bars and another 40 pixels: at 260 that
        // is 260 − 84 − 40 = 136.
        EXPECT_EQ(layout.panel, QRect(0, 0, c.width, 260 - 22 - 40 - 22 - 40));
    }
}

TEST(MainLayout, TheCopyrightLineSitsBetweenPanelAndStatusBar) {
    for (const BarHeights bars : {kBars, BarHeights{22, 74, 22}, BarHeights{44, 80, 44}}) {
        SCOPED_TRACE(bars.toolBar);
        const int height = MainWindowHeight(bars);
        const MainLayout layout = ComputeMainLayout(510, height, bars);
        const int clientHeight = height - bars.menuBar - bars.toolBar - bars.statusBar;
        EXPECT_GE(layout.copyright.top(), layout.panel.bottom() + 1);
        EXPECT_LE(layout.copyright.bottom(), clientHeight - 1);
        // The output-format box ends at y 121: the panel holds it whatever the bars.
        EXPECT_GE(layout.panel.height(), 121);
    }
}

TEST(MainLayout, HeightIsFixedAt260UnlessTheBarsNeedMore) {
    // 260 is a floor: bars of zero height still give 260.
    EXPECT_EQ(MainWindowHeight(kBars), 260);
    EXPECT_EQ(MainWindowHeight({0, 0, 0}), 260);
    // 64-pixel tool-bar icons: the panel keeps its room.
    EXPECT_EQ(MainWindowHeight({22, 74, 22}), 22 + 74 + 22 + 165);
    const struct {
        int toolBar, screen, width;
    } widths[] = {{300, 1280, 510}, {700, 1280, 700}, {700, 640, 640}, {700, 400, 510}};
    for (const auto& w : widths)
        EXPECT_EQ(MainWindowMinimumWidth(w.toolBar, w.screen), w.width) << w.toolBar << ' ' << w.screen;
}

TEST(MainLayout, PlacementFromHostileSettingsLandsOnAScreen) {
    const QList<QRect> one = {QRect(0, 0, 1280, 1024)};
    const QList<QRect> two = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    const struct {
        const char* name;
        QList<QRect> screens;
        int primary;
        QPoint topLeft;
        QSize size;
        // The height stays 260 in every case; only x, y and width are moved. Off to the right and
        // down, the window is pulled back to 1280 − 600 = 680 and 1024 − 260 = 764, and a zero,
        // negative or huge width becomes 510 or the screen's 1280 without overflowing.
        QRect expected;
    } cases[] = {
        {"as stored", one, 0, {100, 100}, {600, 260}, {100, 100, 600, 260}},
        {"too wide", one, 0, {100, 100}, {100000, 260}, {0, 100, 1280, 260}},
        {"far left", one, 0, {-5000, 100}, {600, 260}, {0, 100, 600, 260}},
        {"far right and down", one, 0, {5000, 5000}, {600, 260}, {680, 764, 600, 260}},
        {"size 0", one, 0, {10, 10}, {0, 260}, {10, 10, 510, 260}},
        {"negative size", one, 0, {10, 10}, {-7, 260}, {10, 10, 510, 260}},
        {"extremes", one, 0, {INT_MAX, INT_MIN}, {INT_MAX, 260}, {0, 0, 1280, 260}},
        {"extremes reversed", one, 0, {INT_MIN, INT_MAX}, {INT_MIN, 260}, {0, 764, 510, 260}},
        {"second screen", two, 0, {1500, 50}, {600, 260}, {1500, 50, 600, 260}},
        {"off every screen", two, 1, {-100, -100}, {600, 260}, {1280, 0, 600, 260}},
        {"screen narrower than the minimum", {QRect(0, 0, 400, 300)}, 0, {0, 0}, {600, 260}, {0, 0, 510, 260}},
        {"no screen", {}, 0, {300, 300}, {600, 260}, {0, 0, 510, 260}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // kMainMinimumWidth is passed as the floor, and the cases expect 510 from it, even on a
        // screen only 400 wide.
        EXPECT_EQ(FitWindowToScreens(c.topLeft, c.size, kMainMinimumWidth, c.screens, c.primary), c.expected);
    }
}

TEST(Placement, ClosingStoresWhatTheWindowShowed) {
    const struct {
        WindowShownAs state;
        int isMaximized, x, y, width, height;
    } cases[] = {
        {WindowShownAs::Normal, 0, 30, 40, 700, 260},
        // Maximised: the last normal size and position stay.
        {WindowShownAs::Maximized, 1, 1, 2, 600, 270},
        // Minimised: nothing new, not even "IsMaximized".
        {WindowShownAs::Minimized, 1, 1, 2, 600, 270},
    };
    auto& w = ConversionSettings.window;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Each case starts from the same stored values, so the Maximized and Minimized rows can
        // show which ones were left untouched.
        w.isMaximized = 1;
        w.x = 1;
        w.y = 2;
        w.width = 600;
        w.height = 270;
        CaptureWindowPlacement(c.state, QPoint(30, 40), QSize(700, 260));
        EXPECT_EQ(w.isMaximized, c.isMaximized);
        EXPECT_EQ(QRect(w.x, w.y, w.width, w.height), QRect(c.x, c.y, c.width, c.height));
    }
}

TEST(Placement, OutFoldersHistoryOffEmptiesTheRecentFolders) {
    for (const int history : {0, 1}) {
        SCOPED_TRACE(history);
        ConversionSettings.advanced.outFoldersHistory = static_cast<int8_t>(history);
        // The recent folders are kept as one string with a tab between folders.
        ConversionSettings.file.recentOutFolders = QStringLiteral("/a/\t/b/");
        ApplyOutFoldersHistory();
        // Only 0 clears the list; 1 leaves it exactly as it was.
        EXPECT_EQ(ConversionSettings.file.recentOutFolders, history ? QStringLiteral("/a/\t/b/") : QString());
    }
}

TEST(DesktopLinks, TargetsBecomeAddressesForTheDesktop) {
    const struct {
        const char* target;
        const char* url;
    } cases[] = {
        {"https://www.tolvane.example/rastoc/", "https://www.tolvane.example/rastoc/"},
        {"rastoc.chm", "file:///work/here/rastoc.chm"},
        {"../rastoc.chm", "file:///work/rastoc.chm"},
        {"/opt/help/a b.chm", "file:///opt/help/a b.chm"},
        // One letter before a colon is no scheme.
        {"c:notes.chm", "file:///work/here/c:notes.chm"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(DesktopUrl(QString::fromUtf8(c.target), QStringLiteral("/work/here")).toString(),
                  QString::fromUtf8(c.url));
    }
    const QUrl mail = DesktopUrl(FeedbackMailTarget(), QStringLiteral("/work/here"));
    // The feedback target must come out as a mailto URL whose path is the address and whose
    // decoded query holds the subject line.
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@tolvane.example"));
    EXPECT_EQ(mail.query(QUrl::FullyDecoded), QStringLiteral("subject=Tolvane PNG to PSD 2.3 Feedback"));
}
