#include "engine/render/Fonts.h"

#include <algorithm>
#include <cstdlib>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Resources.h"

namespace qw {

namespace {

// The face's file: a single font (.ttf) or a collection (.ttc, its first face).
std::filesystem::path FileOf(const std::string& face) {
    for (const char* extension : {".ttf", ".ttc"}) {
        const std::string name = "fonts/" + face + extension;
        if (Resources::Exists(name)) {
            return Resources::PathOf(name);
        }
    }
    return {};
}

// Glyph lookups do not depend on the size: one size answers them.
constexpr int s_probeSize = 32;

}  // namespace

std::map<std::pair<std::string, int>, TTF_Font*> Fonts::s_fonts;

TTF_Font* Fonts::Get(const std::string& face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (auto found = s_fonts.find(key); found != s_fonts.end()) {
        return found->second;
    }
    TTF_Font* font = nullptr;
    const bool starting = TTF_WasInit() == 0;
    if (starting && TTF_Init() != 0) {
        Logger::LogError(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
    } else {
        if (starting) {
            // Whoever uses text without shutting it down (tools, tests) still
            // gets the fonts and the library closed at exit.
            std::atexit([] {
                Clear();
                if (TTF_WasInit() != 0) {
                    TTF_Quit();
                }
            });
        }
        const auto path = FileOf(face);
        font = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), pixelSize);
        if (font == nullptr) {
            Logger::LogError("Fonts: cannot open " + face + " at " + std::to_string(pixelSize) + " px: " +
                             (path.empty() ? std::string("no such font resource") : std::string(TTF_GetError())));
        }
    }
    // A failure is remembered too, so a missing face is reported once.
    s_fonts.emplace(key, font);
    return font;
}

const std::vector<std::string>& Fonts::Fallbacks() {
    static const std::vector<std::string> fallbacks = [] {
        std::vector<std::string> faces;
        try {
            const nlohmann::json root = DataReader::LoadResource("data/fonts.json");
            DataReader reader(root, "fonts.json");
            reader.Read("Fallbacks", faces, true);
            reader.Finish();
        } catch (const DataError& error) {
            Logger::LogError(std::string("Fonts: ") + error.what());
        }
        return faces;
    }();
    return fallbacks;
}

std::vector<std::string> Fonts::ChainOf(const std::string& face) {
    std::vector<std::string> chain{face};
    for (const std::string& fallback : Fallbacks()) {
        if (std::find(chain.begin(), chain.end(), fallback) == chain.end()) {
            chain.push_back(fallback);
        }
    }
    return chain;
}

bool Fonts::Provides(const std::string& face, char32_t codePoint) {
    TTF_Font* font = Get(face, s_probeSize);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

void Fonts::Clear() {
    for (auto& [key, font] : s_fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    s_fonts.clear();
}

}  // namespace qw
