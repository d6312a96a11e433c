#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qw {

// Files under resources/, installed next to the binary, loaded by relative
// path ("levels/41"). Paths that climb out of the folder are refused.
class Resources {
public:
    // Defaults to the folder "resources" beside the running executable.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file's bytes, or nothing when it does not exist or is unreadable.
    static std::optional<std::string> Load(const std::string& relativePath);
    static bool Exists(const std::string& relativePath);
    // Full path of a resource, or empty when the name is not a plain relative path.
    static std::filesystem::path PathOf(const std::string& relativePath);

    // The folder of the running executable.
    static std::filesystem::path ExecutableDir();
};

}  // namespace qw
