#pragma once

namespace qw {

class DataReader;

// How the camera follows the level's pointers: how long a jump of the
// camera's offset takes to ease back, how softly a trigger zone hands the
// camera over, and how strongly an influence zone pulls. Read from
// data/camera.json.
struct CameraTuning {
    static constexpr const char* s_resourceName = "data/camera.json";

    float OffsetReturnDuration = 0.5f;  // unscaled seconds
    float ZoneSmoothness = 0.8f;        // 0 hard edge .. 1 soft throughout
    float InfluenceStrength = 0.9f;     // share of the camera an influence zone takes

    // Throws DataError naming the file and field on any mistake.
    static CameraTuning FromData(DataReader& reader);
    // The game's record, read once.
    static const CameraTuning& Game();

    bool operator==(const CameraTuning&) const = default;
};

}  // namespace qw
