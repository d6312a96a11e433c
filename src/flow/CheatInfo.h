#pragma once

#include <string>

namespace qw {

class DataReader;

// Developer settings. Every flag is off and the text empty in a release.
struct CheatInfo {
    bool CheatMenuEnabled = false;
    bool ShowFPS = false;
    bool AllowSkipCheckpoint = false;
    bool ShowModPanel = false;
    // Replaces the current date when not empty.
    std::string DateTimeOverride;
    // Setup goes straight to Solved.
    bool AutoCompleteLevels = false;

    // Every field must be written out, so a release file states each setting.
    static CheatInfo FromData(DataReader& reader);
};

}  // namespace qw
