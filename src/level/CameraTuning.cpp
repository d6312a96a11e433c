/*
 * Reads the camera's tuning values from a data record and checks their ranges. Game loads the
 * resource on its first call and keeps the result, while FromData works on any reader it is given.
 */
#include "level/CameraTuning.h"

#include "engine/DataReader.h"

namespace qw {

namespace {

// A share of something: above 0 and at most 1.
void ReadShare(DataReader& reader, const char* field, float& out) {
    reader.Read(field, out, true);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(out > 0.0f && out <= 1.0f)) {
        reader.Fail(field, "must be greater than 0 and at most 1");
    }
}

}  // namespace

CameraTuning CameraTuning::FromData(DataReader& reader) {
    CameraTuning tuning;
    DataReader offset = reader.Object("Offset", true);
    offset.ReadPositive("ReturnDuration", tuning.OffsetReturnDuration);
    offset.Finish();
    DataReader zones = reader.Object("Zones", true);
    ReadShare(zones, "Smoothness", tuning.ZoneSmoothness);
    ReadShare(zones, "InfluenceStrength", tuning.InfluenceStrength);
    zones.Finish();
    reader.Finish();
    return tuning;
}

const CameraTuning& CameraTuning::Game() {
    // Initialised on the first call; if loading throws, nothing is stored and the next call tries
    // again.
    static const CameraTuning tuning = [] {
        const nlohmann::json json = DataReader::LoadResource(s_resourceName);
        DataReader reader(json, s_resourceName);
        return FromData(reader);
    }();
    return tuning;
}

}  // namespace qw
