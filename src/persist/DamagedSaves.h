#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// Save files that could not be read, kept beside the save before a new
// record replaces them: "savegame-damaged-YYYYMMDD-HHMMSS.json" (UTC), never
// written over, the newest s_kept of them kept.
class DamagedSaves {
public:
    static constexpr int s_kept = 5;

    // Gives the damaged file its dated name in its directory (the same bytes,
    // so it is noticed once and nothing else writes over it). The copy's
    // path, or empty with the reason when it could not be kept.
    static std::filesystem::path Keep(const std::filesystem::path& damaged, std::string& error);
    // The kept copies in dir, oldest first.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& dir);
};

}  // namespace qw
