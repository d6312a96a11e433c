#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/GameMode.h"

namespace qw {

// A command line the game does not understand; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's command line.
struct Options {
    struct Screenshot {
        std::string path;
        long frame = 0;
    };

    bool help = false;
    bool headless = false;
    bool verbose = false;  // information lines on the terminal too
    std::optional<float> frameTime;  // fixed frame time; 1/60 s by default when headless
    std::optional<long> frames;      // quit after this many frames
    std::string inputFile;
    std::vector<Screenshot> screenshots;
    std::string traceFile;
    std::string audioOut;  // WAV file of what the mixer plays
    std::string frameStatsFile;  // per-frame timings of the whole run
    std::optional<int> rasterThreads;  // most threads drawing a headless frame
    bool noScenery = false;            // levels without their background, to compare frame times
    bool mods = false;                 // the modifier panel offered on the home screen
    bool demo = false;                 // the home screen's drawing demonstration instead of play
    std::optional<int> seed;
    std::string date;  // YYYY-MM-DD
    std::string dataDir;
    std::optional<int> section;  // show this one section file instead of the smoke scene
    std::optional<int> level;    // catalogued level to play
    std::vector<int> sections;   // a debug level stacked from these sections, bottom first
    std::optional<GameMode> mode;
    std::string language;  // start in this language, as if chosen in the settings
    int width = 1280;
    int height = 720;

    static Options Parse(const std::vector<std::string>& args);
    // The value after the flag at args[i], moving i onto it; UsageError when there is none.
    static const std::string& NextValue(const std::vector<std::string>& args, size_t& i);
    static std::string Usage();

    float EffectiveFrameTime() const;
    // Headless runs stay silent, and start no audio device, unless asked to record.
    bool WantsAudio() const { return !headless || !audioOut.empty(); }
    // What to play: the mode given, else Normal (a section alone is only
    // shown, not played).
    GameMode PlayMode() const { return mode.value_or(GameMode::Normal); }
    // No level, mode or section asked for: the game opens on its home screen.
    bool StartsAtMenu() const { return !demo && !level && !mode && !section && sections.empty(); }
};

}  // namespace qw
