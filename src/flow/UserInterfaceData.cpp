#include "flow/UserInterfaceData.h"

#include "engine/DataReader.h"

namespace qw {

UserInterfaceData UserInterfaceData::FromData(DataReader& reader) {
    UserInterfaceData data;
    reader.Read("MapGridLineColor", data.MapGridLineColor, true);
    reader.Read("MapGridLineMaterial", data.MapGridLineMaterial, true);
    reader.Read("MapIcons", data.MapIcons, true);
    reader.Read("DemoBackgroundColor", data.DemoBackgroundColor, true);
    reader.Read("DemoPenScale", data.DemoPenScale, true);
    reader.Finish();
    if (data.DemoPenScale <= 0.0f) reader.Fail("DemoPenScale", "must be above 0");
    return data;
}

}  // namespace qw
