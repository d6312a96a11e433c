#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "flow/AnalyticsManager.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "flow/PhysicsTime.h"
#include "FlowFakes.h"

namespace qw::test {

// A fresh folder under the system's temporary directory, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "qw_flow_" + std::to_string(::getpid());
        if (info != nullptr) {
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        }
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

inline void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value) {
    std::ofstream out(path, std::ios::trunc);
    out << value.dump(2);
}

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            lines.push_back(nlohmann::json::parse(line));
        }
    }
    return lines;
}

// Adds another T on a new object while the scene runs a frame, as a loaded
// scene's objects are, and returns a handle to that object.
template <class T>
Ref<GameObject> AddDuringFrame(Scene& scene, const std::string& objectName) {
    Ref<GameObject> handle;
    scene.routines().EveryFrame([&] {
        GameObject* object = scene.CreateObject(objectName);
        handle = object->ref();
        object->AddComponent<T>();
        return false;
    });
    scene.Frame(0.05f);
    return handle;
}

// A copy of the shipped data files in a temporary resources folder, which a
// test may edit before the managers read it. The real folder comes back after.
class DataCopy {
public:
    explicit DataCopy(const std::filesystem::path& folder) : m_original(Resources::Root()), m_root(folder / "resources") {
        std::filesystem::create_directories(m_root);
        std::filesystem::copy(m_original / "data", m_root / "data", std::filesystem::copy_options::recursive);
        Resources::SetRoot(m_root);
    }
    ~DataCopy() { Resources::SetRoot(m_original); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    std::filesystem::path File(const std::string& name) const { return m_root / "data" / name; }
    nlohmann::json Read(const std::string& name) const { return ReadJsonFile(File(name)); }
    void Write(const std::string& name, const nlohmann::json& value) const { WriteJsonFile(File(name), value); }

private:
    std::filesystem::path m_original;
    std::filesystem::path m_root;
};

// The game flow in a real scene with its real managers, every other
// collaborator a recording fake plugged into the seams.
class FlowFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        Time::Reset();
        Logger::SetQuiet(true);
        Scene::SetActive(&scene);
        ASSERT_TRUE(Trace::Open((temp.path() / "trace.jsonl").string()));
        // At the menu the physics is off.
        PhysicsTime::Enable(false);
    }

    void TearDown() override {
        Trace::Close();
        Scene::SetActive(nullptr);
    }

    // Creates the managers; data files are read here, so edit a DataCopy first.
    void CreateManagers() {
        GameObject* managers = scene.CreateObject("Managers");
        data = managers->AddComponent<DataManager>();
        gsm = managers->AddComponent<GameStateManager>();
        analytics = managers->AddComponent<AnalyticsManager>(temp.path() / "userdata");
        FlowSeams& seams = gsm->Seams();
        seams.Level = &level;
        seams.Player = &player;
        seams.Presentation = &presentation;
        seams.Store = &store;
        seams.Interface = &ui;
        seams.Drawing = &drawing;
        gameUi.SetActiveUI();
        gsm->OnSetupComplete = [this] {
            log.Add("OnSetupComplete");
            scaleAtSetupComplete = PhysicsTime::TimeScale();
        };
        gsm->OnPlaying = [this] { log.Add("OnPlaying"); };
        gsm->OnSolved = [this](float time, int shapes) {
            log.Add("OnSolved(" + Num(time) + "," + std::to_string(shapes) + ")");
            solvedTime = time;
        };
        gsm->OnShowMenu = [this] { log.Add("OnShowMenu"); };
    }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            scene.Frame(dt);
        }
    }

    // Starts a level and lets the automatic steps run to the wait for the first move.
    void StartLevel() {
        gsm->SetState(GameState::Initialize);
        Frames(2);
        ASSERT_EQ(gsm->State(), GameState::WaitForPlayerStart);
    }

    void StartPlaying() {
        StartLevel();
        gsm->SetState(GameState::Playing);
        ASSERT_EQ(gsm->State(), GameState::Playing);
    }

    std::vector<nlohmann::json> TraceEvents(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (auto& line : ReadJsonLines(temp.path() / "trace.jsonl")) {
            if (line.value("event", "") == event) {
                out.push_back(line);
            }
        }
        return out;
    }

    std::vector<std::string> LoggedMessages(const std::string& severity) const {
        std::vector<std::string> out;
        for (const auto& line : TraceEvents("log")) {
            if (line.value("severity", "") == severity) {
                out.push_back(line.value("message", ""));
            }
        }
        return out;
    }

    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> out;
        const auto file = temp.path() / "userdata" / "analytics.jsonl";
        if (std::filesystem::exists(file)) {
            for (const auto& line : ReadJsonLines(file)) {
                out.push_back(line.value("name", ""));
            }
        }
        return out;
    }

    // Declared before the scene so that they outlive its teardown.
    TempFolder temp;
    CallLog log;
    FakeLevel level{log};
    FakePresentation presentation{log};
    FakeUI gameUi{log, "GameUI"};
    FakeInterface ui{log};
    FakeDrawing drawing{log};
    FakeStore store{log};
    FakePlayer player{log};
    float scaleAtSetupComplete = -1.0f;
    float solvedTime = -1.0f;

    Scene scene;
    DataManager* data = nullptr;
    GameStateManager* gsm = nullptr;
    AnalyticsManager* analytics = nullptr;
};

}  // namespace qw::test
