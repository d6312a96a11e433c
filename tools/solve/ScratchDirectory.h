#pragma once

#include <string>

namespace qw {

// A fresh data directory for one solve or trial, removed afterwards: nothing
// found or saved before changes the level, and runs never share a save file.
class ScratchDirectory {
public:
    // Throws std::runtime_error when none can be made.
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace qw
