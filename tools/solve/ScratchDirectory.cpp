/*
 * Ties a uniquely named temporary directory to an object's lifetime.
 */
#include "solve/ScratchDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace qw {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string and afterwards
    // holds the real path.
    std::string pattern = (fs::temp_directory_path() / "quillowa-solve-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory in " + fs::temp_directory_path().string());
    }
    m_path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

}  // namespace qw
