/*
 * Finds the save directory by trying to create it, so even a plain query touches the disk, and a
 * failure is logged rather than returned.
 */
#include "persist/StoragePath.h"

#include <system_error>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"

namespace qw {

std::filesystem::path StoragePath::GetInternalStoragePath() {
    const std::filesystem::path persistent = DataDirectory::Get();
    if (persistent.empty()) {
        return persistent;
    }
    const std::filesystem::path internal = persistent / "internal";
    std::error_code ec;
    std::filesystem::create_directories(internal, ec);
    // An ordinary file named internal counts as a failure too, with a reason for the log.
    if (!ec && !std::filesystem::is_directory(internal, ec)) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        Logger::LogException("No internal storage at " + internal.string() + ": " + ec.message());
        return persistent;
    }
    return internal;
}

}  // namespace qw
