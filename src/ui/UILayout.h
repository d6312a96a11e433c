#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace qw {

class DataReader;
class GameObject;
class Widget;
struct UITheme;

// Builds a screen's widgets from its layout, content/ui/<screen>.json:
//   {"root": {widget}}, a widget being
//   {"name", "type": group|panel|image|text|button|toggle|progress|scroll,
//    "anchor" | "anchorMin" + "anchorMax", "pivot", "position", "size",
//    "color", "alpha", "shown", "blocks", "fullScreen", "children": [...],
//    and by type: "radius", "shadow", "icon", "iconColor", "text", "key" (a StringId name),
//    "fontSize", "bold", "align", "textColor", "action", "interactable", "value"}
// Colours are values or "@name" of the theme. A broken widget is logged with
// its file and field and left out (with its children); the rest is built.
class UILayout {
public:
    using Actions = std::map<std::string, std::function<void()>>;

    // Nullptr (logged) when the file is missing or its root is broken.
    static Widget* Load(const std::string& screen, GameObject& parent, const Actions& actions);
    static Widget* Build(const nlohmann::json& document, const std::string& fileName, GameObject& parent,
                         const Actions& actions, const UITheme& theme);

private:
    static Widget* BuildWidget(DataReader& reader, GameObject& parent, const Actions& actions, const UITheme& theme);
};

}  // namespace qw
