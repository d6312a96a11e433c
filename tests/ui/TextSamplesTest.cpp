/*
 * Draws three texts of every choosable language, with the language's name and a date beside them,
 * onto one sheet that is saved as a PNG for a person to look at. Each language takes one row: its
 * texts are looked up, rendered to a pixel block, checked for ink and blended onto the sheet. The
 * checks cover only ink and the right edges of right-to-left lines; joins and marks are left to
 * the eye. TextLibrary keeps the loaded language as shared state, so each row loads its language
 * before asking for direction, font or texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/render/Fonts.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextRaster.h"
#include "ui/TextHelper.h"
#include "ui/TextLibrary.h"

namespace qw {
namespace {

// Rows of glyph pixels that are drawn at all, and the rightmost drawn column.
struct Ink {
    int rows = 0;
    int right = -1;
};

// Scans the rows from `top` up to but not including `bottom`; a range with no ink gives 0 rows and
// a right edge of -1.
Ink InkOf(const PixelBuffer& pixels, int top, int bottom) {
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        bool any = false;
        for (int x = 0; x < pixels.width(); ++x) {
            // The fourth byte of a pixel is its alpha. Only values above half count, so faint
            // smoothed edges do not widen the ink.
            if (pixels.data()[static_cast<size_t>(y) * pixels.pitch() + static_cast<size_t>(x) * 4 + 3] > 128) {
                any = true;
                ink.right = std::max(ink.right, x);
            }
        }
        ink.rows += any ? 1 : 0;
    }
    return ink;
}

// Copies white-on-clear text onto the sheet in `colour`.
void Paste(PixelBuffer& sheet, const PixelBuffer& text, int left, int top, Color colour) {
    // Text that runs over the sheet's right or bottom edge is cut off there; `left` and `top` must
    // not be negative.
    for (int y = 0; y < text.height() && top + y < sheet.height(); ++y) {
        for (int x = 0; x < text.width() && left + x < sheet.width(); ++x) {
            const float a = text.data()[static_cast<size_t>(y) * text.pitch() + static_cast<size_t>(x) * 4 + 3] / 255.0f;
            if (a > 0.0f) {
                const Color under = sheet.GetPixel(left + x, top + y);
                // Each channel moves from the sheet's colour towards `colour` by the coverage: red
                // 0.12 under white at half coverage becomes 0.12 + 0.88 * 0.5 = 0.56.
                sheet.SetPixel(left + x, top + y,
                               {under.r + (colour.r - under.r) * a, under.g + (colour.g - under.g) * a,
                                under.b + (colour.b - under.b) * a, 1.0f});
            }
        }
    }
}

using TextSamplesTest = TextFixture;

// Every language's texts drawn through its face and the fallbacks onto one
// sheet, text-samples.png next to the tests, to look at: joined Arabic and
// Persian, right-to-left lines flush right, Thai marks on their letters,
// Chinese, Japanese and Korean glyphs, no boxes.
TEST_F(TextSamplesTest, EveryLanguageDrawsItsTextsOnOneSheet) {
    constexpr int kPoint = 22;
    constexpr int kRowHeight = 96;
    constexpr int kColumn = 460;
    const std::vector<StringId> keys = {StringId::S_QUIT_CONFIRMATION, StringId::S_SERVERERROR, StringId::S_SOLVED_LEVEL};
    const std::vector<std::string> languages = TextLibrary::ChoosableLanguages();
    // 200 pixels for the name and date, then three columns of 460, make the sheet 1580 wide.
    PixelBuffer sheet = PixelBuffer::Solid(200 + kColumn * 3, kRowHeight * static_cast<int>(languages.size()),
                                           {0.12f, 0.14f, 0.2f, 1.0f});
    int top = 0;
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        const TextRaster::Block label = TextRaster::Render(language, Fonts::s_defaultFace, 16, TextAlignment::Left);
        Paste(sheet, label.pixels, 8, top + 8, {0.6f, 0.7f, 0.8f, 1.0f});
        const TextRaster::Block date = TextRaster::Render(TextHelper::FormatDate(DateTime{2026, 12, 25}, language),
                                                          Fonts::s_defaultFace, 16, TextAlignment::Left);
        TextLibrary::LoadLanguage(language);
        const bool rtl = TextLibrary::IsRightToLeft();
        int left = 200;
        for (StringId key : keys) {
            // The solved-level text has a place to fill, here with "12"; the other two are shown
            // as they are.
            const std::string text = key == StringId::S_SOLVED_LEVEL ? TextLibrary::Format(key, {"12"}) : TextLibrary::Get(key);
            const TextRaster::Block block =
                TextRaster::Render(text, TextLibrary::Font(), kPoint, rtl ? TextAlignment::Right : TextAlignment::Left);
            ASSERT_FALSE(block.pixels.empty()) << text;
            EXPECT_GT(InkOf(block.pixels, 0, block.pixels.height()).rows, 0) << text;
            // Flush right with a gap of 16: in the first column a block 300 wide starts at 200 +
            // 460 - 16 - 300 = 344. A block wider than 444 would start left of its column, which
            // the max below prevents.
            const int x = rtl ? left + kColumn - 16 - block.pixels.width() : left;
            Paste(sheet, block.pixels, std::max(x, left), top + 4, {1, 1, 1, 1});
            if (key == StringId::S_SERVERERROR) {
                // Two lines, aligned on the side the language reads from.
                const int half = block.pixels.height() / 2;
                const Ink first = InkOf(block.pixels, 0, half);
                const Ink second = InkOf(block.pixels, half, block.pixels.height());
                EXPECT_GT(first.rows, 0);
                EXPECT_GT(second.rows, 0);
                if (rtl) {
                    // Only this side is compared because Ink records no left edge; the slack of 3
                    // pixels allows for last letters of different shapes.
                    EXPECT_NEAR(first.right, second.right, 3);
                }
            }
            left += kColumn;
        }
        Paste(sheet, date.pixels, 8, top + 40, {0.9f, 0.8f, 0.5f, 1.0f});
        top += kRowHeight;
    }
    std::string error;
    EXPECT_TRUE(PngCodec::WriteFile(std::filesystem::current_path() / "text-samples.png", sheet, error)) << error;
}

}  // namespace
}  // namespace qw
