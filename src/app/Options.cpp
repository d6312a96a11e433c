/*
 * Turns the command line into an Options value or throws UsageError with a message for the user.
 * Parse walks the arguments once, checking each value by itself as it is read, and only afterwards
 * checks the flags against each other, so their order on the command line does not matter. Number,
 * SectionList and IsDate do the strict reading of values, and NextValue moves the walk past a
 * flag's value.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "level/LevelCatalogue.h"
#include "persist/DateTime.h"
#include "ui/TextLibrary.h"

namespace qw {

namespace {

// The whole text must be the number. An empty text, leading spaces, a plus sign or a value too
// large for T all fail, and so does "12x", where reading stops before the end.
template <class T>
T Number(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw UsageError(flag + " expects a number, not '" + text + "'");
    }
    return value;
}

// Splits at commas and reads each piece as a number. For "3,14" the first comma is at 1, giving 3
// and begin 2; no comma follows, so the piece runs to the end, giving 14 and begin 5, past the
// size of 4, which ends the loop. A trailing comma or an empty text leaves an empty piece, which
// Number refuses, so the returned list is never empty.
std::vector<int> SectionList(const std::string& flag, const std::string& text) {
    std::vector<int> ids;
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t comma = std::min(text.find(',', begin), text.size());
        const int id = Number<int>(flag, text.substr(begin, comma - begin));
        if (id < 0) {
            throw UsageError(flag + " expects section numbers, not '" + text + "'");
        }
        ids.push_back(id);
        begin = comma + 1;
    }
    return ids;
}

// A day that is on the calendar, written YYYY-MM-DD.
bool IsDate(const std::string& s) {
    // The length is checked first, so the fixed positions read here and below are inside the
    // string.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') {
        return false;
    }
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    // The shape alone would let 2023-02-30 through; parsing decides whether the day exists.
    return DateTime::Parse(s).has_value();
}

}  // namespace

// The list is written by hand, so a flag added to or changed in Parse needs its line changed here
// too.
std::string Options::Usage() {
    return "usage: quillowa [flags]\n"
           "  --help                 show this list\n"
           "  --headless             run without a window (software rendering)\n"
           "  --frame-time S         fixed frame time in seconds (default 1/60 when headless)\n"
           "  --frames N             quit after N frames\n"
           "  --input FILE           scripted input: 'FRAME down|move|up [world] X Y',\n"
           "                         'FRAME key back|enter|left|right|up|down|pageup|pagedown' or 'FRAME click NAME'\n"
           "  --screenshot PATH@N    save a PNG of frame N (repeatable; a relative PATH is from the current directory)\n"
           "  --trace FILE           write JSON lines of what happens\n"
           "  --audio-out FILE.wav   write what the mixer plays (headless runs keep to real time)\n"
           "  --frame-stats FILE     write each frame's wall and CPU time (main and raster threads), p50/p99\n"
           "  --raster-threads N     draw headless frames on at most N threads (default: the usable cores, up to 8)\n"
           "  --no-scenery           leave out the levels' background scenery\n"
           "  --mods                 offer the modifier panel on the home screen\n"
           "  --demo                 play the recorded drawings the home screen shows, in a loop\n"
           "  --seed N               seed the random generator\n"
           "  --date YYYY-MM-DD      the date the game believes it is\n"
           "  --data-dir DIR         where the save and the log file go\n"
           "  --size WxH             window size in pixels (default 1280x720)\n"
           "  --section ID           restore section ID alone, framed by a still camera\n"
           "  --level N              play catalogued level N (default 0)\n"
           "  --sections A,B,C       play a debug level stacked from these sections, bottom first\n"
           "  --mode M               normal, daily (today's level), or sandbox or debug with --section ID\n"
           "  --language NAME        play in this language and keep it in the settings (English, German, Farsi...)\n"
           "  --verbose              show information lines on the terminal too (they always go to the log file)\n";
}

// Advances the caller's index, so the loop in Parse continues after the value. Whatever follows is
// taken as the value, even if it looks like a flag: "--input --demo" names a file called --demo.
// The reference points into args and is valid as long as args is.
const std::string& Options::NextValue(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) {
        throw UsageError(args[i] + " needs a value");
    }
    return args[++i];
}

// A flag given twice keeps its last value, except --screenshot, which adds to a list. Flags that
// were not given leave their defaults, and the optional ones stay empty, which the checks at the
// end depend on.
Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& { return NextValue(args, i); };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--frame-time") {
            const float t = Number<float>(flag, value());
            // Written as a negated comparison so that "nan", which Number accepts, is refused as
            // well; the second test refuses "inf".
            if (!(t > 0.0f) || !std::isfinite(t)) {
                throw UsageError("--frame-time must be positive");
            }
            o.frameTime = t;
        } else if (flag == "--frames") {
            const long n = Number<long>(flag, value());
            if (n < 0) {
                throw UsageError("--frames must not be negative");
            }
            o.frames = n;
        } else if (flag == "--input") {
            o.inputFile = value();
            if (o.inputFile.empty()) {
                throw UsageError("--input needs a file, not an empty value");
            }
        } else if (flag == "--screenshot") {
            const std::string& v = value();
            const auto at = v.rfind('@');
            if (at == std::string::npos || at == 0) {
                throw UsageError("--screenshot expects PATH@FRAME, not '" + v + "'");
            }
            const long frame = Number<long>(flag, v.substr(at + 1));
            if (frame < 0) {
                throw UsageError("--screenshot frame must not be negative");
            }
            o.screenshots.push_back({v.substr(0, at), frame});
        } else if (flag == "--trace") {
            o.traceFile = value();
        } else if (flag == "--audio-out") {
            o.audioOut = value();
        } else if (flag == "--frame-stats") {
            o.frameStatsFile = value();
        } else if (flag == "--no-scenery") {
            o.noScenery = true;
        } else if (flag == "--mods") {
            o.mods = true;
        } else if (flag == "--demo") {
            o.demo = true;
        } else if (flag == "--raster-threads") {
            o.rasterThreads = Number<int>(flag, value());
            if (*o.rasterThreads < 1) {
                throw UsageError("--raster-threads must be at least 1");
            }
        } else if (flag == "--seed") {
            o.seed = Number<int>(flag, value());
        } else if (flag == "--date") {
            o.date = value();
            if (!IsDate(o.date)) {
                throw UsageError("--date expects YYYY-MM-DD, not '" + o.date + "'");
            }
        } else if (flag == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir.empty()) {
                throw UsageError("--data-dir needs a directory, not an empty value");
            }
        } else if (flag == "--section") {
            o.section = Number<int>(flag, value());
            if (*o.section < 0) {
                throw UsageError("--section must not be negative");
            }
        } else if (flag == "--level") {
            o.level = Number<int>(flag, value());
            // Checked here, so a number outside the catalogue ends with a usage message instead of
            // a failed level load.
            if (!LevelCatalogue::IsCatalogued(*o.level)) {
                throw UsageError("--level must be from 0 to " + std::to_string(LevelCatalogue::LevelCount - 1));
            }
        } else if (flag == "--sections") {
            o.sections = SectionList(flag, value());
        } else if (flag == "--mode") {
            const std::string& m = value();
            if (m == "normal") {
                o.mode = GameMode::Normal;
            } else if (m == "daily") {
                o.mode = GameMode::DailyChallenge;
            } else if (m == "sandbox") {
                o.mode = GameMode::Sandbox;
            } else if (m == "debug") {
                o.mode = GameMode::Debug;
            } else {
                throw UsageError("--mode expects normal, daily, sandbox or debug, not '" + m + "'");
            }
        } else if (flag == "--language") {
            o.language = value();
            if (!TextLibrary::IsChoosable(o.language)) {
                // The message lists the choosable names, with a comma before each one but the
                // first.
                std::string known;
                for (const std::string& name : TextLibrary::ChoosableLanguages()) {
                    known += (known.empty() ? "" : ", ") + name;
                }
                throw UsageError("--language '" + o.language + "' is not a known language; known: " + known);
            }
        } else if (flag == "--size") {
            const std::string& v = value();
            // Splits at the first x, so "1280x720" gives 1280 and 720, while "64x64x64" fails
            // because "64x64" is not a number. Both limits are themselves allowed.
            const auto x = v.find('x');
            if (x == std::string::npos) {
                throw UsageError("--size expects WxH, not '" + v + "'");
            }
            o.width = Number<int>(flag, v.substr(0, x));
            o.height = Number<int>(flag, v.substr(x + 1));
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
                throw UsageError("--size must be between 64x64 and 8192x8192");
            }
        } else {
            throw UsageError("unknown flag '" + flag + "'");
        }
    }
    // Frames count from 0, so --frames 10 draws 0 to 9: a screenshot of frame 9 is accepted and
    // one of frame 10 is refused. This waits until the loop is done because --frames may come
    // after --screenshot.
    for (const Screenshot& shot : o.screenshots) {
        if (o.frames && shot.frame >= *o.frames) {
            throw UsageError("--screenshot frame " + std::to_string(shot.frame) + " is never drawn: --frames " +
                             std::to_string(*o.frames) + " ends after frame " + std::to_string(*o.frames - 1));
        }
    }
    if (!o.sections.empty()) {
        if (o.level || o.section || (o.mode && *o.mode != GameMode::Debug)) {
            throw UsageError("--sections plays a debug level; it goes with --mode debug only");
        }
        // A stack implies debug mode, so --sections works without --mode. This must come before
        // PlayMode is read for the checks below.
        o.mode = GameMode::Debug;
    }
    const GameMode played = o.PlayMode();
    const bool sectionMode = played == GameMode::Sandbox || played == GameMode::Debug;
    if (o.level && played != GameMode::Normal) {
        throw UsageError("--level plays a catalogued level; it goes with --mode normal only");
    }
    // A stack of sections satisfies debug mode too. LevelScene::LoadLevel depends on this check
    // when it reads the section.
    if (sectionMode && !o.section && o.sections.empty()) {
        throw UsageError(std::string("--mode ") + (played == GameMode::Sandbox ? "sandbox" : "debug") +
                         " needs --section ID");
    }
    // Only an explicit --mode normal or daily clashes here; a section without any mode passes.
    if (o.section && o.mode && !sectionMode) {
        throw UsageError("--section goes with --mode sandbox or debug, or alone");
    }
    // With a --mode given, one of the checks above has already refused this pair; this one catches
    // it when there is none.
    if (o.section && o.level) {
        throw UsageError("--section and --level cannot be combined");
    }
    return o;
}

// An explicit --frame-time wins, with or without a window. Otherwise headless runs step by a fixed
// 1/60 s, which does not depend on the machine's speed.
float Options::EffectiveFrameTime() const {
    if (frameTime) {
        return *frameTime;
    }
    return headless ? 1.0f / 60.0f : 0.0f;  // 0: measure real frame times
}

}  // namespace qw
