/*
 * Builds the background's colours, outlines and depth settings from one JSON object. FromData
 * reads the colours through a table of names and targets, hands the two mesh lists to
 * ReadOutlines, which uses ReadList for the points, and then checks the numbers. A bad value is
 * reported through the reader under its field name.
 */
#include "flow/BackgroundData.h"

#include <string>

#include "engine/DataReader.h"

namespace qw {

namespace {

// Every element of a list read as a field of its own, so a bad one is named by index.
template <class T>
std::vector<T> ReadList(DataReader& reader, const char* name, size_t minimum, const char* expected) {
    // The list is dereferenced right after these checks, so they rely on Fail not returning.
    const nlohmann::json* list = reader.Raw(name);
    if (list == nullptr) {
        reader.Fail(name, "missing");
    }
    if (!list->is_array() || list->size() < minimum) {
        reader.Fail(name, expected);
    }
    std::vector<T> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
        // Wrapping the element in a one-field object lets the ordinary typed Read convert it. The
        // third point of "Points" becomes the field "Points[2]", and where() carries over the
        // parent's location for the message.
        nlohmann::json element = nlohmann::json::object();
        element[field] = (*list)[i];
        DataReader elementReader(element, reader.where());
        T value{};
        elementReader.Read(field.c_str(), value, true);
        out.push_back(value);
    }
    return out;
}

// Each outline is an object with its own "Points" list. An empty array is refused, and so is an
// outline of fewer than three points, which could not enclose an area.
std::vector<BackgroundData::Outline> ReadOutlines(DataReader& reader, const char* name) {
    std::vector<BackgroundData::Outline> outlines;
    std::vector<DataReader> items = reader.Array(name, true);
    if (items.empty()) {
        reader.Fail(name, "expected at least one outline");
    }
    for (DataReader& item : items) {
        outlines.push_back(ReadList<Vector2>(item, "Points", 3, "expected a list of at least three [x, y] points"));
        item.Finish();
    }
    return outlines;
}

}  // namespace

BackgroundData BackgroundData::FromData(DataReader& reader) {
    BackgroundData data;
    // The pointers aim into the local data, so the table must not outlive this call. A new colour
    // needs a row here as well as its field.
    const std::pair<const char*, Color*> colors[] = {
        {"BackgroundPlaneStartColor", &data.BackgroundPlaneStartColor},
        {"BackgroundPlaneMiddleColor", &data.BackgroundPlaneMiddleColor},
        {"BackgroundPlaneEndColor", &data.BackgroundPlaneEndColor},
        {"Parallax2StartColor", &data.Parallax2StartColor},
        {"Parallax2EndColor", &data.Parallax2EndColor},
        {"ForegroundStartColor", &data.ForegroundStartColor},
        {"ForegroundMidColor", &data.ForegroundMidColor},
        {"ForegroundEndColor", &data.ForegroundEndColor},
        {"FogStartColor", &data.FogStartColor},
        {"FogEndColor", &data.FogEndColor},
        {"Cloud1StartColor", &data.Cloud1StartColor},
        {"Cloud1EndColor", &data.Cloud1EndColor},
        {"Cloud2StartColor", &data.Cloud2StartColor},
        {"Cloud2EndColor", &data.Cloud2EndColor},
        {"MeteorStartColor", &data.MeteorStartColor},
        {"MeteorEndColor", &data.MeteorEndColor},
    };
    for (const auto& [name, color] : colors) {
        reader.Read(name, *color, true);
    }
    data.MountainMeshes = ReadOutlines(reader, "MountainMeshes");
    data.CloudMeshes = ReadOutlines(reader, "CloudMeshes");
    reader.Read("EyeDistance", data.EyeDistance, true);
    // Written as a negated comparison so that NaN fails too; "EyeDistance <= 0" would let it
    // through.
    if (!(data.EyeDistance > 0.0f)) {
        reader.Fail("EyeDistance", "expected a distance above 0");
    }
    reader.Read("LevelOffset", data.LevelOffset, true);
    reader.ReadPositive("LevelScale", data.LevelScale);
    reader.Finish();
    return data;
}

}  // namespace qw
