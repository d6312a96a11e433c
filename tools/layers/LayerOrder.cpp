/*
 * Checks the quoted includes of a source tree against one ordered table of folders. Step looks a
 * folder up in the table and Describe prints the table as a chain. CheckIncludes takes the first
 * path part of each source as its folder and compares that folder's step with the step of each
 * folder it includes from. Violations come back by sorted path, then by line.
 */
#include "layers/LayerOrder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <utility>

namespace qw::layers {

namespace {

struct Folder {
    const char* name;
    int step;
};

// Rows must stay in rising step order, equal steps side by side: Describe compares neighbours
// only, so fx (2) and level (3) get " < " while persist and objects (both 2) get a comma.
constexpr std::array<Folder, 11> kFolders{{
    {"engine", 0},
    {"flow", 1},
    {"persist", 2},
    {"objects", 2},
    {"fx", 2},
    {"level", 3},
    {"input", 4},
    {"player", 5},
    {"ui", 6},
    {"progress", 6},
    {"app", 7},
}};

bool IsSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

}  // namespace

std::optional<int> LayerOrder::Step(const std::string& folder) {
    for (const Folder& f : kFolders) {
        if (folder == f.name) {
            return f.step;
        }
    }
    return std::nullopt;
}

std::string LayerOrder::Describe() {
    std::string out;
    int step = 0;
    for (const Folder& f : kFolders) {
        if (!out.empty()) {
            out += f.step == step ? ", " : " < ";
        }
        out += f.name;
        step = f.step;
    }
    return out;
}

std::vector<LayerViolation> CheckIncludes(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && IsSource(entry.path())) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the report repeatable.
    std::sort(files.begin(), files.end());

    static const std::regex kInclude(R"re(^\s*#\s*include\s*"(([^"/]+)/[^"]*)")re");
    std::vector<LayerViolation> found;
    for (const fs::path& path : files) {
        const fs::path relative = path.lexically_relative(root);
        const std::string folder = relative.begin()->string();
        const std::optional<int> own = LayerOrder::Step(folder);
        if (relative.has_parent_path() && !own) {
            found.push_back({relative, 0, "folder '" + folder + "' has no place in the layer order " +
                                              LayerOrder::Describe()});
            continue;
        }
        if (!own) {
            continue;  // a file straight under the root belongs to no layer
        }
        std::ifstream in(path);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(text, match, kInclude)) {
                continue;
            }
            const std::optional<int> theirs = LayerOrder::Step(match[2].str());
            // Folders without a step, such as a library's, pass, and so do includes within the
            // same step.
            if (theirs && *theirs > *own) {
                found.push_back({relative, number, "'" + folder + "' includes \"" + match[1].str() +
                                                       "\" from a layer above it (" + LayerOrder::Describe() + ")"});
            }
        }
    }
    return found;
}

}  // namespace qw::layers
