/*
 * Tests the conversion between native byte strings and QString, and the escaping of control
 * characters for display. Valid UTF-8 decodes normally. Each byte of a sequence that is not valid
 * UTF-8 becomes the code unit 0xDC00 plus that byte, so 0xFF gives 0xDCFF, and EncodeNativeText
 * gives the exact bytes back. Surrogates outside that escape range encode as the replacement
 * character. EscapeControlCharacters turns C0, DEL and C1 units into visible escapes and keeps
 * every other unit.
 */
#include <gtest/gtest.h>

#include "platform/native_text.h"

namespace {

// Builds a QString from exact UTF-16 code units, so tests can give lone surrogates and control
// units directly.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t u : units) text.append(QChar(u));
    return text;
}

TEST(NativeText, DecodesUtf8AndEscapesEveryOtherByte) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ascii", "a.png", QStringLiteral("a.png")},
        {"two-byte", "caf\xC3\xA9", QStringLiteral("caf\u00E9")},
        {"four-byte", "\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
        {"lone continuation", "a\x80z", Units({u'a', 0xDC80, u'z'})},
        {"latin-1 byte", "\xFF.png", Units({0xDCFF, u'.', u'p', u'n', u'g'})},
        {"cut sequence", "\xE2\x82", Units({0xDCE2, 0xDC82})},
        {"overlong slash", "\xC0\xAF", Units({0xDCC0, 0xDCAF})},
        {"encoded surrogate", "\xED\xB2\x80", Units({0xDCED, 0xDCB2, 0xDC80})},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"lead then ascii", "\xC3(", Units({0xDCC3, u'('})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are checked, so each case also proves that its escapes round-trip.
        EXPECT_EQ(DecodeNativeText(c.bytes), c.text);
        EXPECT_EQ(EncodeNativeText(c.text), c.bytes);
    }
}

// Covers every two-byte input, and each pair again after the byte E0.
TEST(NativeText, EveryByteSequenceRoundTrips) {
    // All one- and two-byte sequences, and every byte after a three-byte lead.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            QByteArray bytes;
            bytes.append(static_cast<char>(a));
            bytes.append(static_cast<char>(b));
            ASSERT_EQ(EncodeNativeText(DecodeNativeText(bytes)), bytes) << a << " " << b;
            // After the lead E0 only A0 to BF may follow, so most of these inputs are overlong or
            // cut sequences that must survive as escapes.
            bytes.prepend('\xE0');
            ASSERT_EQ(EncodeNativeText(DecodeNativeText(bytes)), bytes) << a << " " << b;
        }
    }
}

// Only DC80 to DCFF stand for bytes. Any other low surrogate, or a high surrogate not followed by
// a low one, encodes as EF BF BD, the UTF-8 form of U+FFFD.
TEST(NativeText, SurrogatesThatNoDecodingMadeBecomeTheReplacementCharacter) {
    const struct {
        const char* name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"lone high", Units({0xD800}), "\xEF\xBF\xBD"},
        {"low below the escapes", Units({0xDC7F}), "\xEF\xBF\xBD"},
        {"low above the escapes", Units({0xDD00}), "\xEF\xBF\xBD"},
        {"high then ascii", Units({0xD83D, u'x'}), "\xEF\xBF\xBDx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeNativeText(c.text), c.bytes);
    }
}

TEST(EscapeControlCharacters, WritesControlCharactersAsVisibleEscapes) {
    const struct {
        const char* name;
        QString text;
        QString escaped;
    } cases[] = {
        {"plain name", QStringLiteral("/tmp/photo 1.png"), QStringLiteral("/tmp/photo 1.png")},
        {"empty", QString(), QString()},
        {"newline", QStringLiteral("a\nb.png"), QStringLiteral("a\\nb.png")},
        {"tab and return", QStringLiteral("a\tb\r"), QStringLiteral("a\\tb\\r")},
        {"colour sequence", QStringLiteral("\x1b[31mred"), QStringLiteral("\\x1b[31mred")},
        {"bell", QStringLiteral("\a"), QStringLiteral("\\x07")},
        {"nul", Units({u'a', 0x0000, u'b'}), QStringLiteral("a\\x00b")},
        {"last of C0", Units({0x001F}), QStringLiteral("\\x1f")},
        {"space and tilde kept", QStringLiteral(" ~"), QStringLiteral(" ~")},
        {"delete", Units({0x007F}), QStringLiteral("\\x7f")},
        {"C1 control sequence introducer", Units({0x009B, u'2', u'J'}), QStringLiteral("\\u009b2J")},
        {"next line", Units({0x0085}), QStringLiteral("\\u0085")},
        {"first after C1 kept", Units({0x00A0}), Units({0x00A0})},
        {"accented and CJK kept", QStringLiteral("caf\u00E9 \u5199\u771F"), QStringLiteral("caf\u00E9 \u5199\u771F")},
        {"emoji kept", Units({0xD83D, 0xDE00}), Units({0xD83D, 0xDE00})},
        {"backslash kept", QStringLiteral("c:\\tmp\\n"), QStringLiteral("c:\\tmp\\n")},
        {"byte that is not UTF-8 kept", Units({0xDC80, 0xDC9B}), Units({0xDC80, 0xDC9B})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped);
    }
}

// For every unit below 0x100, a control must grow past one unit and any other unit stays single.
// No unit of any output may itself be a control.
TEST(EscapeControlCharacters, NoCodeUnitBelowSpaceOrInDeleteToC1Survives) {
    for (char16_t unit = 0; unit < 0x100; ++unit) {
        const QString escaped = EscapeControlCharacters(QString(QChar(unit)));
        const bool control = unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
        EXPECT_EQ(escaped.size() > 1, control) << int(unit);
        for (const QChar c : escaped)
            EXPECT_TRUE(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F)) << int(unit);
    }
}

}  // namespace
