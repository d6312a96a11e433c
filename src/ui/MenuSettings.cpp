/*
 * Reads the menus' settings from JSON into a struct that starts with its own defaults, and checks
 * the values other code leans on. Default shares one copy with every caller.
 */
#include "ui/MenuSettings.h"

#include "engine/DataReader.h"

namespace qw {

MenuSettings MenuSettings::FromData(DataReader& reader) {
    MenuSettings settings;
    reader.Read("PageTemplate", settings.PageTemplate, true);
    reader.Read("SwipeCurve", settings.SwipeCurve, true);
    // A curve must begin at exactly 0 and end at exactly 1, so that a page scroll starts where the
    // page is and finishes where it should land.
    if (settings.SwipeCurve.size() < 2 || settings.SwipeCurve.front() != 0.0f || settings.SwipeCurve.back() != 1.0f) {
        reader.Fail("SwipeCurve", "needs at least two samples, from 0 to 1");
    }
    reader.Read("CameraHeight", settings.CameraHeight);
    reader.Read("CameraZoomWide", settings.CameraZoomWide);
    reader.Read("CameraZoomTall", settings.CameraZoomTall);
    reader.Read("BackgroundOffset", settings.BackgroundOffset);
    reader.Read("BackgroundScale", settings.BackgroundScale);
    reader.Read("SandboxLevel", settings.SandboxLevel);
    reader.Read("ReviewLevelsCompleted", settings.ReviewLevelsCompleted);
    if (settings.ReviewLevelsCompleted < 1) {
        reader.Fail("ReviewLevelsCompleted", "must be at least 1");
    }
    reader.Finish();
    return settings;
}

float MenuSettings::CameraZoom(float aspect) const {
    // Screens wider than 0.56 count as 0.56 and get CameraZoomWide.
    return Lerp(CameraZoomWide, CameraZoomTall, (0.56f - Clamp(aspect, 0.45f, 0.56f)) / 0.15f);
}

const MenuSettings& MenuSettings::Default() {
    // Read on the first call; the reference handed out stays valid until the program ends.
    static const MenuSettings settings = [] {
        const char* path = "data/ui/menu.json";
        const nlohmann::json json = DataReader::LoadResource(path);
        DataReader reader(json, path);
        return FromData(reader);
    }();
    return settings;
}

}  // namespace qw
