/*
 * Traces every address asked for and passes it to SDL only when system opening is on; otherwise
 * Open just reports success.
 */
#include "ui/LinkOpener.h"

#include <SDL.h>

#include "engine/Logger.h"
#include "engine/Trace.h"

namespace qw {

bool LinkOpener::Open(const std::string& url) {
    Trace::Emit("link", {{"url", url}, {"opened", s_systemOpening}});
    if (!s_systemOpening) {
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Logger::LogWarning("The link could not be opened: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace qw
