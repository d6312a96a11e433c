/*
 * Reads the required Version text from data and then finishes the reader.
 */
#include "flow/VersionInfo.h"

#include "engine/DataReader.h"

namespace qw {

VersionInfo VersionInfo::FromData(DataReader& reader) {
    VersionInfo info;
    reader.Read("Version", info.Version, true);
    reader.Finish();
    return info;
}

}  // namespace qw
