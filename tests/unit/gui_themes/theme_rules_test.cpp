#include <gtest/gtest.h>

#include <climits>

#include "gui/image_sets.h"
#include "gui/themes.h"

namespace {

TEST(ReadThemeValue, FollowsTheSectionAndLineRules) {
    const struct {
        const char* text;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"[Theme]\r\nName=Hand\r\n", "Theme", "Name", "Hand"},
        // Section and key ignore letter case.
        {"[icons]\r\nconvert=Big.PNG\r\n", "Icons", "Convert", "Big.PNG"},
        {"[ICONS]\r\nNEW=new\r\n", "icons", "new", "new"},
        // The key is a prefix of the line.
        {"[Theme]\r\nNameX=Other\r\n", "Theme", "Name", "Other"},
        // Only the text between the first and the second equals sign.
        {"[S]\r\na=b=c\r\n", "S", "a", "b"},
        {"[S]\r\na==c\r\n", "S", "a", ""},
        // A last line without CR LF gives nothing.
        {"[Theme]\r\nName=Hand", "Theme", "Name", ""},
        // Lines must end in CR LF; a bare LF does not start a line.
        {"[Theme]\nName=Hand\n", "Theme", "Name", ""},
        // The key must start a line.
        {"[Theme]Name=Hand\r\n", "Theme", "Name", ""},
        {"[Theme]\r\n Name=Hand\r\n", "Theme", "Name", ""},
        // Missing section, key, or equals sign.
        {"[Theme]\r\nName=Hand\r\n", "Other", "Name", ""},
        {"[Theme]\r\nTitle=Hand\r\n", "Theme", "Name", ""},
        {"[Theme]\r\nName\r\n", "Theme", "Name", ""},
        {"", "Theme", "Name", ""},
        // A key in a later section is not in this one.
        {"[A]\r\nx=1\r\n[B]\r\nName=2\r\n", "A", "Name", ""},
        {"[A]\r\nx=1\r\n[B]\r\nName=2\r\n", "B", "Name", "2"},
        // The first hit after the header counts, even in a later section.
        {"[A]\r\n[B]\r\nName=2\r\n[A]\r\nName=1\r\n", "A", "Name", ""},
        // A "[" inside a value ends the section there.
        {"[Icons]\r\nNew=a[1]\r\nAdd=b\r\n", "Icons", "Add", ""},
        // Blanks, then tabs, then CR, then LF come off both ends, in that order.
        {"[S]\r\nk= \tv\t \r\n", "S", "k", "v"},
        {"[S]\r\nk=\t v \t\r\n", "S", "k", " v "},
        {"[S]\r\nk=   \r\n", "S", "k", ""},
        // The section header may stand anywhere.
        {"junk[Theme]\r\nName=Hand\r\n", "Theme", "Name", "Hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf8(c.text).toHtmlEscaped().toStdString() << " / " << c.section
                                        << " / " << c.key);
        EXPECT_EQ(ReadThemeValue(QString::fromUtf8(c.text), QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.value));
    }
}

TEST(ThemeImageName, TakesAValueWithPngWholeAndCompletesTheRest) {
    const struct {
        const char* value;
        int size;
        const char* name;
    } cases[] = {
        {"new", 16, "new_16.png"},         {"new", 48, "new_48.png"},      {"Big.PNG", 16, "Big.PNG"},
        {"big.Png", 64, "big.Png"},        {"x.png.bak", 32, "x.png.bak"}, {"icons/new", 24, "icons/new_24.png"},
        {"new.jpg", 16, "new.jpg_16.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ThemeImageName(QString::fromUtf8(c.value), c.size), QString::fromUtf8(c.name));
    }
}

TEST(ToolBarIconSize, MapsUiSizeAndFallsBackTo16) {
    const struct {
        int32_t uiSize;
        int pixels;
    } cases[] = {
        {0, 16}, {1, 24}, {2, 32}, {3, 48}, {4, 64}, {5, 16}, {7, 16}, {-1, 16}, {INT_MIN, 16}, {INT_MAX, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiSize);
        EXPECT_EQ(ToolBarIconSize(c.uiSize), c.pixels);
    }
}

}  // namespace
