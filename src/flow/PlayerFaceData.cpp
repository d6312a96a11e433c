#include "flow/PlayerFaceData.h"

#include "engine/DataReader.h"

namespace qw {

PlayerFaceData PlayerFaceData::FromData(DataReader& reader) {
    PlayerFaceData data;
    reader.Read("Faces", data.Faces, true);
    reader.Finish();
    return data;
}

}  // namespace qw
