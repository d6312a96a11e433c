#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Logger.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "flow/GameStateManager.h"
#include "input/TouchDrawPhysics.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// The triangles of a settled frame of a fresh sandbox session on section 0.
int SandboxFrameTriangles(const fs::path& data, int width, int height) {
    const Options options = Options::Parse({"--headless", "--mode", "sandbox", "--section", "0", "--date", "2025-01-01",
                                            "--seed", "0", "--data-dir", data.string()});
    auto target = RenderTarget::OpenHeadless(width, height);
    if (target == nullptr) {
        return -1;
    }
    RenderSystem system(*target);
    GameSession session;
    session.Start(options, width, height);
    for (int i = 0; i < 90; ++i) {
        session.Step(options.EffectiveFrameTime());
    }
    system.Render(session.scene());
    const int triangles = system.lastFrame().triangles;
    session.Stop();
    return triangles;
}

// Nothing a session leaves in the process (hooks, caches) changes what the
// next one builds and draws: each session gets a profile of its own, so only
// process-wide state could tell them apart.
TEST(SandboxSession, ASecondSessionInTheSameProcessDrawsWhatTheFirstDrew) {
    Logger::SetQuiet(true);
    const fs::path data = fs::temp_directory_path() / ("quillowa-sandbox-twice-" + std::to_string(::getpid()));
    fs::remove_all(data);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        const int first = SandboxFrameTriangles(data / "first", width, height);
        ASSERT_GT(first, 0) << width << "x" << height;
        EXPECT_EQ(SandboxFrameTriangles(data / "second", width, height), first) << width << "x" << height;
        fs::remove_all(data);
    }
    Logger::SetQuiet(false);
}

// The player's shapes belong to the run: a retry after a death reloads the
// section without them, as it does for the level's own objects.
TEST(SandboxSession, ARetryStartsWithoutTheShapesDrawnBefore) {
    Logger::SetQuiet(true);
    const fs::path data = fs::temp_directory_path() / ("quillowa-sandbox-retry-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const Options options = Options::Parse({"--headless", "--mode", "sandbox", "--section", "0", "--date", "2025-01-01",
                                            "--seed", "0", "--data-dir", data.string()});
    GameSession session;
    session.Start(options, 1280, 720);
    std::ostringstream script;
    script << "60 click ButtonPen\n70 down world -31.5 5.5\n";
    for (int i = 1; i <= 12; ++i) {
        script << 70 + i << " move world " << -31.5f + 0.5f * static_cast<float>(i) << " 5.5\n";
    }
    script << "83 up world -25.5 5.5\n";
    session.SetScript(InputScript::Parse(script.str(), "retry.txt"));
    for (int i = 0; i < 120; ++i) {
        session.Step(options.EffectiveFrameTime());
    }
    TouchDrawPhysics* pen = TouchDrawPhysics::Instance();
    ASSERT_NE(pen, nullptr);
    ASSERT_EQ(pen->GetAmountDrawingShapes(), 1) << "the stroke made a shape";
    GameStateManager::Instance()->SetState(GameState::Retry);
    for (int i = 0; i < 30; ++i) {
        session.Step(options.EffectiveFrameTime());
    }
    EXPECT_EQ(GameStateManager::Instance()->State(), GameState::WaitForPlayerStart);
    EXPECT_EQ(pen->GetAmountDrawingShapes(), 0);
    EXPECT_TRUE(pen->ShapesParent->transform().children().empty()) << "no shape left in the world";
    session.Stop();
    fs::remove_all(data);
    Logger::SetQuiet(false);
}

}  // namespace
}  // namespace qw
