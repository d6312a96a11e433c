#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DataDirectory.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/GameStateManager.h"
#include "level/LevelManager.h"
#include "level/TouchItLevel.h"
#include "objects/TouchIt.h"
#include "persist/DataStore.h"
#include "persist/DateHelper.h"
#include "player/PlayerManager.h"

namespace qw::test {

using T = LevelConnectionType;

// A level scene over a resources folder of its own: section records written
// to disk by the test, the game's data files copied beside them, a fresh
// saved record, and the managers a level needs.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "qw-level-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_gameResources = Resources::Root();
        std::filesystem::create_directories(m_root / "resources" / "levels");
        std::filesystem::copy(m_gameResources / "data", m_root / "resources" / "data",
                              std::filesystem::copy_options::recursive);
        Resources::SetRoot(m_root / "resources");
        std::filesystem::create_directories(m_root / "save");
        DataDirectory::Set(m_root / "save");
        ASSERT_TRUE(Trace::Open((m_root / "trace.jsonl").string()));
        DateHelper::SetOverride("2027-03-01");

        materials = TouchItMaterialList::Load();
        Time::Reset();
        Scene::SetActive(&scene);
        PhysicsWorld::Of(scene);
        DataStore::Create();
        GameObject* managers = scene.CreateObject("Managers");
        flow = managers->AddComponent<GameStateManager>();
        flow->Mode = GameMode::Normal;
        players = managers->AddComponent<PlayerManager>();
        players->PlayerMaterial = materials.NormalMaterial;
        levels = managers->AddComponent<LevelManager>();
        levels->MaterialList = materials;
        levels->LevelParent = scene.CreateObject("Level")->ref();
        levels->FragmentParent = scene.CreateObject("Fragments")->ref();
        LevelManager::SetLevelNumber(0);
    }

    void TearDown() override {
        TouchIt::ClearAll();
        scene.Clear();
        Scene::SetActive(nullptr);
        DataStore::Shutdown();
        Trace::Close();
        DateHelper::SetOverride("");
        Resources::SetRoot(m_gameResources);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        Logger::SetQuiet(false);
    }

    int Material(const std::string& name) const {
        for (size_t i = 0; i < materials.Materials.size(); ++i) {
            if (materials.Materials[i]->Name == name) return static_cast<int>(i);
        }
        ADD_FAILURE() << "no material " << name;
        return 0;
    }

    // A w x h box of the named material, centred at position.
    TouchItObject Box(const std::string& material, Vector2 position, Vector2 size, int id) const {
        TouchItObject o;
        o.Position = position;
        o.Scale = Vector2(1, 1);
        o.Id = id;
        o.Material = Material(material);
        const float x = size.x / 2, y = size.y / 2;
        o.Points = {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
        o.JointObject = -1;
        o.ConnectedObject = -1;
        return o;
    }

    // A section with a floor under its origin, the given connections and
    // save points, written where the game loads sections from.
    TouchItLevel& Section(int id, std::vector<LevelConnectionObject> connections,
                          std::vector<std::pair<Vector2, int>> savePoints = {}) {
        TouchItLevel level;
        level.Id = id;
        level.Objects.push_back(Box("Ground", {0, -0.5f}, {20, 1}, 1));
        level.Connections = std::move(connections);
        for (const auto& [position, pointId] : savePoints) {
            LevelSavePointObject point;
            point.Position = position;
            point.TriggerOffset = {0, 0.5f};
            point.Radius = 1.5f;
            point.Id = pointId;
            level.SavePoints.push_back(point);
        }
        m_sections.push_back(level);
        return m_sections.back();
    }
    // Writes every section made so far (after the test has added objects).
    void WriteSections() {
        for (const TouchItLevel& level : m_sections) {
            ASSERT_TRUE(TouchItLevel::Save(level, (m_root / "resources" / "levels" / std::to_string(level.Id)).string()));
        }
        m_sections.clear();
    }

    // Sections for a stack of the given numbers: the first leaves at the top
    // right, the middle ones enter bottom left and leave top right, the last
    // enters bottom left. Each has one save point and a floor.
    void ChainSections(const std::vector<int>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) {
            std::vector<LevelConnectionObject> c;
            if (i > 0) c.push_back({T::BOTTOMLEFT, {-7, 0}});
            if (i + 1 < ids.size()) c.push_back({T::TOPRIGHT, {7, 20}});
            Section(ids[i], c, {{{0, 1}, 0}});
        }
        WriteSections();
    }

    // Height of the character's centre over the flat surface it spawned
    // onto: its spiked radius, less half the gap it closes when it sticks.
    static constexpr float kStandHeight = 1.05f;
    // The character stands on the surface at height `surface`, at x.
    void ExpectStanding(float x, float surface) const {
        ASSERT_NE(players->Player(), nullptr);
        const Vector2 at = players->Player()->transform().position2D();
        EXPECT_FLOAT_EQ(at.x, x);
        EXPECT_NEAR(at.y, surface + kStandHeight, 1e-4f);
    }

    // Runs frames of the given length (seconds of real time).
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) scene.Frame(dt);
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        Trace::Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(m_root / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == name) out.push_back(std::move(event));
        }
        return out;
    }

    // Objects named name under the level parent, any depth.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (const auto& o : scene.objects()) {
            if (o->name() == name && !o->isDestroyed() && o->transform().IsChildOf(levels->LevelParent.get())) {
                out.push_back(o.get());
            }
        }
        return out;
    }

    Scene scene;
    TouchItMaterialList materials;
    GameStateManager* flow = nullptr;
    PlayerManager* players = nullptr;
    LevelManager* levels = nullptr;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_gameResources;
    std::deque<TouchItLevel> m_sections;
};

}  // namespace qw::test
