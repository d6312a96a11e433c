#pragma once

#include <map>
#include <string>

#include "engine/Math.h"

namespace qw {

class DataReader;

// The interface's palette and faces (content/ui/theme.json): layouts name a
// colour as "@name" instead of repeating its value.
struct UITheme {
    std::map<std::string, Color> Colors;
    std::string FontRegular = "NotoSans-Regular";
    std::string FontBold = "NotoSans-Bold";

    // The colour of that name, or `fallback` when the theme has none.
    Color ColorOr(const std::string& name, Color fallback) const;

    static UITheme FromData(DataReader& reader);
    // The theme the game ships, read once.
    static const UITheme& Default();
};

}  // namespace qw
