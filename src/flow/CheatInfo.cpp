/*
 * Fills the developer settings from a JSON object, reading each one as required, so a setting left
 * out of the file is an error and does not quietly fall back to its default.
 */
#include "flow/CheatInfo.h"

#include "engine/DataReader.h"

namespace qw {

CheatInfo CheatInfo::FromData(DataReader& reader) {
    CheatInfo info;
    reader.Read("CheatMenuEnabled", info.CheatMenuEnabled, true);
    reader.Read("ShowFPS", info.ShowFPS, true);
    reader.Read("AllowSkipCheckpoint", info.AllowSkipCheckpoint, true);
    reader.Read("ShowModPanel", info.ShowModPanel, true);
    reader.Read("DateTimeOverride", info.DateTimeOverride, true);
    reader.Read("AutoCompleteLevels", info.AutoCompleteLevels, true);
    reader.Finish();
    return info;
}

}  // namespace qw
