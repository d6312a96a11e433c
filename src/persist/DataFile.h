#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace qw {

// Files kept in the storage directory: paths into it, and the picture cache.
class DataFile {
public:
    // The internal storage directory joined with filepath.
    static std::filesystem::path GetStoragePath(const std::filesystem::path& filepath);
    // Deletes every "image_*.dat" in the internal storage and data
    // directories, except those whose middle part is in skipFilter and those
    // dated in the future. True if every deletion succeeded.
    static bool ClearAllImages(std::span<const std::string> skipFilter = {});
};

}  // namespace qw
