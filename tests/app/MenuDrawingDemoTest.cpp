// The drawings behind the home menu, in the real game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "input/TouchDrawPhysics.h"
#include "ui/MenuDrawingDemo.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// Shapes the pen holds, finished or being drawn.
size_t PenShapes() {
    // Counts the children of the shapes' parent object and gives zero while there is no parent.
    // The pen itself must exist, so a session has to be started.
    const GameObject* parent = TouchDrawPhysics::Instance()->ShapesParent.get();
    return parent != nullptr ? parent->transform().children().size() : 0;
}

TEST(MenuDrawingDemo, TheMenuSketchesAndPlayStartsWithoutItsShapes) {
    Logger::SetQuiet(true);
    const fs::path data = fs::temp_directory_path() / ("quillowa-menu-demo-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // No level is named, so the session opens on the home menu, where the drawings are.
    const Options options = Options::Parse({"--headless", "--date", "2025-01-01", "--seed", "0", "--data-dir", data.string()});
    GameSession session;
    session.Start(options, 1280, 720);
    session.SetScript(InputScript::Parse("300 click PlayButton\n330 click LevelTile1\n"
                                         "400 click ButtonMenu\n430 click QuitButton\n460 click YesNoButton1\n",
                                         "menu.txt"));
    const auto run = [&](long until) {
        while (session.Frame() < until) session.Step(options.EffectiveFrameTime());
    };
    TouchDrawPhysics* pen = TouchDrawPhysics::Instance();
    ASSERT_NE(pen, nullptr);
    // Read before the first step, as the reference for the check at frame 340 that play gets the
    // same scale back.
    const float playScale = pen->ShapeScale;
    run(300);
    EXPECT_GT(pen->GetAmountDrawingShapes(), 0) << "finished drawings stand behind the menu";
    EXPECT_TRUE(pen->StaticShapes);
    for (const auto& shape : pen->ShapesParent->transform().children()) {
        EXPECT_GT(shape->transform().position().y, -60.0f) << "nothing falls away";
    }
    run(340);
    EXPECT_FALSE(MenuDrawingDemo::Instance()->IsShown());
    EXPECT_EQ(PenShapes(), 0u) << "play starts on a clean level";
    EXPECT_FALSE(pen->StaticShapes) << "the pen is the player's again";
    EXPECT_EQ(pen->ShapeScale, playScale);
    EXPECT_FALSE(pen->TouchEnabled);
    // Another 40 frames pass in the level, so a sketch that started late would show up in the
    // count.
    run(380);
    EXPECT_EQ(PenShapes(), 0u) << "and nothing is sketched during play";
    // The script opens the menu at 400, quits at 430 and confirms at 460. The 240 frames after
    // that give the drawings time to appear again.
    run(700);
    EXPECT_TRUE(MenuDrawingDemo::Instance()->IsShown()) << "back at the menu the drawings come back";
    EXPECT_GT(PenShapes(), 0u);
    session.Stop();
    fs::remove_all(data);
    Logger::SetQuiet(false);
}

// The drawings go into the largest band the panel leaves free.
TEST(MenuDrawingDemo, TheFreeBandIsTheLargestBesideThePanel) {
    // Screen y grows downwards and the band with the largest area wins. The middle panel covers x
    // 360 to 920 and leaves 360x720 on both sides; the tie goes to the left one. With the panel at
    // 100 the right side is 1280 - 660 = 620 wide. On the tall screen 1280 - 760 = 520 rows below
    // beat the 200 above. An empty panel rectangle leaves the whole screen.
    const struct {
        const char* name;
        Vector2 screen;
        Rect panel, band;
    } cases[] = {
        {"wide, panel in the middle", {1280, 720}, {360, 80, 560, 560}, {0, 0, 360, 720}},
        {"wide, panel to the left", {1280, 720}, {100, 80, 560, 560}, {660, 0, 620, 720}},
        {"tall, panel high", {720, 1280}, {80, 200, 560, 560}, {0, 760, 720, 520}},
        {"no panel", {720, 1280}, {}, {0, 0, 720, 1280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect band = MenuDrawingDemo::FreeBand(c.screen, c.panel);
        EXPECT_EQ(band.x, c.band.x);
        EXPECT_EQ(band.y, c.band.y);
        EXPECT_EQ(band.width, c.band.width);
        EXPECT_EQ(band.height, c.band.height);
    }
}

}  // namespace
}  // namespace qw
