#pragma once

#include <filesystem>

namespace qw {

// Where the player's files go: saves, logs, screenshots. SDL's per-user
// preference folder unless the command line names another.
class DataDirectory {
public:
    static void Set(const std::filesystem::path& dir);
    // Created on first use; empty when it cannot be created.
    static const std::filesystem::path& Get();

private:
    static std::filesystem::path s_dir;
    static bool s_resolved;
};

}  // namespace qw
