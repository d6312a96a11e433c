#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qw {

// The file-system steps that make a write survive a crash or a power cut,
// each reporting the system's own error text.
class DurableFile {
public:
    // Creates path fresh (never over an existing file, never through a
    // link), writes all of bytes and flushes them to the disk. On failure
    // the half-written file is removed and false returned with the reason.
    // `exists` tells a name already taken from other failures.
    static bool WriteNew(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                         bool& exists);
    // Flushes the directory itself, so a rename or a new name in it lasts.
    static bool SyncDirectory(const std::filesystem::path& dir, std::string& error);
    enum class Read { Ok, Missing, Failed, TooLarge };
    // The whole file, up to limit bytes; otherwise why not, with the reason.
    static Read ReadAll(const std::filesystem::path& path, std::string& bytes, std::string& error, std::size_t limit);
};

}  // namespace qw
