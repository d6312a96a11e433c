/*
 * Checks the path from bytes to drawn text: UTF-8 decoding and encoding, the choice of a font face
 * for each character, and the layout of rendered lines. The tests call the static functions
 * directly and need no renderer, but the font tests depend on the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextRaster.h"

namespace qw {
namespace {

TEST(Utf8Test, DecodesAndEncodesEveryLength) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    };
    // Malformed input never stops decoding: each byte that fits no valid sequence becomes one
    // U+FFFD, and reading goes on with the next. So the three bytes of an encoded surrogate give
    // three marks, and the z after a stray byte survives.
    const std::vector<Case> cases = {
        {"ASCII", "Ok", U"Ok"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE4\xB8\xAD", U"\u4E2D"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"cut short", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints);
    }
    EXPECT_EQ(Utf8::Encode(U"a\u00E9\u4E2D\U0001F600"), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

// Each character goes to the first face of the chain that has it; what has
// no script of its own stays with the face before it.
TEST(TextRasterTest, CharactersFallBackFaceByFace) {
    const std::vector<std::string> chain = {"NotoSans-Regular", "NotoSansThai-Regular", "wqy-microhei"};
    for (const std::string& face : chain) {
        // The expected numbers below are positions in this chain, so a missing font stops the test
        // here with its name rather than as a puzzling mismatch later.
        ASSERT_TRUE(Fonts::Provides(face, U'\u00A0') || Fonts::Provides(face, U' ')) << face << " is not installed";
    }
    struct Case {
        const char* name;
        std::u32string text;
        std::vector<int> faces;
    };
    // One face index per code point, with -1 where no face has the character. In the Korean case
    // the space stays with face 0 before it, and the two syllables go to face 2.
    const std::vector<Case> cases = {
        {"Latin", U"Ok", {0, 0}},
        {"Korean after Latin", U"A \uD55C\uAE00", {0, 0, 2, 2}},
        {"punctuation stays with the CJK run", U"\u4E2D!", {2, 2}},
        {"Thai marks stay on their letters", U"\u0E19\u0E35\u0E48", {1, 1, 1}},
        {"no face has it", U"a\U0010FFFD", {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextRaster::FacesOf(c.text, chain), c.faces);
    }
}

TEST(TextRasterTest, LinesStackAndAlign) {
    const TextRaster::Block one = TextRaster::Render("Ok", Fonts::s_defaultFace, 20, TextAlignment::Left);
    const TextRaster::Block two = TextRaster::Render("Ok\nOk", Fonts::s_defaultFace, 20, TextAlignment::Left);
    ASSERT_FALSE(one.pixels.empty());
    EXPECT_EQ(two.pixels.width(), one.pixels.width());
    // Two lines may be up to 2 pixels short of twice one line, which leaves room for rounding.
    EXPECT_GE(two.pixels.height(), 2 * one.pixels.height() - 2);
    EXPECT_GT(one.lineHeight, 0.0f);
    // A glyph only the fallback has still draws: the block is as wide as ink.
    const TextRaster::Block korean = TextRaster::Render("\uD55C", Fonts::s_defaultFace, 20, TextAlignment::Left);
    EXPECT_GT(korean.pixels.width(), 10);
}

}  // namespace
}  // namespace qw
