#include "engine/render/Fonts.h"

#include <cstdlib>

#include "engine/Logger.h"
#include "engine/Resources.h"

namespace qw {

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
        const auto path = Resources::PathOf("fonts/" + face + ".ttf");
        font = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), pixelSize);
        if (font == nullptr) {
            Logger::LogError("Fonts: cannot open " + face + " at " + std::to_string(pixelSize) + " px: " +
                             (path.empty() ? std::string("not a resource name") : std::string(TTF_GetError())));
        }
    }
    // A failure is remembered too, so a missing face is reported once.
    s_fonts.emplace(key, font);
    return font;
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
