/*
 * Joins paths to the internal storage directory and empties the picture cache. Clearing gathers
 * the matching names in each directory first and then deletes them one by one, carrying on after a
 * failure and reporting it in the result.
 */
#include "persist/DataFile.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "persist/StoragePath.h"

namespace qw {

namespace {
const std::string s_imagePrefix = "image_";
const std::string s_imageExtension = ".dat";

bool IsImageName(const std::string& name) {
    // The strict comparison demands at least one character between prefix and extension, so a name
    // needs 11 characters or more.
    return name.size() > s_imagePrefix.size() + s_imageExtension.size() && name.starts_with(s_imagePrefix) &&
           name.ends_with(s_imageExtension);
}
}  // namespace

std::filesystem::path DataFile::GetStoragePath(const std::filesystem::path& filepath) {
    return StoragePath::GetInternalStoragePath() / filepath;
}

bool DataFile::ClearAllImages(std::span<const std::string> skipFilter) {
    std::vector<std::filesystem::path> dirs{StoragePath::GetInternalStoragePath()};
    // When both directories are the same path, it is scanned once.
    if (DataDirectory::Get() != dirs.front()) {
        dirs.push_back(DataDirectory::Get());
    }
    const auto now = std::filesystem::file_time_type::clock::now();
    bool allDeleted = true;
    for (const auto& dir : dirs) {
        if (dir.empty()) {
            continue;
        }
        std::error_code ec;
        // Names are collected before deleting, because an iterator may or may not notice changes
        // made to its directory meanwhile.
        std::vector<std::filesystem::path> images;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(ec) && IsImageName(name)) {
                images.push_back(entry.path());
            }
        }
        for (const auto& image : images) {
            // For image_abc.dat the stem is image_abc, and the filter is searched for abc.
            const std::string stem = image.stem().string().substr(s_imagePrefix.size());
            if (std::find(skipFilter.begin(), skipFilter.end(), stem) != skipFilter.end()) {
                continue;
            }
            const auto written = std::filesystem::last_write_time(image, ec);
            // A file whose time cannot be read is not spared by this test.
            if (!ec && written > now) {
                continue;
            }
            std::filesystem::remove(image, ec);
            // A file that is already gone sets no error, so it does not count as a failure.
            if (ec) {
                Logger::LogException("Could not delete " + image.string() + ": " + ec.message());
                allDeleted = false;
            }
        }
    }
    return allDeleted;
}

}  // namespace qw
