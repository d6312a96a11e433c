#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw {

// The 32 object layers: their names and which pairs of layers never collide.
// Both come from data (resources/data/physics_layers.json), loaded on first use.
class PhysicsLayers {
public:
    static constexpr int kLayerCount = 32;
    // Built-in layers keep fixed positions; the data file must agree.
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // What queries see unless told otherwise: everything but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    static constexpr const char* s_resourcePath = "data/physics_layers.json";

    // Index of the layer with this name (or one of its other names), -1 if none.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Mask of the layers that collide with this one.
    static uint32_t GetLayerCollisionMask(int layer);

    // Replaces names and matrix from a parsed data file; throws DataError
    // naming the file and the field. Nothing changes when it throws.
    static void Load(const nlohmann::json& data, const std::string& fileName);
    // Loads the game's file from resources.
    static void LoadDefault();
    // Loads the game's file unless a table is already in place.
    static void EnsureLoaded() { Current(); }

private:
    struct Table {
        std::array<std::string, kLayerCount> names;
        std::vector<std::pair<std::string, int>> aliases;
        std::array<uint32_t, kLayerCount> collides{};
    };
    static Table& Current();
    static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

    static Table s_table;
    static bool s_loaded;
};

}  // namespace qw
