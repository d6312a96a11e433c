#pragma once

// Section records the level benchmarks load, written into a resources
// folder of their own beside copies of the game's data files.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "level/TouchItLevel.h"
#include "objects/TouchItMaterialList.h"

namespace qw::bench {

enum class Kind { Start, Middle, End };

// A busy section: 40 ledges, crates, glass and hinged planks, two save
// points and a collectable, about as much as a hand-made section holds.
inline TouchItLevel BusySection(int id, Kind kind, LevelConnectionType bottom, LevelConnectionType top,
                                const TouchItMaterialList& materials) {
    auto index = [&](const char* name) {
        for (size_t i = 0; i < materials.Materials.size(); ++i) {
            if (materials.Materials[i]->Name == name) return static_cast<int>(i);
        }
        return 0;
    };
    const int kinds[] = {index("Rock"), index("Wood"), index("Glass"), index("Ground")};
    TouchItLevel level;
    level.Id = id;
    for (int i = 0; i < 40; ++i) {
        TouchItObject o;
        const float x = -8.0f + static_cast<float>((i * 7) % 17);
        const float y = 1.0f + static_cast<float>(i) * 0.6f;
        o.Position = {x, y};
        o.Scale = {1, 1};
        o.Rotation = static_cast<float>((i * 13) % 30) - 15.0f;
        o.Id = i + 1;
        o.Material = kinds[i % 4];
        const float w = 0.6f + static_cast<float>(i % 5) * 0.3f;
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * 1.0472f;
            o.Points.push_back({std::cos(a) * w, std::sin(a) * 0.4f});
        }
        o.HasJoint = i % 10 == 3;  // hinged on the fixed world
        o.JointObject = -1;
        o.ConnectedObject = -1;
        level.Objects.push_back(std::move(o));
    }
    TouchItObject gem;
    gem.Position = {2, 12};
    gem.Scale = {1, 1};
    gem.Id = 41;
    gem.Material = index(kind == Kind::End ? "Goal" : "Collectable");
    gem.Points = {{0, -0.4f}, {0.4f, 0}, {0, 0.4f}, {-0.4f, 0}};
    gem.JointObject = -1;
    gem.ConnectedObject = -1;
    level.Objects.push_back(gem);
    const float side = [](LevelConnectionType t) {
        return t == LevelConnectionType::TOPLEFT || t == LevelConnectionType::BOTTOMLEFT ? -7.0f : 7.0f;
    }(kind == Kind::Start ? top : bottom);
    if (kind != Kind::Start) level.Connections.push_back({bottom, {side, 0}});
    if (kind != Kind::End) {
        level.Connections.push_back({top, {top == LevelConnectionType::TOPLEFT ? -7.0f : 7.0f, 24}});
    }
    level.SavePoints.push_back({{0, 1}, {0, 0.5f}, 1.5f, 0});
    level.SavePoints.push_back({{-4, 13}, {0, 0.5f}, 1.5f, 1});
    return level;
}

// A resources folder under the system's temporary directory with the game's
// data and busy sections; the resources root points at it until the folder
// goes. Logging is quiet meanwhile: benchmarks print figures only.
class BenchResources {
public:
    BenchResources() : m_game(Resources::Root()) {
        Logger::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "qw-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_root = pattern;
        std::filesystem::create_directories(m_root / "resources" / "levels");
        std::filesystem::copy(m_game / "data", m_root / "resources" / "data", std::filesystem::copy_options::recursive);
        Resources::SetRoot(m_root / "resources");
        m_materials = TouchItMaterialList::Load();
    }
    ~BenchResources() {
        Resources::SetRoot(m_game);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    BenchResources(const BenchResources&) = delete;
    BenchResources& operator=(const BenchResources&) = delete;

    bool Write(int id, Kind kind, LevelConnectionType bottom, LevelConnectionType top) const {
        return TouchItLevel::Save(BusySection(id, kind, bottom, top, m_materials),
                                  (m_root / "resources" / "levels" / std::to_string(id)).string());
    }
    const std::filesystem::path& root() const { return m_root; }
    const TouchItMaterialList& materials() const { return m_materials; }

private:
    std::filesystem::path m_game;
    std::filesystem::path m_root;
    TouchItMaterialList m_materials;
};

}  // namespace qw::bench
