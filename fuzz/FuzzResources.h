#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/Resources.h"

// The release build's resources (materials, textures, fonts), or those named
// by QW_FUZZ_RESOURCES; scripts/fuzz runs the targets from the repository.
inline void UseGameResources() {
    const char* named = std::getenv("QW_FUZZ_RESOURCES");
    qw::Resources::SetRoot(named != nullptr ? std::filesystem::path(named)
                                            : std::filesystem::current_path() / "build" / "bin" / "resources");
}
