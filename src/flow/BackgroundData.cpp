#include "flow/BackgroundData.h"

#include <string>

#include "engine/DataReader.h"

namespace qw {

BackgroundData BackgroundData::FromData(DataReader& reader) {
    BackgroundData data;
    const nlohmann::json* colors = reader.Raw("Colors");
    if (colors == nullptr) {
        reader.Fail("Colors", "missing");
    }
    if (!colors->is_array() || colors->empty()) {
        reader.Fail("Colors", "expected a non-empty list of colours");
    }
    for (size_t i = 0; i < colors->size(); ++i) {
        // Each element read as a field of its own, so a bad one is named by index.
        const std::string field = "Colors[" + std::to_string(i) + "]";
        nlohmann::json element = nlohmann::json::object();
        element[field] = (*colors)[i];
        DataReader elementReader(element, reader.where());
        Color color;
        elementReader.Read(field.c_str(), color, true);
        data.Colors.push_back(color);
    }
    reader.Read("Material", data.Material, true);
    reader.Finish();
    return data;
}

}  // namespace qw
