#pragma once

#include <filesystem>

namespace qw {

// The app-private storage directory for saves: the data directory's
// "internal" folder, or the data directory itself when that folder cannot be
// made. Worked out afresh on every call.
class StoragePath {
public:
    // Empty when there is no data directory at all.
    static std::filesystem::path GetInternalStoragePath();
};

}  // namespace qw
