/*
 * Turns a JSON layout into a tree of objects carrying widgets. Load reads the file and hands it to
 * Build, which opens the root and starts BuildWidget; that creates an object, adds the component
 * its type asks for, reads the shared and the type's own fields, then calls itself for each child.
 * Bad input travels as a DataError: a child's is caught and logged by its parent, the root's by
 * Build, which then returns nullptr. Optional fields left out keep the values set beforehand.
 */
#include "ui/UILayout.h"

#include "engine/DataReader.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "fx/PlaySoundOnClick.h"
#include "ui/LocalizedText.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIPanel.h"
#include "ui/UIProgressBar.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"
#include "ui/UITheme.h"
#include "ui/UIToggle.h"

namespace qw {

namespace {

// Leaves `out` as it is when the field is missing, so callers pass in the default. A string
// beginning with "@" is looked up in the theme without that sign: "@accent" finds "accent".
void ReadColor(DataReader& reader, const char* field, Color& out, const UITheme& theme) {
    const nlohmann::json* raw = reader.Raw(field);
    if (raw == nullptr) {
        return;
    }
    if (raw->is_string() && raw->get<std::string>().starts_with("@")) {
        const std::string name = raw->get<std::string>().substr(1);
        const auto found = theme.Colors.find(name);
        if (found == theme.Colors.end()) {
            // Fail has to throw here, since `found` is dereferenced right after.
            reader.Fail(field, "no colour '" + name + "' in the theme");
        }
        out = found->second;
        return;
    }
    // The value is wrapped in an object of its own under the same field name, so that the reader's
    // own colour parsing handles it and errors still name the original place.
    const nlohmann::json single = {{field, *raw}};
    DataReader value(single, reader.where());
    value.Read(field, out);
}

TextAlignment ReadAlignment(DataReader& reader) {
    std::string align = "center";
    reader.Read("align", align);
    if (align == "left") {
        return TextAlignment::Left;
    }
    if (align == "right") {
        return TextAlignment::Right;
    }
    if (align != "center") {
        reader.Fail("align", "expected left, center or right, found '" + align + "'");
    }
    return TextAlignment::Center;
}

// Serves both text widgets and button labels. The colour's field name is passed in because a
// button's "color" is already the button's own, so its label takes "textColor".
void ReadText(DataReader& reader, UIText& text, const UITheme& theme, const char* colorField) {
    std::string value;
    reader.Read("text", value);
    text.SetText(value);
    std::string keyName;
    reader.Read("key", keyName);
    if (!keyName.empty()) {
        StringId id = StringId::S_EMPTY;
        if (!LocalizedText::FromName(keyName, id)) {
            reader.Fail("key", "no text key '" + keyName + "'");
        }
        text.gameObject().AddComponent<LocalizedText>(id)->Refresh();
    }
    reader.Read("fontSize", text.FontSize);
    bool bold = false;
    reader.Read("bold", bold);
    text.Font = bold ? theme.FontBold : theme.FontRegular;
    text.Alignment = ReadAlignment(reader);
    Color color = text.color();
    ReadColor(reader, colorField, color, theme);
    text.SetColor(color);
}

Widget* Create(const std::string& type, GameObject& object, DataReader& reader) {
    if (type == "group") return object.AddComponent<Widget>();
    if (type == "panel") return object.AddComponent<UIPanel>();
    if (type == "image") return object.AddComponent<UIImage>();
    if (type == "text") return object.AddComponent<UIText>();
    if (type == "button") return object.AddComponent<UIButton>();
    if (type == "toggle") return object.AddComponent<UIToggle>();
    if (type == "progress") return object.AddComponent<UIProgressBar>();
    if (type == "scroll") return object.AddComponent<UIScrollView>();
    // No value is returned after this, so Fail must leave by throwing.
    reader.Fail("type", "unknown widget type '" + type + "'");
}

}  // namespace

Widget* UILayout::Load(const std::string& screen, GameObject& parent, const Actions& actions) {
    const std::string path = "data/ui/" + screen + ".json";
    // This catch is for reading the file; Build logs the DataErrors of the widgets itself.
    try {
        return Build(DataReader::LoadResource(path), path, parent, actions, UITheme::Default());
    } catch (const DataError& e) {
        Logger::LogError(e.what());
        return nullptr;
    }
}

Widget* UILayout::Build(const nlohmann::json& document, const std::string& fileName, GameObject& parent,
                        const Actions& actions, const UITheme& theme) {
    try {
        DataReader reader(document, fileName);
        DataReader root = reader.Object("root", true);
        reader.Finish();
        return BuildWidget(root, parent, actions, theme);
    } catch (const DataError& e) {
        Logger::LogError(e.what());
        return nullptr;
    }
}

// Returns the finished widget, or throws with its object already destroyed, so that a caller has
// only to log the error.
Widget* UILayout::BuildWidget(DataReader& reader, GameObject& parent, const Actions& actions, const UITheme& theme) {
    std::string name;
    std::string type;
    // Both are read before the object is created, so a failure here leaves nothing to destroy.
    reader.Read("name", name, true);
    reader.Read("type", type, true);
    GameObject* object = parent.scene().CreateObject(name, &parent);
    try {
        Widget* widget = Create(type, *object, reader);
        // A single anchor sets both ends, making a point: (0.5, 1) becomes the minimum and the
        // maximum. The separate fields are read afterwards and so win over it.
        if (reader.Has("anchor")) {
            reader.Read("anchor", widget->AnchorMin);
            widget->AnchorMax = widget->AnchorMin;
        }
        reader.Read("anchorMin", widget->AnchorMin);
        reader.Read("anchorMax", widget->AnchorMax);
        reader.Read("pivot", widget->Pivot);
        reader.Read("position", widget->Position);
        reader.Read("size", widget->Size);
        reader.Read("alpha", widget->Alpha);
        reader.Read("blocks", widget->BlocksPointer);
        reader.Read("fullScreen", widget->IgnoreSafeArea);
        Color color = widget->color();
        // ReadText sets the colour itself; copying it back keeps the SetColor below from putting
        // the earlier one over it.
        if (auto* text = dynamic_cast<UIText*>(widget)) {
            ReadText(reader, *text, theme, "color");
            color = text->color();
        } else {
            ReadColor(reader, "color", color, theme);
        }
        widget->SetColor(color);
        // Each cast is tested on its own, not as an alternative to the others, so a widget class
        // derived from several of these reads the fields of each.
        if (auto* panel = dynamic_cast<UIPanel*>(widget)) {
            reader.Read("radius", panel->Radius);
            reader.Read("shadow", panel->Shadow);
        }
        if (auto* image = dynamic_cast<UIImage*>(widget)) {
            std::string icon;
            // Required, unlike a button's icon: an image without one is dropped.
            reader.Read("icon", icon, true);
            image->SetIcon(icon);
        }
        if (auto* progress = dynamic_cast<UIProgressBar*>(widget)) {
            float value = 0.0f;
            reader.Read("value", value);
            progress->SetValue(value);
            ReadColor(reader, "trackColor", progress->TrackColor, theme);
        }
        if (auto* scroll = dynamic_cast<UIScrollView*>(widget)) {
            reader.Read("fontSize", scroll->FontSize);
            ReadColor(reader, "textColor", scroll->TextColor, theme);
        }
        if (auto* toggle = dynamic_cast<UIToggle*>(widget)) {
            bool on = false;
            reader.Read("on", on);
            toggle->SetOn(on);
            ReadColor(reader, "onColor", toggle->OnColor, theme);
        }
        if (auto* button = dynamic_cast<UIButton*>(widget)) {
            object->AddComponent<PlaySoundOnClick>();
            reader.Read("icon", button->Icon);
            ReadColor(reader, "iconColor", button->IconColor, theme);
            reader.Read("interactable", button->Interactable);
            reader.Read("action", button->Action);
            // A button may go without an action, but one that names an action missing from the map
            // is dropped whole.
            if (!button->Action.empty()) {
                const auto found = actions.find(button->Action);
                if (found == actions.end()) {
                    reader.Fail("action", "no operation '" + button->Action + "' on this screen");
                }
                // A copy, so the map need not outlive the call.
                button->OnClick = found->second;
            }
            if (reader.Has("text") || reader.Has("key")) {
                // The label is a child object stretched over the button, less 32 by 16 reference
                // pixels; a button "Play" gets "PlayText". Its size and colour are set before
                // ReadText, which then changes them only if the layout says so.
                GameObject* labelObject = parent.scene().CreateObject(name + "Text", object);
                auto* label = labelObject->AddComponent<UIText>();
                label->AnchorMin = {0, 0};
                label->AnchorMax = {1, 1};
                label->Size = {-32.0f, -16.0f};
                label->FontSize = 36.0f;
                label->SetColor(theme.Colors.contains("buttonText") ? theme.Colors.at("buttonText") : Color::White());
                ReadText(reader, *label, theme, "textColor");
                // Must follow ReadText, which picks the font from "bold"; labels use the bold one
                // whatever that field says.
                label->Font = theme.FontBold;
            }
        }
        bool shown = true;
        reader.Read("shown", shown);
        for (DataReader& child : reader.Array("children")) {
            // Caught for each child separately, so one broken child doesn't stop its siblings or
            // fail this widget.
            try {
                BuildWidget(child, *object, actions, theme);
            } catch (const DataError& e) {
                Logger::LogError(e.what());
            }
        }
        reader.Finish();
        if (!shown) {
            widget->Hide(false);
        }
        return widget;
    } catch (const DataError&) {
        // The object hangs under the parent already, so it has to go before the error is passed
        // on.
        object->Destroy();
        throw;
    }
}

}  // namespace qw
