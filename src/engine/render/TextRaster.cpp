/*
 * Rasterises a block of text into one white, alpha-shaped pixel buffer. Render splits the text at
 * line breaks, asks FacesOf which face of the chain draws each character, and groups neighbours
 * with the same face into runs. SDL_ttf draws each run to its own surface while the line's width,
 * ascent and descent are collected. Only when all lines are measured can the buffer be sized, so a
 * second pass aligns the lines and stamps their surfaces onto a shared baseline.
 */
#include "engine/render/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/Logger.h"
#include "engine/Utf8.h"
#include "engine/render/Fonts.h"

namespace qw {

namespace {

bool InRange(char32_t cp, char32_t first, char32_t last) { return cp >= first && cp <= last; }

// Characters of no script of their own: they go with their neighbour's face.
bool FollowsNeighbour(char32_t cp) {
    // Within ASCII only the letters pick a face for themselves; digits, spaces and signs follow.
    if (cp < 0x80) {
        return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
    }
    return InRange(cp, 0x00A0, 0x00BF) || InRange(cp, 0x0300, 0x036F) ||  // Latin-1 signs, combining marks
           InRange(cp, 0x0591, 0x05C7) ||                                  // Hebrew points
           InRange(cp, 0x064B, 0x065F) || cp == 0x0670 ||                  // Arabic vowel marks
           cp == 0x0E31 || InRange(cp, 0x0E34, 0x0E3A) || InRange(cp, 0x0E47, 0x0E4E) ||  // Thai marks
           InRange(cp, 0x2000, 0x206F) ||                                  // general punctuation
           InRange(cp, 0x3000, 0x303F) ||                                  // CJK punctuation
           InRange(cp, 0xFE10, 0xFE1F) || InRange(cp, 0xFF01, 0xFF20);     // full-width punctuation
}

// The writing system a run of one face is shaped as (ISO 15924).
const char* ScriptOf(std::u32string_view run) {
    // The first character with a script listed here decides for the whole run, and digits or signs
    // before it are passed over: "12 да" is shaped as Cyrl.
    for (char32_t cp : run) {
        if (InRange(cp, 0x0E00, 0x0E7F)) return "Thai";
        if (InRange(cp, 0x0590, 0x05FF) || InRange(cp, 0xFB1D, 0xFB4F)) return "Hebr";
        if (InRange(cp, 0x0600, 0x06FF) || InRange(cp, 0xFB50, 0xFDFF) || InRange(cp, 0xFE70, 0xFEFF)) return "Arab";
        if (InRange(cp, 0x0400, 0x04FF)) return "Cyrl";
        if (InRange(cp, 0x0370, 0x03FF)) return "Grek";
        if (InRange(cp, 0xAC00, 0xD7AF) || InRange(cp, 0x1100, 0x11FF) || InRange(cp, 0x3130, 0x318F)) return "Hang";
        if (InRange(cp, 0x3040, 0x30FF)) return "Kana";
        if (InRange(cp, 0x4E00, 0x9FFF) || InRange(cp, 0x3400, 0x4DBF)) return "Hani";
    }
    return "Latn";
}

// Consecutive characters of one line drawn with the same face; `face` is a position in the
// fallback chain.
struct Run {
    int face = 0;
    std::u32string text;
};

// One measured line. `pieces` and `faces` run in parallel, and the surfaces are raw pointers that
// Render must free once they are stamped.
struct Line {
    std::vector<SDL_Surface*> pieces;  // RGBA32, one per run
    std::vector<int> faces;
    int width = 0;
    int ascent = 0;
    int descent = 0;  // below the baseline, positive
};

// Lays a run's white glyphs into `out` at (x, y), keeping the stronger
// alpha where boxes of neighbouring runs overlap.
void Stamp(PixelBuffer& out, const SDL_Surface* piece, int x, int y) {
    for (int row = 0; row < piece->h; ++row) {
        const int ty = y + row;
        // Rows and columns that fall outside the buffer are clipped, not written.
        if (ty < 0 || ty >= out.height()) {
            continue;
        }
        // Rows are stepped by pitch, not by width * 4, because SDL may pad the rows of a surface.
        const auto* src = static_cast<const uint8_t*>(piece->pixels) + static_cast<size_t>(row) * piece->pitch;
        uint8_t* dst = out.data() + static_cast<size_t>(ty) * out.pitch();
        for (int col = 0; col < piece->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= out.width()) {
                continue;
            }
            uint8_t* pixel = dst + static_cast<size_t>(tx) * 4;
            pixel[0] = pixel[1] = pixel[2] = 255;
            // Alpha alone carries the glyph shape. Taking the larger value keeps a transparent
            // part of one box from erasing its neighbour: 200 under 0 stays 200.
            pixel[3] = std::max(pixel[3], src[static_cast<size_t>(col) * 4 + 3]);
        }
    }
}

void ReportMissing(char32_t cp, const std::string& face) {
    static std::set<char32_t> reported;
    // The set lives as long as the program, so a character is reported once, with the face that
    // first lacked it, however often text is rendered again.
    if (reported.insert(cp).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        Logger::LogWarning(std::string("TextRaster: no face behind ") + face + " has " + code);
    }
}

}  // namespace

std::vector<int> TextRaster::FacesOf(std::u32string_view line, const std::vector<std::string>& chain) {
    std::vector<int> faces(line.size(), -1);
    int current = -1;
    for (size_t i = 0; i < line.size(); ++i) {
        const char32_t cp = line[i];
        // Staying with the current face avoids breaking a run at each space or mark. If that face
        // lacks the character, the search below starts again from the head of the chain.
        if (current >= 0 && FollowsNeighbour(cp) && Fonts::Provides(chain[static_cast<size_t>(current)], cp)) {
            faces[i] = current;
            continue;
        }
        for (size_t f = 0; f < chain.size(); ++f) {
            if (Fonts::Provides(chain[f], cp)) {
                faces[i] = static_cast<int>(f);
                break;
            }
        }
        // A character no face has leaves `current` alone, so followers after it still go with the
        // last face found.
        if (faces[i] >= 0) {
            current = faces[i];
        }
    }
    return faces;
}

TextRaster::Block TextRaster::Render(std::string_view text, const std::string& face, int pointSize,
                                     TextAlignment alignment) {
    TTF_Font* main = Fonts::Get(face, pointSize);
    if (main == nullptr) {
        return {};  // Fonts logged why
    }
    const std::vector<std::string> chain = Fonts::ChainOf(face);
    std::vector<Line> lines;
    size_t begin = 0;
    // The test is <= so that a trailing line break still yields its empty last line: "a\n" gives
    // "a" and "".
    while (begin <= text.size()) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        const std::u32string codePoints = Utf8::Decode(text.substr(begin, end - begin));
        std::vector<int> faces = FacesOf(codePoints, chain);
        std::vector<Run> runs;
        for (size_t i = 0; i < codePoints.size(); ++i) {
            if (faces[i] < 0) {
                ReportMissing(codePoints[i], face);
                // The box belongs to face 0, so a missing character between two characters of a
                // fallback face splits them into separate runs.
                faces[i] = 0;  // the main face's missing-glyph box
            }
            if (runs.empty() || runs.back().face != faces[i]) {
                runs.push_back({faces[i], {}});
            }
            runs.back().text.push_back(codePoints[i]);
        }
        Line line;
        // Starting from the main face's metrics gives an empty line its full height.
        line.ascent = TTF_FontAscent(main);
        // SDL_ttf reports the descent as a negative number, so -5 becomes 5 here.
        line.descent = -TTF_FontDescent(main);
        for (const Run& run : runs) {
            TTF_Font* font = Fonts::Get(chain[static_cast<size_t>(run.face)], pointSize);
            if (font == nullptr) {
                continue;
            }
            // The script is a setting of the font, not of the call, so it has to be set before
            // each run is rendered.
            TTF_SetFontScriptName(font, ScriptOf(run.text));
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, Utf8::Encode(run.text).c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Surface* rgba = glyphs != nullptr ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            // SDL_FreeSurface ignores null, so this also covers a failed render; the error is
            // handled once, on `rgba`.
            SDL_FreeSurface(glyphs);
            if (rgba == nullptr) {
                Logger::LogError("TextRaster: \"" + Utf8::Encode(run.text) + "\": " + TTF_GetError());
                continue;
            }
            // Surface and face are added together, and skipped together on failure, so their
            // positions keep matching.
            line.pieces.push_back(rgba);
            line.faces.push_back(run.face);
            line.width += rgba->w;
            // A taller fallback face pushes the baseline of the whole line down. With ascents 20
            // and 24 the line gets 24, and the main face is later stamped 4 pixels lower.
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            line.descent = std::max(line.descent, -TTF_FontDescent(font));
        }
        lines.push_back(std::move(line));
        if (end == text.size()) {
            break;
        }
        begin = end + 1;
    }

    int width = 0;
    int height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        // Lines keep the main face's spacing unless a fallback face needs more room.
        height += std::max(TTF_FontLineSkip(main), line.ascent + line.descent);
    }
    Block block;
    block.lineHeight = static_cast<float>(TTF_FontHeight(main));
    // At least one pixel each way, so text without visible glyphs does not look like the empty
    // pixels returned on failure.
    block.pixels = PixelBuffer(std::max(width, 1), std::max(height, 1));
    int top = 0;
    for (Line& line : lines) {
        int x = alignment == TextAlignment::Left ? 0
                : alignment == TextAlignment::Right ? width - line.width
                                                     : (width - line.width) / 2;
        for (size_t i = 0; i < line.pieces.size(); ++i) {
            SDL_Surface* piece = line.pieces[i];
            TTF_Font* font = Fonts::Get(chain[static_cast<size_t>(line.faces[i])], pointSize);
            SDL_LockSurface(piece);
            // Subtracting the font's own ascent puts the baselines of all pieces at top +
            // line.ascent.
            Stamp(block.pixels, piece, x, top + line.ascent - TTF_FontAscent(font));
            SDL_UnlockSurface(piece);
            x += piece->w;
            SDL_FreeSurface(piece);
        }
        // Must be the same step as in the height sum above, or the lines would not fit the buffer.
        top += std::max(TTF_FontLineSkip(main), line.ascent + line.descent);
    }
    return block;
}

}  // namespace qw
