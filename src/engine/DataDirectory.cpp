/*
 * Resolves the data directory lazily and caches the answer, failure included. Set stores a choice
 * and drops the cached state, so the next Get resolves and creates the folder again.
 */
#include "engine/DataDirectory.h"

#include <SDL.h>

#include "engine/Logger.h"

namespace qw {

std::filesystem::path DataDirectory::s_dir;
bool DataDirectory::s_resolved = false;

void DataDirectory::Set(const std::filesystem::path& dir) {
    s_dir = dir;
    s_resolved = false;
}

const std::filesystem::path& DataDirectory::Get() {
    if (s_resolved) {
        return s_dir;
    }
    // Marked before the attempt, so a failure is logged once and not retried until Set is called.
    s_resolved = true;
    if (s_dir.empty()) {
        char* pref = SDL_GetPrefPath("Quillowa", "Quillowa");
        if (pref != nullptr) {
            s_dir = pref;
            SDL_free(pref);
        }
    }
    if (s_dir.empty()) {
        Logger::LogError("No data directory: saves and screenshots are off");
        return s_dir;
    }
    std::error_code ec;
    std::filesystem::create_directories(s_dir, ec);
    if (ec) {
        Logger::LogError("Cannot create the data directory " + s_dir.string() + ": " + ec.message());
        // Clearing the path makes later calls return empty too.
        s_dir.clear();
    }
    return s_dir;
}

}  // namespace qw
