// The hint view shows the whole sketch above the hint bar, at both window
// shapes, and closing it gives the camera back where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/render/Camera.h"
#include "input/CameraRig.h"
#include "ui/HintCameraFrame.h"
#include "ui/HintManager.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// Holds copied numbers instead of the camera itself, so a view taken at one frame can still be
// compared after the camera has moved on.
struct CameraView {
    Vector2 centre;
    float size = 0.0f;
};

// Looks the main camera up on each call and reads it at that moment, so a session must be started
// first. The camera is used without a null check.
CameraView MainView() {
    const Camera* camera = Camera::Main();
    return {camera->transform().position2D(), camera->orthographicSize()};
}

TEST(HintFraming, TheWholeSketchIsInViewAboveTheBarAndTheCameraComesBack) {
    Logger::SetQuiet(true);
    // Two levels, each in a landscape and a portrait window: the aspect is about 1.78 at 1280x720
    // and 0.5625 at 720x1280.
    const struct {
        int level, width, height;
    } cases[] = {{1, 1280, 720}, {1, 720, 1280}, {4, 1280, 720}, {4, 720, 1280}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        // The process id keeps test processes that run side by side out of each other's data.
        // Clearing the directory first means no save from an earlier case or run is loaded.
        const fs::path data = fs::temp_directory_path() / ("quillowa-hint-frame-" + std::to_string(::getpid()));
        fs::remove_all(data);
        const Options options = Options::Parse({"--headless", "--level", std::to_string(c.level), "--date",
                                                "2025-01-01", "--seed", "0", "--data-dir", data.string()});
        GameSession session;
        session.Start(options, c.width, c.height);
        // The hint opens at frame 100 and closes at 140, so the views read at 100, 130 and 150
        // fall before, during and after it.
        session.SetScript(InputScript::Parse("100 click ButtonHint\n140 click HintCloseButton\n", "hint.txt"));
        // The argument is an absolute frame number, not a count of steps: run(130) after run(100)
        // makes 30 more steps, and a number already reached makes none.
        const auto run = [&](long until) {
            while (session.Frame() < until) session.Step(options.EffectiveFrameTime());
        };
        run(100);
        const CameraView before = MainView();
        run(130);
        const HintManager* hints = HintManager::Instance();
        ASSERT_TRUE(hints != nullptr && hints->IsRunning());
        const std::optional<Rect> sketch = hints->SketchBounds();
        ASSERT_TRUE(sketch.has_value());
        const CameraView during = MainView();
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        // The orthographic size is half the visible height in world units, so the half width
        // follows from the aspect.
        const float halfW = during.size * aspect, halfH = during.size;
        // With a half height of 10 in a 720 pixel window this gives 36 pixels per unit, and the
        // 150 pixels kept for the bar become about 4.17 units.
        const float pixels = static_cast<float>(c.height) / (2.0f * halfH);  // per world unit
        // The bar sits at the top: what the sketch may use ends below it.
        const float freeTop = during.centre.y + halfH - 150.0f / pixels;
        // The sketch rectangle is in world units with y pointing up, so y is its lower edge and y
        // + height the upper one that must stay under the bar.
        EXPECT_GE(sketch->x, during.centre.x - halfW);
        EXPECT_LE(sketch->x + sketch->width, during.centre.x + halfW);
        EXPECT_GE(sketch->y, during.centre.y - halfH);
        EXPECT_LE(sketch->y + sketch->height, freeTop) << "clear of the hint bar";
        // As large as it fits: one way it nearly fills the free view.
        const float fill = std::max(sketch->width / (2.0f * halfW), sketch->height / (freeTop - (during.centre.y - halfH)));
        // Only the tighter direction can come near 1, hence the larger ratio. A sketch 18 by 4 in
        // a free view of 20 by 10 gives max(0.9, 0.4) = 0.9 and passes, though most of the height
        // is empty.
        EXPECT_GT(fill, 0.8f);
        run(150);
        const CameraView after = MainView();
        EXPECT_NEAR(after.centre.x, before.centre.x, 1e-3f);
        EXPECT_NEAR(after.centre.y, before.centre.y, 1e-3f);
        EXPECT_NEAR(after.size, before.size, 1e-3f);
        session.Stop();
        fs::remove_all(data);
    }
    Logger::SetQuiet(false);
}

// Quitting the level from inside the hint: the level comes back (a game
// started on a level returns to it), and its next hint frames and gives
// the camera back to the new level, not to the place saved in the old one.
TEST(HintFraming, QuittingFromTheHintLeavesNothingForTheNextHint) {
    Logger::SetQuiet(true);
    const fs::path data = fs::temp_directory_path() / ("quillowa-hint-quit-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const Options options = Options::Parse({"--headless", "--level", "1", "--date", "2025-01-01", "--seed", "0",
                                            "--data-dir", data.string()});
    GameSession session;
    session.Start(options, 1280, 720);
    // The back key at 130 asks to leave while the hint is open and the click at 140 confirms it.
    // The second hint opens at 300 and closes at 340 in the level that came back.
    session.SetScript(InputScript::Parse("100 click ButtonHint\n130 key back\n140 click YesNoButton1\n"
                                         "300 click ButtonHint\n340 click HintCloseButton\n",
                                         "hint.txt"));
    const auto run = [&](long until) {
        while (session.Frame() < until) session.Step(options.EffectiveFrameTime());
    };
    run(130);
    ASSERT_TRUE(HintManager::Instance()->IsRunning());
    run(200);
    EXPECT_FALSE(HintManager::Instance()->IsRunning()) << "the sketch went with the level";
    run(300);
    const CameraView before = MainView();
    // The count is compared again after the hint. It must not be zero here, or the check for an
    // empty list at frame 330 would pass without the hint doing anything.
    const size_t targets = CameraRig::Main()->CameraTargets().size();
    ASSERT_GT(targets, 0u) << "the camera follows the character again";
    run(330);
    EXPECT_TRUE(CameraRig::Main()->CameraTargets().empty()) << "the hint takes the camera";
    run(360);
    const CameraView after = MainView();
    EXPECT_EQ(CameraRig::Main()->CameraTargets().size(), targets) << "and gives it back to its targets";
    EXPECT_NEAR(after.centre.x, before.centre.x, 1e-3f);
    EXPECT_NEAR(after.centre.y, before.centre.y, 1e-3f);
    EXPECT_NEAR(after.size, before.size, 1e-3f);
    session.Stop();
    fs::remove_all(data);
    Logger::SetQuiet(false);
}

// Rows count from the top of the screen downwards, and the result is the larger of the gaps above
// and below the bar.
TEST(HintFraming, TheFreeRowsAreTheLargerPartBesideTheBar) {
    // A bar at 40..130 leaves 40 rows above and 590 below, so 130..720 wins; at 600..700 the 600
    // rows above beat the 20 below. A bar of no height leaves the whole screen, and one that
    // covers the screen gives the empty range 0..0.
    const struct {
        float barTop, barBottom, freeTop, freeBottom;
    } cases[] = {{40, 130, 130, 720}, {600, 700, 0, 600}, {0, 0, 0, 720}, {-10, 800, 0, 0}};
    for (const auto& c : cases) {
        const auto [top, bottom] = HintCameraFrame::FreeRows(720.0f, c.barTop, c.barBottom);
        EXPECT_EQ(top, c.freeTop) << c.barTop << ".." << c.barBottom;
        EXPECT_EQ(bottom, c.freeBottom) << c.barTop << ".." << c.barBottom;
    }
}

}  // namespace
}  // namespace qw
