/*
 * Copies the map, demo and menu look settings from the reader into a UserInterfaceData, then
 * checks the two pen scales.
 */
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
    reader.Read("MenuPenScale", data.MenuPenScale, true);
    reader.Read("MenuPenMaterial", data.MenuPenMaterial, true);
    reader.Read("MenuPenOutlineMaterial", data.MenuPenOutlineMaterial, true);
    reader.Finish();
    // These checks run after Finish, once every field has been read. Zero is refused as well as
    // negatives, while a small scale such as 0.01 passes.
    if (data.DemoPenScale <= 0.0f) reader.Fail("DemoPenScale", "must be above 0");
    if (data.MenuPenScale <= 0.0f) reader.Fail("MenuPenScale", "must be above 0");
    return data;
}

}  // namespace qw
