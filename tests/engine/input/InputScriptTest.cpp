/*
 * Checks the path from script text to the state game code reads. Parse turns the text into events
 * tied to frames, FeedFrame passes one frame's events to the static Input class, and
 * Input::BeginFrame turns them into the button, touch and back-key state that the expectations
 * query. Feeding therefore comes before BeginFrame within a frame. Tests that feed events start
 * with Input::Reset, because Input's state is static and outlives a single test. The last two
 * tests use Input directly, without a script.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BlockedRegion.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace qw {
namespace {

TEST(InputScriptTest, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# aim\n10 down 5 5\nten up 5 5\n", "input play.txt:3: expected a frame number, found 'ten'"},
        {"1 press 3 4\n", "input play.txt:1: unknown event 'press'"},
        {"1 down 3\n", "input play.txt:1: expected two coordinates after 'down'"},
        {"1 move world 3 4 5\n", "input play.txt:1: expected two coordinates after 'move world'"},
        {"1 up 3 y\n", "input play.txt:1: coordinates must be numbers"},
        {"\n\n2 key escape\n", "input play.txt:3: expected 'key back|enter|left|right|up|down|pageup|pagedown'"},
        {"5 down 1 1\n4 up 1 1\n", "input play.txt:2: frame 4 comes before frame 5"},
        {"-1 down 1 1\n", "input play.txt:1: expected a frame number"},
        {"7\n", "input play.txt:1: expected down, move, up, key or click"},
        // Values that parse but would turn the aim into infinities.
        {"3 move world 3e38 -3e38\n", "input play.txt:1: coordinates 3e38 -3e38 are outside -1000000..1000000"},
        {"3 down 10 1000001\n", "input play.txt:1: coordinates 10 1000001 are outside"},
        {"3 up -2e6 0\n", "input play.txt:1: coordinates -2e6 0 are outside"},
        {"3 down 1e39 0\n", "input play.txt:1: coordinates must be numbers"},
        {"3 down nan 0\n", "input play.txt:1: coordinates must be numbers"},
        {"3 down inf 0\n", "input play.txt:1: coordinates must be numbers"},
        {"3 click\n", "input play.txt:1: expected 'click NAME'"},
        {"3 click Next Button\n", "input play.txt:1: expected 'click NAME'"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "play.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            // With a start position of 0, rfind can match only at the very beginning, so this is a
            // starts-with check. It lets a case give just the head of a longer message, as the
            // 'are outside' ones do.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(InputScriptTest, DirectoryIsNotAScript) {
    try {
        // TempDir names a directory that exists, so the error has to come from what the path is,
        // not from a missing file.
        InputScript::LoadFile(::testing::TempDir());
        ADD_FAILURE() << "a directory was read as a script";
    } catch (const InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("is a directory"), std::string::npos) << e.what();
    }
}

TEST(InputScriptTest, EventsArriveOnTheirFrameAndWorldPointsGoThroughTheCamera) {
    Input::Reset();
    // The first event ends in \r\n and the others in \n, so a carriage return must not stick to
    // the 200. The comment and the blank line yield no events, which leaves four.
    auto script = InputScript::Parse("# comment\n\n0 down 100 200\r\n2 move world 1.5 -2\n2 up world 1.5 -2\n3 key back\n",
                                     "s.txt");
    ASSERT_EQ(script.events().size(), 4u);
    // Ten pixels per unit around (640, 360) with y flipped: world (1.5, -2) becomes (15 + 640, 360
    // + 20) = (655, 380).
    const auto toScreen = [](Vector2 w) { return Vector2(w.x * 10 + 640, 360 - w.y * 10); };

    script.FeedFrame(0, toScreen);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));

    // The script has nothing for frame 1, so the press carries over: the button is still held, but
    // its down edge is gone.
    script.FeedFrame(1, toScreen);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // The move and the release share this frame. The touch must report Ended, at the converted
    // position.
    script.FeedFrame(2, toScreen);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), Vector2(655, 380));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetBackDown());

    script.FeedFrame(3, toScreen);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetBackDown());
    // The ended touch could be read for one frame, and this BeginFrame has dropped it.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScriptTest, AClickPressesAtTheWidgetAndReleasesAFrameLater) {
    Input::Reset();
    auto script = InputScript::Parse("4 click NextButton\n9 click Gone\n", "c.txt");
    const auto find = [](const std::string& name) -> std::optional<Vector2> {
        if (name == "NextButton") {
            return Vector2(300, 500);
        }
        return std::nullopt;
    };
    // The script holds no world points, so an empty converter is enough here.
    script.FeedFrame(4, {}, find);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 500));
    // No script line names frame 5. The release is the second half of the click from frame 4.
    script.FeedFrame(5, {}, find);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    try {
        // Widget names are looked up when their frame is fed, not in Parse, so the error can give
        // the frame as well as the line.
        script.FeedFrame(9, {}, find);
        ADD_FAILURE() << "a click on a missing widget went through";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "input c.txt:2: no visible widget named 'Gone' at frame 9");
    }
}

TEST(InputTest, SecondFingerDoesNotTakeOverThePrimaryPointer) {
    Input::Reset();
    Input::Feed({PointerEvent::Type::Down, 0, {10, 10}});
    Input::BeginFrame();
    Input::Feed({PointerEvent::Type::Down, 1, {50, 50}});
    Input::Feed({PointerEvent::Type::Move, 1, {60, 60}});
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
    // A touch that goes down and moves within one frame still counts as new.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Lifting the second finger does not release the primary press.
    Input::Feed({PointerEvent::Type::Up, 1, {60, 60}});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_TRUE(Input::GetMouseButton());
}

TEST(InputTest, WidgetHitTestDecidesWhatIsOverTheInterface) {
    EXPECT_FALSE(Input::IsPointerOverWidget({5, 5}));
    {
        // The region answers hit tests until the end of this block, and the check after the block
        // relies on that.
        const test::BlockedRegion corner([](Vector2 p) { return p.x < 100 && p.y < 50; });
        EXPECT_TRUE(Input::IsPointerOverWidget({5, 5}));
        EXPECT_FALSE(Input::IsPointerOverWidget({500, 5}));
    }
    EXPECT_FALSE(Input::IsPointerOverWidget({5, 5})) << "gone with the interface";
}

}  // namespace
}  // namespace qw
