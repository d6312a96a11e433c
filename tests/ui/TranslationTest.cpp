#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/Utf8.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextRaster.h"
#include "ui/LanguageScreen.h"
#include "ui/TextHelper.h"
#include "ui/TextLibrary.h"

namespace qw {
namespace {

std::string Hex(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::vector<std::string> FileLines(const std::string& language) {
    std::ifstream in(Resources::PathOf("texts/" + language + ".txt"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(bytes, line)) {
        lines.push_back(line);
    }
    return lines;
}

bool IsKey(int line) { return StringIdName(static_cast<StringId>(line)) != nullptr; }

using TranslationTest = TextFixture;

// Every choosable language has a full file of its own: a text for every key,
// the reserved lines empty, and the places of the English text kept.
TEST_F(TranslationTest, EveryLanguageTranslatesEveryKey) {
    const std::vector<std::string> english = FileLines("English");
    ASSERT_EQ(english.size(), static_cast<size_t>(s_stringIdLineCount));
    for (const std::string& language : TextLibrary::ChoosableLanguages()) {
        SCOPED_TRACE(language);
        const std::vector<std::string> lines = FileLines(language);
        ASSERT_EQ(lines.size(), static_cast<size_t>(s_stringIdLineCount));
        for (int n = 1; n <= s_stringIdLineCount; ++n) {
            const std::string& text = lines[static_cast<size_t>(n - 1)];
            SCOPED_TRACE("line " + std::to_string(n));
            EXPECT_EQ(text.find('\r'), std::string::npos);
            if (!IsKey(n)) {
                EXPECT_TRUE(text.empty());
                continue;
            }
            EXPECT_FALSE(text.empty());
            for (const char* place : {"{0}", "\\n"}) {
                EXPECT_EQ(text.find(place) != std::string::npos, english[static_cast<size_t>(n - 1)].find(place) != std::string::npos)
                    << place << " in " << text;
            }
        }
    }
}

// What each language shows (its texts, a filled place, the months) has a
// glyph in the faces that language draws with; Arabic and Persian letters
// all come out in joined presentation forms.
TEST_F(TranslationTest, EveryCharacterShownHasAGlyph) {
    for (const std::string& language : TextLibrary::ChoosableLanguages()) {
        SCOPED_TRACE(language);
        TextLibrary::LoadLanguage(language);
        std::vector<std::string> shown;
        for (StringId id : AllStringIds()) {
            shown.push_back(TextLibrary::Format(id, {"1234567890"}));
        }
        for (int month = 1; month <= 12; ++month) {
            shown.push_back(TextHelper::FormatDate(DateTime{2026, month, 28}, TextLibrary::TranslationName()));
        }
        shown.push_back(TextHelper::FormatTime(65.4f, false, true));
        const std::vector<std::string> chain = Fonts::ChainOf(TextLibrary::Font());
        std::set<char32_t> missing;
        std::set<char32_t> unjoined;
        for (const std::string& text : shown) {
            const std::u32string codePoints = Utf8::Decode(text);
            const std::vector<int> faces = TextRaster::FacesOf(codePoints, chain);
            for (size_t i = 0; i < codePoints.size(); ++i) {
                if (codePoints[i] != U'\n' && faces[i] < 0) {
                    missing.insert(codePoints[i]);
                }
                // Hamza (U+0621) joins nothing: its plain form is its only form.
                if (TextLibrary::IsRightToLeft() && codePoints[i] >= 0x0622 && codePoints[i] <= 0x06D3 &&
                    !(codePoints[i] >= 0x064B && codePoints[i] <= 0x0670)) {
                    unjoined.insert(codePoints[i]);
                }
            }
        }
        for (char32_t cp : missing) {
            ADD_FAILURE() << "no glyph for " << Hex(cp) << " in " << TextLibrary::Font() << " or its fallbacks";
        }
        for (char32_t cp : unjoined) {
            ADD_FAILURE() << Hex(cp) << " is left without its joined form";
        }
    }
}

}  // namespace
}  // namespace qw

namespace qw {
namespace {

// The language screen's names, each in its own script, have their glyphs in
// the interface's face and its fallbacks.
TEST_F(TranslationTest, EveryLanguagesOwnNameHasItsGlyphs) {
    const std::vector<std::string> chain = Fonts::ChainOf(Fonts::s_defaultFace);
    for (const auto& [language, name] : LanguageScreen::OwnNames()) {
        const std::u32string codePoints = Utf8::Decode(TextLibrary::Display(name, TextLibrary::IsRightToLeft(language)));
        const std::vector<int> faces = TextRaster::FacesOf(codePoints, chain);
        for (size_t i = 0; i < codePoints.size(); ++i) {
            EXPECT_GE(faces[i], 0) << language << ": no glyph for " << Hex(codePoints[i]);
        }
    }
}

}  // namespace
}  // namespace qw
