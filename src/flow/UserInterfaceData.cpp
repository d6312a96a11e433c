#include "flow/UserInterfaceData.h"

#include "engine/DataReader.h"

namespace qw {

UserInterfaceData UserInterfaceData::FromData(DataReader& reader) {
    UserInterfaceData data;
    reader.Read("MapGridLineColor", data.MapGridLineColor, true);
    reader.Read("MapGridLineMaterial", data.MapGridLineMaterial, true);
    reader.Read("MapIcons", data.MapIcons, true);
    reader.Finish();
    return data;
}

}  // namespace qw
