/*
 * Builds the interface theme from JSON and finds its colours by name, with a fallback for unknown
 * names.
 */
#include "ui/UITheme.h"

#include "engine/DataReader.h"

namespace qw {

UITheme UITheme::FromData(DataReader& reader) {
    UITheme theme;
    reader.Read("FontRegular", theme.FontRegular);
    reader.Read("FontBold", theme.FontBold);
    DataReader colors = reader.Object("Colors", true);
    // The colour names aren't fixed in code, so the keys come from the raw JSON and each value is
    // read by its key.
    if (const nlohmann::json* raw = reader.Raw("Colors")) {
        for (const auto& [name, value] : raw->items()) {
            colors.Read(name.c_str(), theme.Colors[name], true);
        }
    }
    colors.Finish();
    reader.Finish();
    return theme;
}

Color UITheme::ColorOr(const std::string& name, Color fallback) const {
    const auto found = Colors.find(name);
    return found != Colors.end() ? found->second : fallback;
}

// If loading throws, the static stays uninitialised and the next call loads again.
const UITheme& UITheme::Default() {
    static const UITheme theme = [] {
        const char* path = "data/ui/theme.json";
        const nlohmann::json json = DataReader::LoadResource(path);
        DataReader reader(json, path);
        return FromData(reader);
    }();
    return theme;
}

}  // namespace qw
