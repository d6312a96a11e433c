#pragma once

// The home screen's benchmarks start the game as the game that draws does:
// a quiet log, the menu standing before its scenery, no level, a fixed date
// and seed, and the given data directory.
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Logger.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "level/TouchItLevelBackground.h"

namespace qw::bench {

inline Options HomeOptions(const std::filesystem::path& data) {
    Logger::SetQuiet(true);
    static TouchItLevelBackground scenery;  // for the whole benchmark run, as the game's
    LevelScenery::Connect(&scenery);
    return Options::Parse({"--headless", "--date", "2025-01-01", "--seed", "0", "--data-dir", data.string()});
}

// The home screen started at 1280x720 with one frame stepped, and a headless
// target to draw it on; stopped when it goes.
class HomeRun {
public:
    explicit HomeRun(const std::filesystem::path& data)
        : m_options(HomeOptions(data)), m_target(RenderTarget::OpenHeadless(1280, 720)) {
        if (m_target == nullptr) {
            return;
        }
        m_system = std::make_unique<RenderSystem>(*m_target);
        m_session.Start(m_options, 1280, 720);
        Step();
    }
    ~HomeRun() {
        if (m_target != nullptr) {
            m_session.Stop();
        }
    }
    HomeRun(const HomeRun&) = delete;
    HomeRun& operator=(const HomeRun&) = delete;

    bool Opened() const { return m_target != nullptr; }
    void Step() { m_session.Step(m_options.EffectiveFrameTime()); }
    void Draw() {
        m_system->Render(m_session.scene());
        m_target->Present();
    }

private:
    Options m_options;
    std::unique_ptr<RenderTarget> m_target;
    std::unique_ptr<RenderSystem> m_system;
    GameSession m_session;
};

}  // namespace qw::bench
