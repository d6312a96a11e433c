/*
 * Turns relative resource names into paths under one root folder and reads files whole. Load and
 * Exists both go through PathOf, whose empty result means the name was refused; PathOf asks Root,
 * which settles the folder on first use unless SetRoot has done so.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include <SDL.h>

namespace qw {

namespace {
std::filesystem::path g_root;
bool g_rootSet = false;
}  // namespace

std::filesystem::path Resources::ExecutableDir() {
    std::error_code ec;
    // The /proc link exists on Linux; elsewhere ec is set instead of an exception being thrown,
    // and SDL's base path is tried next.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self.parent_path();
    }
    char* base = SDL_GetBasePath();
    if (base != nullptr) {
        std::filesystem::path p(base);
        // SDL hands over ownership of the string, and p already holds its own copy.
        SDL_free(base);
        return p;
    }
    return std::filesystem::current_path();
}

void Resources::SetRoot(const std::filesystem::path& root) {
    g_root = root;
    g_rootSet = true;
}

const std::filesystem::path& Resources::Root() {
    if (!g_rootSet) {
        g_root = ExecutableDir() / "resources";
        g_rootSet = true;
    }
    return g_root;
}

std::filesystem::path Resources::PathOf(const std::string& relativePath) {
    const std::filesystem::path rel(relativePath);
    if (relativePath.empty() || rel.is_absolute()) {
        return {};
    }
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : rel) {
        if (part == "..") {
            return {};
        }
    }
    return Root() / rel;
}

std::optional<std::string> Resources::Load(const std::string& relativePath) {
    const auto path = PathOf(relativePath);
    if (path.empty()) {
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Resources::Exists(const std::string& relativePath) {
    const auto path = PathOf(relativePath);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace qw
