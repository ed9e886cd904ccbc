/*
 * Tests the preferences dialog through its named child widgets: its layout and page switching, how
 * OK, Cancel and Defaults store or drop settings, the clamping of number boxes, the rules that
 * enable or hide rows, the colour, font and file pickers, and the timestamp field. Each test gets
 * a fresh main window from the fixture, whose config folder is a temporary directory, so the
 * presence of config.ini tells whether anything was saved. Controls are looked up by object name
 * in whichever preferences window is open. Modal dialogs opened by a click are answered from a
 * zero-delay timer that fires inside that dialog's own loop. Settings are compared against a
 * snapshot taken beforehand.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

#include "batch/job.h"
#include "gui/commands.h"
#include "gui/image_sets.h"
#include "gui/main_window.h"
#include "gui/preferences.h"
#include "gui/themes.h"
#include "platform/desktop.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "strings/string_table.h"
#include "tests/unit/settings_snapshot.h"

namespace {

// Listed in the order of the page list. Each page widget is named with "Page" appended, e.g.
// "Output" gives "OutputPage". The tests pass the same index as the start page: Open(1) is
// Interface, 6 Frame, 7 Watermark and 8 Advanced.
const char* const kPageNames[] = {"General",    "Interface", "Input",     "Output",  "Transform",
                                  "Adjustment", "Frame",     "Watermark", "Advanced"};

template <typename T>
T* Control(const char* name) {
    // Gives nullptr when no preferences window is open, or when no child has this name and type.
    // Tests can therefore call it after the dialog closed. findChild searches all descendants, so
    // controls inside pages and scroll areas are found too.
    return PreferencesWindow() ? PreferencesWindow()->findChild<T*>(QLatin1String(name)) : nullptr;
}

void Press(const char* button) {
    // A real mouse click, so the button's clicked signal runs as it would for a user. A dialog
    // opened by the click runs its loop inside this call, so its answer has to be scheduled
    // before.
    QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
}

// Runs a step on the modal dialog of type D as soon as its own loop runs.
template <typename D>
void WhenOpen(std::function<void(D*)> step) {
    // The zero-delay timer waits until an event loop runs. That is the exec loop of the dialog
    // opened by the next action, so WhenOpen must be called before that action.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        // A failing ASSERT here returns only from this lambda: the test fails and the step is not
        // run.
        ASSERT_NE(dialog, nullptr);
        step(dialog);
    });
}

void Answer(QMessageBox::StandardButton answer, QString* text) {
    // Stores the box's title and text joined by '|' into *text, e.g. "Reset to Defaults|Are you
    // sure...", then clicks the given button. The QString must outlive the dialog.
    WhenOpen<QMessageBox>([answer, text](QMessageBox* box) {
        *text = box->windowTitle() + u'|' + box->text();
        box->button(answer)->click();
    });
}

// Types into a number box as a user does: the old text selected first.
void Type(QAbstractSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // Sends one key event per character, so the box checks each partial input as it would for a
    // user.
    QTest::keyClicks(box, text);
}

// A main window as start-up builds it, with config.ini in a temporary folder
// and the themes beside the test program.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saves the caller's XDG_CONFIG_HOME and points it at the temporary folder, so config.ini
        // lands where ConfigPath looks. TearDown puts it back.
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        oldProgramFolder = ConversionJob.programFolder;
        // The trailing slash lets other paths be appended directly to the program folder.
        ConversionJob.programFolder = QCoreApplication::applicationDirPath() + u'/';
        // Registers the desktop size before the window is built; TearDown clears it again with an
        // empty size.
        RegisterPrimaryDesktopSize({800, 800});
        LoadDefaultSettings(false);
        LoadStringTable(QString());
        ListThemes();
        LoadBuiltInImages();
        LoadThemeImages(true, true, true);
        BuildMainWindow();
        FinishMainWindowStart();
        // Makes the main window active, so the modal dialogs opened by the tests have an active
        // parent.
        QApplication::setActiveWindow(MainWindow.window);
    }
    void TearDown() override {
        // Closes a dialog that a failing test left open, so it cannot be found by the next test.
        if (PreferencesWindow()) PreferencesWindow()->reject();
        // Deletion of closed windows is deferred. Flushing it here makes sure the dialog is gone
        // before the main window is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DestroyMainWindow();
        RegisterPrimaryDesktopSize({});
        ConversionJob.programFolder = oldProgramFolder;
        // Both job fields are changed by the tests and live outside the fixture, so they are reset
        // for the next test.
        ConversionJob.preferencesStartPage = 0;
        ConversionJob.interfaceRefresh = 0;
        // Relists the themes because some tests clear or replace ThemeList.
        ListThemes();
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
    }
    // The settings file that OK and Defaults write. Tests check whether it exists to tell a save
    // apart from a discard.
    QString ConfigPath() const { return configHome.filePath(QStringLiteral("Tolvane/rastoc/config.ini")); }
    static void Open(int page = kGeneralPage) {
        // The start page has to be set before OpenPreferences, which reads it. A failing ASSERT
        // ends only this helper, not the test that called it.
        ConversionJob.preferencesStartPage = page;
        OpenPreferences();
        ASSERT_NE(PreferencesWindow(), nullptr);
    }

    // Deleted with its contents when the fixture ends, so each test starts without a config.ini.
    QTemporaryDir configHome;
    QByteArray oldConfigHome;
    QString oldProgramFolder;
};

}  // namespace

TEST_F(PreferencesTest, WindowHasItsPartsAtTheirPlaces) {
    Open();
    QDialog* window = PreferencesWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences..."));
    // The dialog has a fixed size, and every rectangle below is measured inside it.
    EXPECT_EQ(window->size(), QSize(600, 350));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->parentWidget(), MainWindow.window);
    const struct {
        const char* name;
        QRect place;
        const char* text;
    } parts[] = {
        {"PageList", {10, 10, 120, 295}, nullptr},    {"HeaderStrip", {140, 10, 450, 30}, nullptr},
        {"PageTitle", {150, 17, 330, 20}, "General"}, {"DefaultsButton", {10, 315, 80, 25}, "Defaults"},
        {"OkButton", {420, 315, 80, 25}, "OK"},       {"CancelButton", {510, 315, 80, 25}, "Cancel"},
    };
    // Each entry is checked for its place. Its text is checked only when it is a button or a
    // label. A nullptr text compares as an empty one.
    for (const auto& p : parts) {
        SCOPED_TRACE(p.name);
        QWidget* widget = Control<QWidget>(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.place);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), QLatin1String(p.text));
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), QLatin1String(p.text));
        }
    }
    EXPECT_TRUE(Control<QLabel>("PageTitle")->font().bold());
    auto* list = Control<QTreeWidget>("PageList");
    ASSERT_EQ(list->topLevelItemCount(), 9);
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(kPageNames[p]);
        EXPECT_EQ(list->topLevelItem(p)->text(0), QLatin1String(kPageNames[p]));
        // Builds the object name, e.g. "WatermarkPage". All nine pages share one rectangle right
        // of the list and below the header strip.
        QWidget* page = Control<QWidget>((QLatin1String(kPageNames[p]) + QStringLiteral("Page")).toUtf8().constData());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->geometry(), QRect(140, 50, 450, 255));
        // Choosing a page in the list shows it alone and titles the header.
        list->setCurrentItem(list->topLevelItem(p));
        EXPECT_EQ(Control<QLabel>("PageTitle")->text(), QLatin1String(kPageNames[p]));
        // Checks all nine pages, so a second page left visible would fail.
        for (int other = 0; other < 9; ++other)
            EXPECT_EQ(
                window->findChild<QWidget*>(QLatin1String(kPageNames[other]) + QStringLiteral("Page"))->isHidden(),
                other != p);
    }
    // The Transform page holds a scroll area that fills the page. Its content is 375 pixels tall
    // against 255 shown, so it scrolls by 10 pixels per step.
    auto* transform = Control<QScrollArea>("TransformArea");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->geometry(), QRect(0, 0, 450, 255));
    EXPECT_EQ(transform->widget()->size(), QSize(420, 375));
    EXPECT_EQ(transform->verticalScrollBar()->singleStep(), 10);
    // Every label fits its place in the font the window uses.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels without text are skipped. For the rest, the pixel width of the text in the
        // label's own font must not exceed the label's width.
        if (label->text().isEmpty()) continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
    }
}

// Only the output-options command opens on a page other than General.
TEST_F(PreferencesTest, OptionsButtonOpensOutputAndTheMenuGeneral) {
    CommandAction(CmdOutputOptions)->trigger();
    ASSERT_NE(PreferencesWindow(), nullptr);
    EXPECT_EQ(Control<QLabel>("PageTitle")->text(), QStringLiteral("Output"));
    EXPECT_FALSE(Control<QWidget>("OutputPage")->isHidden());
    EXPECT_EQ(Control<QTreeWidget>("PageList")->currentItem()->text(0), QStringLiteral("Output"));
    // The command resets the start page to 0 after opening. Because of that, the Preferences
    // command that follows opens on General.
    EXPECT_EQ(ConversionJob.preferencesStartPage, 0);
    Press("CancelButton");
    EXPECT_EQ(PreferencesWindow(), nullptr);
    CommandAction(CmdPreferences)->trigger();
    ASSERT_NE(PreferencesWindow(), nullptr);
    EXPECT_EQ(Control<QLabel>("PageTitle")->text(), QStringLiteral("General"));
}

// Gives every kind of control a value other than its default. Pressing OK with no edits must store
// exactly what was loaded, so each control has to read back the value it showed.
TEST_F(PreferencesTest, OkWithoutEditsStoresWhatItShowed) {
    // Values away from the defaults, one of each kind of row.
    auto& s = ConversionSettings;
    s.general.updateRange = 4;
    s.general.saveWindowPosition = 0;
    s.interface.uiSize = 1;
    s.output.psdBpp = 32;
    s.output.jpgQuality = 40;
    s.transform.doImageRotation = 1;
    s.transform.imageRotationType = 1;
    s.transform.imageRotation = 45;
    s.transform.imageRotationBackColor = QStringLiteral("12AB34");
    s.transform.imageWidth = 50;
    s.transform.imageWidthUnit = 1;
    s.adjustment.imageBrightness = -20;
    s.adjustment.imageContrast = 30;
    s.adjustment.imageGamma = 2.2f;
    s.adjustment.doImageColorCorrection = 1;
    s.frame.doFrame = 1;
    s.frame.solidTop = 7;
    s.frame.solidBottomColor = QStringLiteral("FF8000");
    s.watermark.doWatermark = 2;
    s.watermark.text = QStringLiteral("Mine");
    s.watermark.fontColor = QStringLiteral("FF0000");
    s.watermark.fontStyle = 3;
    s.watermark.image = QStringLiteral("/tmp/mark.png");
    s.watermark.imagePosition = 4;
    s.advanced.filenameMask = QStringLiteral("%filename%_x.%ext%");
    s.advanced.fileTimestamp = 2;
    s.advanced.customTimestamp = 1700000045;
    s.advanced.outFoldersNumber = 9;
    const auto before = SettingsSnapshot();
    Open();
    Press("OkButton");
    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_EQ(SettingsChangedSince(before), QStringList());
    // OK writes config.ini even when nothing changed.
    EXPECT_TRUE(QFile::exists(ConfigPath()));
}

// Each way of closing is tried with edits pending in a check box, a text field and a list.
TEST_F(PreferencesTest, CancelEscapeAndTheCloseBoxStoreNothing) {
    const struct {
        const char* name;
        void (*close)();
    } ways[] = {
        {"Cancel", [] { Press("CancelButton"); }},
        {"Escape", [] { QTest::keyClick(PreferencesWindow(), Qt::Key_Escape); }},
        {"close box", [] { PreferencesWindow()->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const auto before = SettingsSnapshot();
        Open();
        Control<QCheckBox>("DoImageRotationCheck")->setChecked(true);
        Control<QLineEdit>("FilenameMask")->setText(QStringLiteral("changed"));
        Control<QComboBox>("IconSizeList")->setCurrentIndex(0);
        way.close();
        // Closing deletes the dialog later; flushing the deletes lets the nullptr check see the
        // result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PreferencesWindow(), nullptr);
        EXPECT_EQ(SettingsChangedSince(before), QStringList());
        EXPECT_FALSE(QFile::exists(ConfigPath()));
        // Icon size index 0 gives 16x16 once applied (see OkAppliesANewIconSizeOrTheme). A toolbar
        // still at 32x32 shows the pending choice was never applied.
        EXPECT_EQ(MainWindow.toolBar->iconSize(), QSize(32, 32));
    }
}

TEST_F(PreferencesTest, NumberBoxesClampWhatIsTypedAndFollowTheirSliders) {
    Open();
    // The rows of the threshold level and the rotation angle take input only when ticked.
    Control<QCheckBox>("ThresholdCheck")->setChecked(true);
    Control<QCheckBox>("DoImageRotationCheck")->setChecked(true);
    const struct {
        const char* box;
        const char* slider;
        const char* typed;
        // value is what the box keeps, and position is where its slider ends up. Brightness and
        // contrast sliders are shifted by 100: -100 is at 0, 100 at 200, and -40 at 60.
        int value, position;
    } cases[] = {
        {"JpgQualityBox", "JpgQuality", "150", 100, 100},
        {"BrightnessBox", "Brightness", "250", 100, 200},
        {"BrightnessBox", "Brightness", "-150", -100, 0},
        {"ContrastBox", "Contrast", "-40", -40, 60},
        {"TextOpacityBox", "TextOpacity", "0", 1, 1},
        {"RotationAngleBox", "RotationAngle", "400", 360, 360},
        {"OutFoldersNumberBox", "OutFoldersNumber", "99", 50, 50},
        {"ThresholdLevelBox", "ThresholdLevel", "128", 128, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto* box = Control<QSpinBox>(c.box);
        ASSERT_NE(box, nullptr);
        // Input beyond a box's range is clamped to the nearest limit, e.g. 150 becomes 100 and 0
        // becomes the opacity minimum of 1. The box then shows the clamped number.
        Type(box, QLatin1String(c.typed));
        EXPECT_EQ(box->value(), c.value);
        EXPECT_EQ(box->text(), QString::number(c.value));
        EXPECT_EQ(Control<QSlider>(c.slider)->value(), c.position);
    }
    // The link works the other way too: slider position 0 puts the brightness box at its minimum
    // of -100.
    Control<QSlider>("Brightness")->setValue(0);
    EXPECT_EQ(Control<QSpinBox>("BrightnessBox")->text(), QStringLiteral("-100"));

    // The gamma box reads decimals; what it shows has two.
    auto* gamma = Control<QDoubleSpinBox>("GammaBox");
    auto* gammaSlider = Control<QSlider>("Gamma");
    const struct {
        const char* typed;
        const char* shown;
        int position;
    } gammas[] = {
        {"1.5", "1.50", 150}, {"0", "0.01", 1}, {"12", "9.99", 999}, {"2.226", "2.23", 223}, {"0.5", "0.50", 50}};
    for (const auto& g : gammas) {
        SCOPED_TRACE(g.typed);
        Type(gamma, QLatin1String(g.typed));
        // "12" is skipped because its text does not stay as typed before Return.
        if (QLatin1String(g.typed) != QLatin1String("12")) {
            EXPECT_EQ(gamma->text(), QLatin1String(g.typed));  // left as typed until the box is done
        }
        // Return commits the typed text. Only then is it rounded, clamped and passed to the
        // slider.
        QTest::keyClick(gamma, Qt::Key_Return);
        EXPECT_EQ(gamma->text(), QLatin1String(g.shown));
        EXPECT_EQ(gammaSlider->value(), g.position);
    }
    gammaSlider->setValue(100);
    EXPECT_EQ(gamma->text(), QStringLiteral("1.00"));
    // One step adds 0.01 and moves the slider by one position.
    gamma->stepBy(1);
    EXPECT_EQ(gamma->text(), QStringLiteral("1.01"));
    EXPECT_EQ(gammaSlider->value(), 101);
    Press("OkButton");
    // OK stores the last value of each box: 1.01 from the step, 100 from typing 150, and -100 from
    // the slider set to 0.
    EXPECT_FLOAT_EQ(ConversionSettings.adjustment.imageGamma, 1.01f);
    EXPECT_EQ(ConversionSettings.output.jpgQuality, 100);
    EXPECT_EQ(ConversionSettings.adjustment.imageBrightness, -100);
}

TEST_F(PreferencesTest, OkSetsColourCorrectionFromTheFourValues) {
    const struct {
        const char* name;
        void (*edit)();
        int8_t correction;
    } cases[] = {
        {"none", [] {}, 0},
        {"brightness", [] { Control<QSpinBox>("BrightnessBox")->setValue(5); }, 1},
        {"contrast", [] { Control<QSpinBox>("ContrastBox")->setValue(-3); }, 1},
        {"gamma", [] { Control<QSlider>("Gamma")->setValue(99); }, 1},
        {"invert", [] { Control<QCheckBox>("InvertCheck")->setChecked(true); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads the defaults on each pass, so an edit from one case does not carry into the
        // next.
        LoadDefaultSettings(false);
        // Starts the flag at the opposite of the expected result, so the test shows that OK
        // recomputes it. The flag is 0 with all four values at their defaults and 1 when any one
        // changes, e.g. gamma slider 99 means 0.99.
        ConversionSettings.adjustment.doImageColorCorrection = int8_t(1 - c.correction);
        Open();
        c.edit();
        Press("OkButton");
        EXPECT_EQ(ConversionSettings.adjustment.doImageColorCorrection, c.correction);
    }
}

TEST_F(PreferencesTest, EnablingAndVisibilityRulesFollowTheirControls) {
    ConversionSettings.transform.imageRotation = 45;
    ConversionSettings.transform.imageRotationType = 1;
    Open();
    // Unticked rotation disables its rows, which keep their values for OK.
    auto* rotation = Control<QCheckBox>("DoImageRotationCheck");
    EXPECT_FALSE(rotation->isChecked());
    for (const char* name : {"RotationTypeList", "RotationAngle", "RotationAngleBox", "RotationBackColor",
                             "RotationBackColorHex", "RotationTypeListLabel"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    rotation->setChecked(true);
    EXPECT_TRUE(Control<QWidget>("RotationAngleBox")->isEnabled());
    rotation->setChecked(false);

    const struct {
        const char* controller;
        int index;
        const char* row;
        bool enabled;
    } lists[] = {
        {"RawLoadAsList", 3, "RawHeaderSize", false},       {"RawLoadAsList", 3, "RawToneMappingList", false},
        {"RawLoadAsList", 1, "RawImageWidth", true},        {"RawLoadAsList", 1, "RawToneMappingList", false},
        {"RawLoadAsList", 4, "RawImageHeight", false},      {"RawLoadAsList", 5, "RawToneMappingList", true},
        {"RawLoadAsList", 0, "RawHeaderSizeUnit", false},   {"FileTimestampList", 2, "CustomTimestamp", true},
        {"FileTimestampList", 1, "CustomTimestamp", false},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(std::string(l.controller) + " " + std::to_string(l.index) + " " + l.row);
        Control<QComboBox>(l.controller)->setCurrentIndex(l.index);
        EXPECT_EQ(Control<QWidget>(l.row)->isEnabled(), l.enabled);
    }
    // The threshold slider starts disabled because its check box is unticked.
    EXPECT_FALSE(Control<QWidget>("ThresholdLevel")->isEnabled());
    Control<QCheckBox>("ThresholdCheck")->setChecked(true);
    EXPECT_TRUE(Control<QWidget>("ThresholdLevelBox")->isEnabled());
    Control<QCheckBox>("DoImageResizeCheck")->setChecked(true);
    for (const char* name : {"ImageWidth", "ImageHeightUnit", "KeepAspectRatioCheck", "ResizeAlgorithmList"})
        EXPECT_TRUE(Control<QWidget>(name)->isEnabled()) << name;

    const struct {
        const char* controller;
        int index;
        // Which of the three areas are shown after the list is set. Rows run in order: frame type
        // 1 from the first row stays in effect through the watermark rows, so the solid area stays
        // shown until the last row sets frame type 0.
        bool solid, text, image;
    } areas[] = {{"FrameTypeList", 1, true, false, false},
                 {"WatermarkTypeList", 1, true, true, false},
                 {"WatermarkTypeList", 2, true, false, true},
                 {"WatermarkTypeList", 0, true, false, false},
                 {"FrameTypeList", 0, false, false, false}};
    for (const auto& a : areas) {
        SCOPED_TRACE(std::string(a.controller) + " " + std::to_string(a.index));
        Control<QComboBox>(a.controller)->setCurrentIndex(a.index);
        EXPECT_EQ(Control<QWidget>("SolidFrameArea")->isHidden(), !a.solid);
        EXPECT_EQ(Control<QWidget>("TextWatermarkArea")->isHidden(), !a.text);
        EXPECT_EQ(Control<QWidget>("ImageWatermarkArea")->isHidden(), !a.image);
    }
    // Only the output group of "psd" shows; the scale rows and keep-subfolders never do.
    EXPECT_FALSE(Control<QWidget>("PsdOutputGroup")->isHidden());
    EXPECT_TRUE(Control<QWidget>("JpgOutputGroup")->isHidden());
    for (const char* name : {"TextScale", "ImageScaleBox", "KeepSubfoldersCheck", "KeepSubfoldersCheckLabel"})
        EXPECT_TRUE(Control<QWidget>(name)->isHidden()) << name;

    Press("OkButton");
    // The rotation stays off while its angle 45 and type 1 are stored as they were.
    EXPECT_EQ(ConversionSettings.transform.doImageRotation, 0);
    EXPECT_EQ(ConversionSettings.transform.imageRotation, 45);
    EXPECT_EQ(ConversionSettings.transform.imageRotationType, 1);
}

TEST_F(PreferencesTest, AnIconSizeTheListLacksIsKeptWithoutARefresh) {
    // None of these stored sizes has an entry in the icon size list, so the list shows no
    // selection (index -1).
    for (const int32_t stored : {3, 4, 7}) {
        SCOPED_TRACE(stored);
        ConversionSettings.interface.uiSize = stored;
        QToolBar* bar = MainWindow.toolBar;
        Open();
        EXPECT_EQ(Control<QComboBox>("IconSizeList")->currentIndex(), -1);
        Press("OkButton");
        // OK stores the unlisted size unchanged. The same toolbar pointer shows the toolbar was
        // not rebuilt.
        EXPECT_EQ(ConversionSettings.interface.uiSize, stored);
        EXPECT_EQ(MainWindow.toolBar, bar);
    }
}

TEST_F(PreferencesTest, OkAppliesANewIconSizeOrTheme) {
    // Keeps the menu bar pointer to tell later whether OK rebuilt it.
    QMenuBar* menus = MainWindow.window->menuBar();
    Open(1);
    auto* sizes = Control<QComboBox>("IconSizeList");
    EXPECT_EQ(sizes->currentText(), QStringLiteral("Large"));
    sizes->setCurrentIndex(0);
    Press("OkButton");
    EXPECT_EQ(ConversionSettings.interface.uiSize, 0);
    // Index 0 means size 0, which gives 16x16 icons. The toolbar images are reloaded at that size.
    EXPECT_EQ(MainWindow.toolBar->iconSize(), QSize(16, 16));
    EXPECT_EQ(ToolBarImages.value(QStringLiteral("New")).size(), QSize(16, 16));
    EXPECT_EQ(MainWindow.window->menuBar(), menus);  // only the tool bar reloads

    Open(1);
    auto* themes = Control<QComboBox>("ThemeList");
    QStringList names;
    for (int i = 0; i < themes->count(); ++i) names << themes->itemText(i);
    // The list shows the themes' display names, while OK stores the key, e.g. "flat" for "Flat".
    EXPECT_EQ(names, QStringList({"Flat", "Hand-drawn"}));
    EXPECT_EQ(themes->currentText(), QStringLiteral("Hand-drawn"));
    themes->setCurrentIndex(0);
    Press("OkButton");
    EXPECT_EQ(ConversionSettings.interface.uiTheme, QStringLiteral("flat"));
    // A new menu bar after a theme change shows the whole window was rebuilt. interfaceRefresh is
    // back at 0 afterwards.
    EXPECT_NE(MainWindow.window->menuBar(), menus);
    EXPECT_EQ(ConversionJob.interfaceRefresh, 0);
}

TEST_F(PreferencesTest, ThemeListShowsNoneWithoutArchivesAndKeysForNamelessOnes) {
    // With no themes listed, the list offers a single "None" entry, and OK stores an empty theme
    // key.
    ThemeList.clear();
    Open(1);
    auto* themes = Control<QComboBox>("ThemeList");
    ASSERT_EQ(themes->count(), 1);
    EXPECT_EQ(themes->itemText(0), QStringLiteral("None"));
    Press("OkButton");
    EXPECT_EQ(ConversionSettings.interface.uiTheme, QString());

    // One theme has a display name and one has none. The nameless one shows its key, "Alpha".
    ThemeList = {{QStringLiteral("zeta"), QStringLiteral("Zeta Icons")}, {QStringLiteral("Alpha"), QString()}};
    ConversionSettings.interface.uiTheme = QStringLiteral("zeta");
    Open(1);
    themes = Control<QComboBox>("ThemeList");
    ASSERT_EQ(themes->count(), 2);
    EXPECT_EQ(themes->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(themes->itemText(1), QStringLiteral("Zeta Icons"));
    // The items come as Alpha, then Zeta Icons, not in ThemeList's order. The stored key "zeta"
    // selects index 1.
    EXPECT_EQ(themes->currentIndex(), 1);
}

TEST_F(PreferencesTest, DefaultsAsksFirstAndNoKeepsEverything) {
    ConversionSettings.output.jpgQuality = 40;
    Open();
    Control<QLineEdit>("FilenameMask")->setText(QStringLiteral("edited"));
    const auto before = SettingsSnapshot();
    QString asked;
    // The answer is scheduled before the press because the message box runs its loop inside the
    // click.
    Answer(QMessageBox::No, &asked);
    Press("DefaultsButton");
    EXPECT_EQ(asked, QStringLiteral("Reset to Defaults|Are you sure you want to reset all your settings to the default "
                                    "values?"));
    ASSERT_NE(PreferencesWindow(), nullptr);
    // Answering No leaves the dialog open with its edits. Settings and the config file are
    // untouched.
    EXPECT_EQ(Control<QLineEdit>("FilenameMask")->text(), QStringLiteral("edited"));
    EXPECT_EQ(SettingsChangedSince(before), QStringList());
    EXPECT_FALSE(QFile::exists(ConfigPath()));
}

TEST_F(PreferencesTest, DefaultsYesResetsSavesAppliesAndCloses) {
    ConversionSettings.interface.uiSize = 0;
    // Applies size 0 before opening, so the toolbar starts at 16x16. The 32x32 check at the end
    // then shows that Defaults reapplied the interface.
    ConversionJob.interfaceRefresh = 2;
    ApplyInterfaceChanges();
    ConversionSettings.output.jpgQuality = 40;
    ConversionSettings.transform.keepAspectRatio = 0;
    ConversionSettings.watermark.fontColors = QStringLiteral("123456");
    Open();
    QString asked;
    Answer(QMessageBox::Yes, &asked);
    Press("DefaultsButton");
    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_EQ(ConversionSettings.output.jpgQuality, 95);
    EXPECT_EQ(ConversionSettings.transform.keepAspectRatio, 1);
    EXPECT_EQ(ConversionSettings.interface.uiSize, 2);
    // The single stored colour is replaced by the default list of nine, hence eight commas.
    EXPECT_EQ(ConversionSettings.watermark.fontColors.count(u','), 8);
    EXPECT_EQ(MainWindow.toolBar->iconSize(), QSize(32, 32));
    EXPECT_TRUE(QFile::exists(ConfigPath()));
}

TEST_F(PreferencesTest, ColourButtonTakesAChosenColourInUpperCaseHex) {
    ConversionSettings.frame.solidLeftColor = QStringLiteral("00ff00");
    Open(6);
    auto* hex = Control<QLineEdit>("SolidLeftColorHex");
    // The stored hex is shown in upper case. The field is read-only, so only the colour button can
    // change it.
    EXPECT_EQ(hex->text(), QStringLiteral("00FF00"));
    EXPECT_TRUE(hex->isReadOnly());
    QColor offered;
    WhenOpen<QColorDialog>([&offered](QColorDialog* dialog) {
        offered = dialog->currentColor();
        EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
        dialog->reject();
    });
    QTest::mouseClick(Control<QToolButton>("SolidLeftColor"), Qt::LeftButton);
    // The dialog opens on the current colour. Rejecting it leaves the field as it was.
    EXPECT_EQ(offered, QColor(0, 255, 0));
    EXPECT_EQ(hex->text(), QStringLiteral("00FF00"));

    WhenOpen<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0x12, 0xab, 0x34));
        dialog->accept();
    });
    QTest::mouseClick(Control<QToolButton>("SolidLeftColor"), Qt::LeftButton);
    EXPECT_EQ(hex->text(), QStringLiteral("12AB34"));
    // The button's icon is repainted in the chosen colour; a pixel inside the swatch is checked.
    EXPECT_EQ(Control<QToolButton>("SolidLeftColor")->icon().pixmap(34, 12).toImage().pixelColor(5, 5),
              QColor(0x12, 0xab, 0x34));
    // The setting changes only on OK; until then only the field and the icon hold the new colour.
    EXPECT_EQ(ConversionSettings.frame.solidLeftColor, QStringLiteral("00ff00"));
    Press("OkButton");
    EXPECT_EQ(ConversionSettings.frame.solidLeftColor, QStringLiteral("12AB34"));
}

TEST_F(PreferencesTest, ColourListsGrowAtOnceAndKeepWhatTheyGrewOnCancel) {
    Open(7);
    auto* colours = Control<QComboBox>("FontColorList");
    ASSERT_EQ(colours->count(), 9);
    EXPECT_EQ(colours->currentText(), QStringLiteral("White"));
    EXPECT_EQ(colours->itemText(3), QStringLiteral("Orange"));
    const QString stored = ConversionSettings.watermark.fontColors;
    const auto pick = [](QColor colour) {
        WhenOpen<QColorDialog>([colour](QColorDialog* dialog) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        });
        QTest::mouseClick(Control<QToolButton>("FontColorListButton"), Qt::LeftButton);
    };
    // Picking a colour already in the list selects its entry and does not grow the list.
    pick(QColor(255, 0, 0));  // already listed
    EXPECT_EQ(colours->count(), 9);
    EXPECT_EQ(colours->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(ConversionSettings.watermark.fontColors, stored);
    pick(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(colours->count(), 10);
    EXPECT_EQ(colours->currentText(), QStringLiteral("Color #123456"));
    // A new colour is appended to the stored list at once, before OK. Its entry is titled by its
    // hex code.
    EXPECT_EQ(ConversionSettings.watermark.fontColors, stored + QStringLiteral(",123456"));
    pick(QColor(0x80, 0x80, 0x00));  // a named colour not yet listed
    // A colour that has a name is titled by that name.
    EXPECT_EQ(colours->currentText(), QStringLiteral("Olive"));
    Press("CancelButton");
    // Cancel keeps the grown list but not the selection: the watermark font colour stays white
    // (FFFFFF). The separate back-colour list, which started equal to the font-colour list, is
    // untouched.
    EXPECT_EQ(ConversionSettings.watermark.fontColors, stored + QStringLiteral(",123456,808000"));
    EXPECT_EQ(ConversionSettings.watermark.fontColor, QStringLiteral("FFFFFF"));
    EXPECT_EQ(ConversionSettings.watermark.backColors, stored);
}

TEST_F(PreferencesTest, FontButtonTakesNameSizeAndStyle) {
    // A family with a bold italic face, so the dialog can offer one.
    QString family;
    // Takes the first family that offers a Bold Italic style. A machine without one fails the
    // ASSERT below.
    for (const QString& f : QFontDatabase::families())
        if (family.isEmpty() && QFontDatabase::styles(f).contains(QStringLiteral("Bold Italic"))) family = f;
    ASSERT_FALSE(family.isEmpty());
    ConversionSettings.watermark.fonts = QString();
    ConversionSettings.watermark.font = QStringLiteral("Arial");
    Open(7);
    auto* fonts = Control<QComboBox>("FontList");
    EXPECT_EQ(ConversionSettings.watermark.fonts, QStringLiteral("Arial"));  // an empty list starts with the font
    EXPECT_EQ(fonts->currentText(), QStringLiteral("Arial"));
    WhenOpen<QFontDialog>([family](QFontDialog* dialog) {
        EXPECT_TRUE(dialog->testOption(QFontDialog::DontUseNativeDialog));
        // The dialog opens at the stored font size of 14 points.
        EXPECT_EQ(dialog->currentFont().pointSize(), 14);
        QFont font(family, 20);
        font.setBold(true);
        font.setItalic(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    QTest::mouseClick(Control<QToolButton>("FontListButton"), Qt::LeftButton);
    // Commas are removed from the family name because the fonts setting is a comma-separated list.
    const QString chosen = QString(family).remove(u',');
    EXPECT_EQ(fonts->currentText(), chosen);
    EXPECT_EQ(Control<QLineEdit>("FontSize")->text(), QStringLiteral("20"));
    EXPECT_EQ(Control<QComboBox>("FontStyleList")->currentText(), QStringLiteral("Bold Italic"));
    // The chosen font is appended to the stored list at once. Cancel keeps it, but the selected
    // font stays Arial.
    EXPECT_EQ(ConversionSettings.watermark.fonts, QStringLiteral("Arial,") + chosen);
    Press("CancelButton");
    EXPECT_EQ(ConversionSettings.watermark.fonts, QStringLiteral("Arial,") + chosen);
    EXPECT_EQ(ConversionSettings.watermark.font, QStringLiteral("Arial"));
}

TEST_F(PreferencesTest, ImagePickerOffersItsFilterAndFillsTheField) {
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("mark.png"));
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte is written so the chosen file exists on disk.
    file.write("x");
    file.close();
    Open(7);
    auto* field = Control<QLineEdit>("WatermarkImage");
    // A folder path padded with blanks.
    field->setText(QStringLiteral("  ") + dir.path() + QStringLiteral("/  "));
    WhenOpen<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Watermark Image"));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList({"All Supported Files (*.jpg *.jpeg *.jpe *.jif *.png *.bmp *.rle *.dib)",
                               "JPEG File (*.jpg *.jpeg *.jpe *.jif)", "Portable Network Graphics (*.png)",
                               "Windows or OS/2 Bitmap (*.bmp *.rle *.dib)", "All Files (*.*)"}));
        dialog->reject();
    });
    QTest::mouseClick(Control<QToolButton>("WatermarkImageButton"), Qt::LeftButton);
    // Cancelling leaves the padded text as it was.
    EXPECT_TRUE(field->text().startsWith(QStringLiteral("  ")));  // cancelled: unchanged
    WhenOpen<QFileDialog>([image](QFileDialog* dialog) {
        dialog->selectFile(image);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(Control<QToolButton>("WatermarkImageButton"), Qt::LeftButton);
    // Accepting puts the exact chosen path in the field.
    EXPECT_EQ(field->text(), image);
}

TEST_F(PreferencesTest, TextAndNumberFieldsAreCleanedOnOk) {
    Open();
    // The text has blanks around it and tabs and line breaks inside. OK strips all of them, giving
    // "abc".
    Control<QLineEdit>("WatermarkText")->setText(QStringLiteral("  a\tb\r\nc  "));
    Control<QLineEdit>("FilenameMask")->setText(QStringLiteral(" %filename%\t.%ext% "));
    auto* left = Control<QLineEdit>("SolidLeft");
    left->setFocus();
    left->selectAll();
    // The field accepts digits only, so the minus and the letter are dropped as they are typed.
    QTest::keyClicks(left, QStringLiteral("1-2a3"));
    EXPECT_EQ(left->text(), QStringLiteral("123"));
    Control<QLineEdit>("SolidTop")->clear();
    Control<QComboBox>("ImageWidthUnit")->setCurrentIndex(1);
    Press("OkButton");
    EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("abc"));
    EXPECT_EQ(ConversionSettings.advanced.filenameMask, QStringLiteral("%filename%.%ext%"));
    EXPECT_EQ(ConversionSettings.frame.solidLeft, 123);
    // An empty number field is stored as 0.
    EXPECT_EQ(ConversionSettings.frame.solidTop, 0);
    EXPECT_EQ(ConversionSettings.transform.imageWidthUnit, 1);
}

TEST_F(PreferencesTest, CustomTimestampShowsTheStoredClockAndKeepsItsSeconds) {
    // Another zone than the machine's: the field must not shift the value.
    const QByteArray oldZone = qgetenv("TZ");
    // tzset makes the C time functions read the new TZ. The value is restored at the end of the
    // test.
    qputenv("TZ", "XST-5:30");
    tzset();
    const struct {
        int32_t stored;
        const char* shown;
    } cases[] = {{0, "1970/01/01 00:00"}, {1700000045, "2023/11/14 22:14"}, {2147483647, "2038/01/19 03:14"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ConversionSettings.advanced.customTimestamp = c.stored;
        Open(8);
        auto* field = Control<QDateTimeEdit>("CustomTimestamp");
        EXPECT_EQ(field->text(), QLatin1String(c.shown));
        EXPECT_EQ(field->maximumDate(), QDate(2038, 1, 19));
        Press("OkButton");
        // The field shows minutes only, yet OK with no edit stores the seconds unchanged, e.g. the
        // 45 of 1700000045.
        EXPECT_EQ(ConversionSettings.advanced.customTimestamp, c.stored);
    }
    ConversionSettings.advanced.customTimestamp = 1700000045;
    Open(8);
    auto* field = Control<QDateTimeEdit>("CustomTimestamp");
    field->setDateTime(field->dateTime().addSecs(120));
    Press("OkButton");
    // After an edit, only the minute is compared.
    EXPECT_EQ(ConversionSettings.advanced.customTimestamp / 60, (1700000045 + 120) / 60);
    if (oldZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
}
