// The About window, Find a File Converter, the uninstall page and the
// warning and error boxes, driven from inside their own loops.
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "gui/dialogs.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "modal_script.h"
#include "platform/desktop_opener.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Collects every target handed to the desktop opener. SetUp clears it, and the looped tests clear
// it again per case, so each comparison sees only that case's opens.
QStringList opened;
// Installed by SetUp in place of the real opener, so clicked links and searches are recorded as
// strings instead of being launched.
void RecordOpen(const QString& target) {
    opened << target;
}

// Looks a descendant up by object name and type. It yields null when no such child exists, so
// callers that use the result directly depend on the name staying as written.
template <typename T>
T* Child(QWidget* window, const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

// Clicks a link label on its text, as the user does.
void ClickLink(QLabel* link) {
    // The point is 8 pixels in from the left and halfway down, where the text starts. On a
    // 20-pixel-high label the click lands at (8, 10).
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
}

// Loads default settings, the string table from an empty path and the built-in images, so titles,
// texts and the banner pixmap have known values. It also swaps in the recording opener.
class SmallWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadDefaultSettings(false);
        LoadStringTable(QString());
        LoadBuiltInImages();
        opened.clear();
        // SetDesktopOpener hands back the opener it replaces. That opener is kept so TearDown can
        // put it back; otherwise the recorder would stay installed for later tests.
        previousOpener = SetDesktopOpener(RecordOpen);
    }
    void TearDown() override { SetDesktopOpener(previousOpener); }
    DesktopOpener previousOpener = nullptr;
};

// The ways a user can dismiss a dialog, each checked to end its modal loop.
enum class CloseBy { Ok, Enter, Escape, CloseBox };

// okButton is the object name of the button, used only for CloseBy::Ok. Enter and Escape are sent
// to the window itself, and CloseBox calls close() as the title-bar box does.
void CloseWindow(QWidget* window, CloseBy how, const char* okButton) {
    switch (how) {
        case CloseBy::Ok:
            Child<QPushButton>(window, okButton)->click();
            break;
        case CloseBy::Enter:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case CloseBy::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case CloseBy::CloseBox:
            window->close();
            break;
    }
}

}  // namespace

// OpenAbout blocks in the window's own loop. The script step runs inside that loop, copies what it
// sees into seen and clicks OK to end it. All checks run after OpenAbout has returned.
TEST_F(SmallWindowsTest, AboutShowsItsTextsAndLinksAtTheirPlaces) {
    struct Seen {
        QString title;
        QSize size;
        QList<std::pair<QString, QRect>> texts;
        QSize banner;
    } seen;
    // A missing label is stored as an empty text and an empty rectangle rather than being
    // dereferenced, so the expectations below show which label is absent.
    ModalScript script({[&seen](QWidget* about) {
        seen.title = about->windowTitle();
        seen.size = about->size();
        for (const char* name : {"AboutTitleText", "AboutCopyrightText", "AboutWebLabel", "AboutEmailLabel",
                                 "AboutWebLink", "AboutEmailLink"}) {
            auto* label = Child<QLabel>(about, name);
            seen.texts.append({label ? label->text() : QString(), label ? label->geometry() : QRect()});
        }
        const auto* banner = Child<QLabel>(about, "AboutBanner");
        seen.banner = banner ? banner->pixmap().size() : QSize();
        Child<QPushButton>(about, "AboutOkButton")->click();
    }});
    OpenAbout();
    // If the step never ran, seen is empty and every later check would fail without meaning, so
    // the test stops here.
    ASSERT_EQ(script.stepsRun(), 1u);
    EXPECT_EQ(seen.title, QStringLiteral("About..."));
    EXPECT_EQ(seen.size, QSize(360, 240));
    EXPECT_EQ(seen.banner, QSize(360, 40));
    // Stops before the indexed checks below read entries 0 to 5.
    ASSERT_EQ(seen.texts.size(), 6);
    EXPECT_EQ(seen.texts[0], std::make_pair(QStringLiteral("Tolvane PNG to PSD 2.3"), QRect(20, 50, 320, 20)));
    EXPECT_EQ(seen.texts[1],
              std::make_pair(QStringLiteral("\u00A9 2009-2026 Tolvane Software"), QRect(20, 70, 320, 20)));
    EXPECT_EQ(seen.texts[2], std::make_pair(QStringLiteral("Web:"), QRect(80, 100, 60, 20)));
    EXPECT_EQ(seen.texts[3], std::make_pair(QStringLiteral("E-mail:"), QRect(80, 120, 50, 20)));
    // The link labels hold markup around the visible text, so only the part between '>' and '<' is
    // compared.
    EXPECT_TRUE(seen.texts[4].first.contains(QStringLiteral(">https://www.tolvane.example/<")));
    EXPECT_EQ(seen.texts[4].second, QRect(140, 100, 215, 20));
    EXPECT_TRUE(seen.texts[5].first.contains(QStringLiteral(">support@tolvane.example<")));
    EXPECT_EQ(seen.texts[5].second, QRect(140, 120, 215, 20));
    // Only showing About and pressing OK opens nothing.
    EXPECT_EQ(opened, QStringList());
}

// Each way of closing gets a fresh About window. Both links are clicked first, to show that
// following them neither closes the window nor takes its modality away.
TEST_F(SmallWindowsTest, AboutLinksKeepItOpenAndEveryWayOfClosingClosesIt) {
    const struct {
        const char* name;
        CloseBy how;
    } cases[] = {
        {"OK", CloseBy::Ok}, {"Enter", CloseBy::Enter}, {"Escape", CloseBy::Escape}, {"close box", CloseBy::CloseBox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        bool openAfterLinks = false;
        // A QPointer turns null once its widget is destroyed, which is how the test sees that
        // closing deletes the window.
        QPointer<QWidget> window;
        ModalScript script({[&, how = c.how](QWidget* about) {
            window = about;
            ClickLink(Child<QLabel>(about, "AboutWebLink"));
            ClickLink(Child<QLabel>(about, "AboutEmailLink"));
            // The window must be visible and still the active modal widget after both opens have
            // been recorded.
            openAfterLinks = about->isVisible() && QApplication::activeModalWidget() == about;
            CloseWindow(about, how, "AboutOkButton");
        }});
        OpenAbout();
        EXPECT_EQ(script.stepsRun(), 1u);
        EXPECT_TRUE(openAfterLinks);
        EXPECT_EQ(opened, QStringList({"https://www.tolvane.example/", "mailto:support@tolvane.example"}));
        // Closed and gone: nothing of the window is kept.
        EXPECT_TRUE(window.isNull());
    }
}

// The cases probe the edges of the kept ranges. '/' and ':' sit just outside '0'-'9', while '@',
// '[', '`' and '{' sit just outside 'A'-'Z' and 'a'-'z'. Non-ASCII letters are dropped too, so
// "été" leaves only "t".
TEST(CleanExtension, KeepsOnlyAsciiLettersAndDigits) {
    const struct {
        const char* text;
        const char* clean;
    } cases[] = {
        {"png", "png"}, {".PNG", "PNG"},        {"P.S.D", "PSD"},      {"j-p_g 2000", "jpg2000"}, {"", ""},
        {"...", ""},    {"\u00E9t\u00E9", "t"}, {"a/b\\c:d*", "abcd"}, {"0-9 AZ az", "09AZaz"},   {"[`{@", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CleanExtension(QString::fromUtf8(c.text)), QString::fromUtf8(c.clean));
    }
}

// Each field is lowercased, cut to 12 characters and then cleaned, and an empty result on either
// side gives an empty target. "............png" has 15 characters, so the cut leaves twelve dots,
// cleaning leaves nothing, and there is no target.
TEST(ConverterSearchTarget, LowerCasesCutsAndCleansBothFields) {
    const struct {
        const char* from;
        const char* to;
        const char* target;
    } cases[] = {
        {"png", "psd", "https://www.tolvane.example/find/png-psd/"},
        {".PNG", "P.S.D", "https://www.tolvane.example/find/png-psd/"},
        // Cut to 12 characters before cleaning.
        {"abcdefghijklmn", "psd", "https://www.tolvane.example/find/abcdefghijkl-psd/"},
        {"............png", "psd", ""},
        {"", "psd", ""},
        {"png", " . ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(ConverterSearchTarget(QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.target));
    }
}

// A usable pair opens the search and ends the finder, so only one step runs. An unusable pair
// shows the warning as a second step; the finder then stays open with the From text unchanged, and
// Escape ends it.
TEST_F(SmallWindowsTest, FindConverterSearchesOrWarnsAndStaysOpen) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        bool enter;
        const char* opened;  // null: the warning instead
    } cases[] = {
        {"Search", ".PNG", "P.S.D", false, "https://www.tolvane.example/find/png-psd/"},
        {"Enter", "png", "psd", true, "https://www.tolvane.example/find/png-psd/"},
        {"empty To", "png", "", false, nullptr},
        {"dots only", "............png", "psd", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        struct {
            QString title;
            QSize size;
            bool fromHasFocus = false;
            bool stayed = false;
            QString fromAfter;
        } seen;
        SeenMessage warning;
        QPointer<QWidget> window;
        // Two steps, in order: the finder, then the warning box, which appears only in the
        // unusable cases.
        ModalScript script({[&](QWidget* finder) {
                                window = finder;
                                seen.title = finder->windowTitle();
                                seen.size = finder->size();
                                auto* from = Child<QLineEdit>(finder, "FromExtensionField");
                                seen.fromHasFocus = finder->focusWidget() == from;
                                from->setText(QString::fromUtf8(c.from));
                                Child<QLineEdit>(finder, "ToExtensionField")->setText(QString::fromUtf8(c.to));
                                if (c.enter)
                                    QTest::keyClick(from, Qt::Key_Return);
                                else
                                    Child<QPushButton>(finder, "SearchButton")->click();
                                // After a successful search the finder may already be destroyed.
                                // window is tested first so that the finder pointer is not used
                                // once it dangles.
                                if (window.isNull() || !finder->isVisible()) return;
                                seen.stayed = true;
                                seen.fromAfter = from->text();
                                // Ends the finder's loop in the cases where it stayed open.
                                QTest::keyClick(finder, Qt::Key_Escape);
                            },
                            PressInBox(QMessageBox::Ok, &warning)});
        OpenFindConverter();
        EXPECT_EQ(seen.title, QStringLiteral("Find a File Converter"));
        EXPECT_EQ(seen.size, QSize(370, 60));
        EXPECT_TRUE(seen.fromHasFocus);
        // Every case ends with the finder destroyed, whether by a search or by Escape.
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(script.unexpected(), 0);
        if (c.opened) {
            EXPECT_EQ(script.stepsRun(), 1u);
            EXPECT_FALSE(seen.stayed);
            EXPECT_EQ(opened, QStringList({QString::fromUtf8(c.opened)}));
        } else {
            EXPECT_EQ(script.stepsRun(), 2u);
            EXPECT_TRUE(seen.stayed);
            EXPECT_EQ(seen.fromAfter, QString::fromUtf8(c.from));
            EXPECT_EQ(warning.title, QStringLiteral("Warning"));
            EXPECT_EQ(warning.text, QStringLiteral("Please, fill all required fields and try again!"));
            EXPECT_EQ(warning.icon, QMessageBox::Warning);
            EXPECT_EQ(opened, QStringList());
        }
    }
}

// The box starts ticked. Only Next with the box still ticked opens the uninstall page; clearing
// the box or closing with the close box opens nothing.
TEST_F(SmallWindowsTest, UninstallPageOpensThePageOnlyForNextWithTheBoxTicked) {
    const struct {
        const char* name;
        bool clearBox;
        bool next;
        QStringList opened;
    } cases[] = {
        {"Next, ticked", false, true, {"https://www.tolvane.example/rastoc/uninstall.html"}},
        {"Next, cleared", true, true, {}},
        {"close box", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        QString title, boxText;
        bool ticked = false;
        QRect boxPlace, nextPlace;
        ModalScript script({[&](QWidget* page) {
            title = page->windowTitle();
            auto* box = Child<QCheckBox>(page, "FullUninstallBox");
            auto* next = Child<QPushButton>(page, "NextButton");
            ticked = box->isChecked();
            boxText = box->text();
            boxPlace = box->geometry();
            nextPlace = next->geometry();
            // A real mouse click toggles the box as the user would, here from ticked to cleared.
            if (c.clearBox) QTest::mouseClick(box, Qt::LeftButton);
            if (c.next)
                next->click();
            else
                page->close();
        }});
        RunUninstallPage();
        EXPECT_EQ(script.stepsRun(), 1u);
        EXPECT_EQ(title, QStringLiteral("Uninstall"));
        EXPECT_EQ(boxText, QStringLiteral("Full Uninstall - Visit Uninstall Center"));
        EXPECT_TRUE(ticked);
        EXPECT_EQ(boxPlace, QRect(30, 20, 250, 20));
        EXPECT_EQ(nextPlace, QRect(200, 60, 80, 25));
        EXPECT_EQ(opened, c.opened);
    }
}

// The steps answer the boxes in call order: ShowWarning's box goes to the first step, ShowError's
// to the second. Each call returns once its box has been dismissed.
TEST_F(SmallWindowsTest, WarningAndErrorBoxesCarryTheirTitlesAndIcons) {
    SeenMessage warning, error;
    ModalScript script({PressInBox(QMessageBox::Ok, &warning), PressInBox(QMessageBox::Ok, &error)});
    ShowWarning(QStringLiteral("Careful"));
    ShowError(QStringLiteral("Broken"));
    EXPECT_EQ(warning.title, QStringLiteral("Warning"));
    EXPECT_EQ(warning.text, QStringLiteral("Careful"));
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_EQ(warning.buttons, QMessageBox::Ok);
    EXPECT_EQ(error.title, QStringLiteral("Error"));
    EXPECT_EQ(error.text, QStringLiteral("Broken"));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
}

// Without a window manager no window may be active; the small windows and
// boxes still belong to the main window, so they open over it, not in the
// middle of the screen.
TEST_F(SmallWindowsTest, WindowsOpenOverTheMainWindowEvenWhenNoWindowIsActive) {
    QMainWindow main;
    // The global main window is swapped for a local one and put back at the end.
    QMainWindow* const previous = MainWindow.window;
    MainWindow.window = &main;
    // With no active window, DialogOwner has to fall back to MainWindow.window.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(DialogOwner(), &main);

    QWidget* aboutOwner = nullptr;
    QWidget* boxOwnerInsideAbout = nullptr;
    // The steps match the calls in order: About first, then the converter finder.
    ModalScript script({[&](QWidget* about) {
                            aboutOwner = about->parentWidget();
                            // A box asked for while About is open belongs to About.
                            EXPECT_EQ(DialogOwner(), about);
                            // Kept so the outer check can confirm that an owner was returned at
                            // all.
                            boxOwnerInsideAbout = DialogOwner();
                            about->close();
                        },
                        [&](QWidget* finder) {
                            // Once About has closed, the next window again belongs to the main
                            // window.
                            EXPECT_EQ(finder->parentWidget(), &main);
                            finder->close();
                        }});
    OpenAbout();
    OpenFindConverter();
    EXPECT_EQ(aboutOwner, &main);
    EXPECT_NE(boxOwnerInsideAbout, nullptr);
    MainWindow.window = previous;
}
