/*
 * Sets a damaged save aside by renaming it in its own directory, then thins out the older copies.
 * The name holds the time and, where needed, a number; List sorts by both, and Keep relies on that
 * order to number the new copy and to pick which ones to remove.
 */
#include "persist/DamagedSaves.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <utility>
#include <ctime>
#include <system_error>

#include "persist/DurableFile.h"

namespace qw {

namespace {
const std::string s_prefix = "savegame-damaged-";
const std::string s_extension = ".json";

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Every part has a fixed width, so comparing stamps as text also orders them by time.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}
}  // namespace

namespace {
// A copy's stamp and its number within that second (1 for the plain name).
std::pair<std::string, int> Key(const std::filesystem::path& p) {
    const std::string stamp = p.stem().string().substr(s_prefix.size());
    // The dash inside the stamp is at index 8, so searching from 9 finds the one before a number.
    const auto dash = stamp.find('-', 9);
    return {stamp.substr(0, dash), dash == std::string::npos ? 1 : std::atoi(stamp.c_str() + dash + 1)};
}
}  // namespace

std::vector<std::filesystem::path> DamagedSaves::List(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> kept;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(s_prefix) && name.ends_with(s_extension)) {
            kept.push_back(entry.path());
        }
    }
    // Numbers compare as integers, which puts copy 10 after copy 2.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return Key(a) < Key(b); });
    return kept;
}

std::filesystem::path DamagedSaves::Keep(const std::filesystem::path& damaged, std::string& error) {
    const std::filesystem::path dir = damaged.parent_path();
    const std::string stamp = Stamp();
    // After every copy of this second, so the new one is the newest.
    int first = 1;
    for (const auto& earlier : List(dir)) {
        const auto [when, number] = Key(earlier);
        if (when == stamp) {
            first = std::max(first, number + 1);
        }
    }
    std::filesystem::path copy;
    // The first copy of a second has no number, the next ends in -2; up to 100 names are tried.
    for (int n = first; n < first + 100 && copy.empty(); ++n) {
        std::string name = s_prefix + stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += s_extension;
        // A second name for the same bytes: exact, and never over another file.
        if (::link(damaged.c_str(), (dir / name).c_str()) == 0) {
            copy = dir / name;
        } else if (errno != EEXIST) {
            // A taken name is worth another try, but other errors end the attempt with the damaged
            // file still in place.
            error = std::string("link: ") + std::strerror(errno);
            return {};
        }
    }
    if (copy.empty()) {
        error = "every name for a copy is taken";
        return {};
    }
    ::unlink(damaged.c_str());
    std::string syncError;
    DurableFile::SyncDirectory(dir, syncError);
    auto kept = List(dir);
    // Adding on the left keeps the unsigned sizes from wrapping: 7 copies lose indices 0 and 1, 3
    // copies lose none.
    for (size_t i = 0; i + s_kept < kept.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(kept[i], ec);
    }
    return copy;
}

}  // namespace qw
