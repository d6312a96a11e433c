/*
 * Turns the solver's command line into a SolveOptions and back into flags for the game. Parse
 * splits the arguments in two: flags that say what to play are collected for the game's own
 * parser, the rest are stored directly. Once the arguments are read, the date and seed defaults
 * are filled in and combinations that cannot work together are refused. LevelFlags relies on that
 * order, because it reads the seed without testing that it is set.
 */
#include "solve/SolveOptions.h"

#include <charconv>
#include <sstream>

namespace qw {

namespace {

// The whole text must be one decimal number. An empty text, a leading space or an overflow sets
// ec, and a trailing character leaves ptr short of the end, so "", " 3", "12x" and "99999999999"
// all throw, as does a value below `least`.
int Count(const std::string& flag, const std::string& text, int least) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < least) {
        throw UsageError(flag + " expects a whole number of at least " + std::to_string(least) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace

// Only the default date is taken from its constant. The other defaults are typed into the text, so
// a change to beamWidth or jobs in the struct has to be repeated here.
std::string SolveOptions::Usage() {
    return "usage: quillowa-solve (--level N | --sections A,B,C | --mode daily|sandbox|debug [--section ID] | --check) [flags]\n"
           "  --level N          solve catalogued level N\n"
           "  --sections A,B,C   solve a stack of sections, bottom first\n"
           "  --mode M           daily, or sandbox or debug with --section ID\n"
           "  --date YYYY-MM-DD  the date the game believes it is (default " +
           std::string(s_defaultDate) +
           "); layouts depend on it\n"
           "  --seed N           seed of the game's random generator (default 0)\n"
           "  --out FILE         write the solution as an input file for quillowa --input\n"
           "  --hint             write each section's Hint into its source file; with no level, for\n"
           "                     every level and stack of the check, the sandbox and the sections\n"
           "                     only unfinished levels hold, from their recorded solutions\n"
           "  --hint-sections L  --hint writes only these sections (default all of the level)\n"
           "  --solution FILE    play this recorded solution instead of searching\n"
           "  --trace FILE       with --solution: the game's trace of the play\n"
           "  --content DIR      the section sources (default: found from the binary)\n"
           "  -j N               worker processes (default 1)\n"
           "  --beam W           beam width (default 12)\n"
           "  --max-depth D      most actions tried in a row (default twice the jump goal + 6)\n"
           "  --actions LIST     launch,tap,hold,wait or a part of it (default all)\n"
           "  --verbose          a progress line per depth\n"
           "  --check            solve every catalogued level whose sections exist and a stack\n"
           "                     for every pool section: the game replays each recorded solution\n"
           "                     (content/solutions), the rest are searched;\n"
           "                     non-zero when one cannot be solved within its jump goal\n"
           "  --search           --check searches every level, recorded solutions or not\n"
           "  --record           --check keeps the solutions it finds in content/solutions\n"
           "  --noise DEG,FRAC   play every launch turned by up to DEG degrees and stretched by\n"
           "                     up to FRAC of its drag, planning again after each landing the\n"
           "                     plan did not expect (with --trials; e.g. 3,0.05)\n"
           "  --trials N         climb the level N times with the noisy player and count the\n"
           "                     climbs within the jump goal and within the time goal\n"
           "  --game FILE        the game binary for --check replays (default: beside the solver)\n";
}

// Reads the arguments once, left to right. A repeated solver flag with a single value keeps its
// last one, while --hint-sections adds to the list it already has. The checks that involve several
// flags wait until after the loop, so the order of flags does not matter to them.
SolveOptions SolveOptions::Parse(const std::vector<std::string>& args) {
    SolveOptions o;
    std::vector<std::string> game{"--headless"};
    bool noiseGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the loop's index by reference, so that the value is consumed with its flag and not
        // read as a flag on the next turn.
        auto value = [&]() -> const std::string& { return Options::NextValue(args, i); };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after a help flag, so an unknown flag later on the line still
            // throws.
            o.help = true;
        } else if (flag == "--level" || flag == "--sections" || flag == "--mode" || flag == "--section" ||
                   flag == "--date" || flag == "--seed" || flag == "--trace") {
            // Passed on as text. A bad level or date is therefore left to the game's parser, which
            // runs after the loop.
            game.push_back(flag);
            game.push_back(value());
        } else if (flag == "--out") {
            o.out = value();
        } else if (flag == "--hint") {
            o.hint = true;
        } else if (flag == "--content") {
            o.content = value();
        } else if (flag == "-j") {
            o.jobs = Count(flag, value(), 1);
        } else if (flag.rfind("-j", 0) == 0 && flag.size() > 2) {
            // The joined form: "-j8" counts the "8". A bare "-j" was matched by the branch above,
            // so at least one character is left here.
            o.jobs = Count("-j", flag.substr(2), 1);
        } else if (flag == "--beam") {
            o.beamWidth = Count(flag, value(), 1);
        } else if (flag == "--max-depth") {
            o.maxDepth = Count(flag, value(), 1);
        } else if (flag == "--actions") {
            try {
                o.actions = ActionSet::ParseAllowed(value());
            } catch (const std::invalid_argument& e) {
                // Rethrown as a UsageError with the flag's name in front, so a bad list reaches
                // the caller as the same kind of error as other bad values.
                throw UsageError(std::string("--actions: ") + e.what());
            }
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--check") {
            o.check = true;
        } else if (flag == "--search") {
            o.search = true;
        } else if (flag == "--record") {
            o.record = true;
        } else if (flag == "--solution") {
            o.solution = value();
        } else if (flag == "--hint-sections") {
            std::istringstream list(value());
            // "3,5" gives 3 and 5. An empty item in the middle, as in "3,,5", reaches Count and
            // throws, but a trailing comma yields no further item. An empty value leaves the list
            // empty, which stands for all sections.
            for (std::string id; std::getline(list, id, ',');) {
                o.hintSections.push_back(Count(flag, id, 0));
            }
        } else if (flag == "--noise") {
            try {
                o.noise = LaunchNoise::Parse(value());
            } catch (const std::invalid_argument& e) {
                throw UsageError(std::string("--noise: ") + e.what());
            }
            // Remembered apart from the noise itself, so that the check below need not judge from
            // its amounts whether the flag was given.
            noiseGiven = true;
        } else if (flag == "--trials") {
            o.trials = Count(flag, value(), 1);
        } else if (flag == "--game") {
            o.gameBinary = value();
        } else {
            throw UsageError("unknown flag '" + flag + "'");
        }
    }
    o.game = Options::Parse(game);
    if (o.game.date.empty()) {
        o.game.date = s_defaultDate;
    }
    // Tests for an unset seed, not for zero. From here on the seed holds a value, which LevelFlags
    // depends on.
    if (!o.game.seed) {
        o.game.seed = 0;
    }
    if (!o.game.traceFile.empty() && o.solution.empty()) {
        // Every process of a search would write into it at once.
        throw UsageError("--trace goes with --solution");
    }
    // --noise alone means one climb. This comes before the next check so that --noise without
    // --trials is held to the same restrictions.
    if (noiseGiven && o.trials == 0) {
        o.trials = 1;
    }
    if (o.trials > 0 && (o.check || o.hint || !o.out.empty() || !o.solution.empty() || o.NoLevel())) {
        throw UsageError("--trials and --noise climb one level, without --check, --hint, --out or --solution");
    }
    if (o.game.section && !o.game.mode) {
        throw UsageError("--section goes with --mode sandbox or debug");
    }
    return o;
}

// A mode counts as a level to play. A date or seed alone does not, since they only vary a level
// named by other flags.
bool SolveOptions::NoLevel() const { return !game.level && game.sections.empty() && !game.mode; }

// Stacks come before modes and modes before levels; the normal mode is written as a level.
// Sections 4 and 7 with the defaults give "--sections 4,7 --date 2025-01-01 --seed 0".
std::string SolveOptions::LevelFlags() const {
    std::ostringstream flags;
    if (!game.sections.empty()) {
        flags << "--sections ";
        for (size_t i = 0; i < game.sections.size(); ++i) {
            flags << (i > 0 ? "," : "") << game.sections[i];
        }
    } else if (game.mode && *game.mode != GameMode::Normal) {
        // Whatever is neither daily nor sandbox is written as debug, so a new game mode needs a
        // branch of its own here.
        flags << "--mode " << (*game.mode == GameMode::DailyChallenge ? "daily"
                               : *game.mode == GameMode::Sandbox      ? "sandbox"
                                                                      : "debug");
        if (game.section) {
            flags << " --section " << *game.section;
        }
    } else {
        flags << "--level " << game.level.value_or(0);
    }
    // Written even when they are the defaults, because layouts depend on them and the solver's
    // default date has to reach the game.
    flags << " --date " << game.date << " --seed " << *game.seed;
    return flags.str();
}

}  // namespace qw
