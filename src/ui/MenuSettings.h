#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// What an editor sets about the menus (content/ui/menu.json).
struct MenuSettings {
    // The layout each level page is built from.
    std::string PageTemplate = "levelpage";
    // The easing of a page scroll, samples evenly spaced over its time.
    std::vector<float> SwipeCurve{0.0f, 1.0f};
    // Where the camera looks while the menu is shown, and how much it shows
    // (half its height in world units) on a wide and on a tall phone screen.
    float CameraHeight = 0.0f;
    float CameraZoomWide = 39.0f;
    float CameraZoomTall = 48.0f;
    // The scenery behind the menu: its root's place and its scale.
    Vector3 BackgroundOffset{0.0f, 0.0f, 50.0f};
    float BackgroundScale = 0.15f;
    // The sandbox level the home screen's sandbox button opens.
    int SandboxLevel = 0;
    // First solves between offers of the rating prompt, and how often it is
    // offered at most, until the remote settings say otherwise.
    int ReviewLevelsCompleted = 12;

    // The camera's size for a screen of that width over height: screens
    // between a wide phone's (0.56) and a tall one's (0.45) see more the taller they are.
    float CameraZoom(float aspect) const;

    static MenuSettings FromData(DataReader& reader);
    // Read once from resources/data/ui/menu.json.
    static const MenuSettings& Default();
};

}  // namespace qw
