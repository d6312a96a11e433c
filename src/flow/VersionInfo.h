#pragma once

#include <string>

namespace qw {

class DataReader;

// The game's version, shown in the menu as "v" + Version.
struct VersionInfo {
    std::string Version;

    static VersionInfo FromData(DataReader& reader);
};

}  // namespace qw
