#pragma once

#include <string>
#include <vector>

namespace qw {

class DataReader;

// What an editor sets about the menus (content/ui/menu.json).
struct MenuSettings {
    // The layout each level page is built from.
    std::string PageTemplate = "levelpage";
    // The easing of a page scroll, samples evenly spaced over its time.
    std::vector<float> SwipeCurve{0.0f, 1.0f};
    // Where the camera looks while the menu is shown.
    float CameraHeight = 0.0f;
    // The sandbox level the home screen's sandbox button opens.
    int SandboxLevel = 0;
    // First solves between offers of the rating prompt, and how often it is
    // offered at most, until the remote settings say otherwise.
    int ReviewLevelsCompleted = 12;

    static MenuSettings FromData(DataReader& reader);
    // Read once from resources/data/ui/menu.json.
    static const MenuSettings& Default();
};

}  // namespace qw
