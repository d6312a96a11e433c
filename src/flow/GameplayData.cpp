#include "flow/GameplayData.h"

#include "engine/DataReader.h"

namespace qw {

namespace {

GameplayData::LineLook ReadLineLook(DataReader& parent, const char* name) {
    DataReader reader = parent.Object(name, true);
    GameplayData::LineLook look;
    reader.Read("Width", look.Width, true);
    if (look.Width <= 0.0f) {
        reader.Fail("Width", "must be greater than 0");
    }
    reader.Read("Color", look.LineColor, true);
    reader.Finish();
    return look;
}

}  // namespace

GameplayData GameplayData::FromData(DataReader& reader) {
    GameplayData data;
    data.SlingshotLine = ReadLineLook(reader, "SlingshotLine");
    data.TrajectoryLine = ReadLineLook(reader, "TrajectoryLine");
    reader.Read("PlayerMaterial", data.PlayerMaterial, true);
    reader.Read("BorderMaterial", data.BorderMaterial, true);
    reader.Read("TrailMaterial", data.TrailMaterial, true);
    reader.Finish();
    return data;
}

}  // namespace qw
