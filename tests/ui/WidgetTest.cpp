/*
 * Tests the interface's building blocks: widget placement and fading, text wrapping and fitting,
 * the star row, and building widgets from JSON. The placement and fading tests run once for each
 * of three screen shapes on a canvas made by the fixture, while the others set up what they need
 * themselves. Positions are read after a canvas layout, and fades advance through scene frames.
 * The layout direction and the clock are shared between tests, so whoever changes them puts them
 * back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "ui/StarBar.h"
#include "ui/UICanvas.h"
#include "ui/UIImage.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"
#include "ui/UITheme.h"

namespace qw {
namespace {

struct ScreenCase {
    int width;
    int height;
};

class WidgetTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        // Starts from a fresh clock, and TearDown resets it again, because the fading test leaves
        // the time scale at zero.
        Time::Reset();
        canvas = scene.CreateObject("Canvas")->AddComponent<UICanvas>();
        canvas->SetScreenSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        scene.Clear();
        Time::Reset();
    }
    Widget* Add(const char* name, Vector2 anchor, Vector2 pivot, Vector2 size) {
        auto* w = scene.CreateObject(name, &canvas->gameObject())->AddComponent<Widget>();
        // Both anchors on one point leave the widget's extent to Size; a test that wants a
        // stretched widget moves AnchorMax afterwards.
        w->AnchorMin = w->AnchorMax = anchor;
        w->Pivot = pivot;
        w->Size = size;
        return w;
    }
    Scene scene;
    // Points to a component made through the scene, so it must not be used once TearDown has
    // cleared the scene.
    UICanvas* canvas = nullptr;
};

TEST_P(WidgetTest, CornersSitInsideTheSafeMarginAtTheReferenceScale) {
    const float shortSide = static_cast<float>(std::min(GetParam().width, GetParam().height));
    // Sizes are given for a short side of 720. On 1000x1000 the scale is about 1.389, so 88 units
    // become about 122.2 pixels and the margin is 40; on 720x1280 they are 88 and 28.8.
    const float scale = shortSide / 720.0f;
    const float margin = shortSide * 0.04f;
    Widget* topRight = Add("TopRight", {1, 0}, {1, 0}, {88, 88});
    Widget* bottomLeft = Add("BottomLeft", {0, 1}, {0, 1}, {88, 88});
    Widget* shade = Add("Shade", {0, 0}, {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero Size stretch the shade over its parent, and ignoring
    // the safe area lets it reach the very edges of the screen.
    shade->AnchorMax = {1, 1};
    shade->IgnoreSafeArea = true;
    canvas->Layout();

    const Rect tr = topRight->ScreenRect();
    EXPECT_NEAR(tr.width, 88 * scale, 0.01f);
    EXPECT_NEAR(tr.x + tr.width, GetParam().width - margin, 0.01f);
    EXPECT_NEAR(tr.y, margin, 0.01f);
    const Rect bl = bottomLeft->ScreenRect();
    EXPECT_NEAR(bl.x, margin, 0.01f);
    // Nothing to press in the strip at the bottom that play ignores.
    EXPECT_LE(bl.y + bl.height, GetParam().height * (1.0f - UICanvas::s_bottomStrip) + 0.01f);
    EXPECT_EQ(shade->ScreenRect().width, static_cast<float>(GetParam().width));
    EXPECT_EQ(shade->ScreenRect().height, static_cast<float>(GetParam().height));
}

TEST_P(WidgetTest, RightToLeftLanguagesMirrorTheLayoutButNotTheMap) {
    const float margin = static_cast<float>(std::min(GetParam().width, GetParam().height)) * 0.04f;
    Widget* menu = Add("Menu", {1, 0}, {1, 0}, {88, 88});
    Widget* map = Add("Map", {1, 0}, {1, 0}, {88, 88});
    map->Mirrorable = false;
    Widget::s_rightToLeft = true;
    canvas->Layout();
    // Put back before the checks, so a failure cannot leave it set; the rectangles read below
    // still come from the mirrored layout.
    Widget::s_rightToLeft = false;
    EXPECT_NEAR(menu->ScreenRect().x, margin, 0.01f);
    EXPECT_NEAR(map->ScreenRect().x + map->ScreenRect().width, GetParam().width - margin, 0.01f);
}

TEST_P(WidgetTest, HidingFadesOnUnscaledTimeThenDeactivates) {
    Widget* w = Add("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    Time::SetTimeScale(0.0f);  // a paused game still animates its interface
    w->Hide();
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(w->IsVisible());
    // The object stays active while it fades, although it already counts as not shown.
    EXPECT_TRUE(w->gameObject().activeSelf());
    scene.Frame(0.1f);
    EXPECT_TRUE(w->gameObject().activeSelf());
    // 0.1 + 0.15 makes 0.25 seconds since Hide, by which time the fade must have ended and
    // switched the object off.
    scene.Frame(0.15f);
    EXPECT_FALSE(w->gameObject().activeSelf());
    w->Show();
    EXPECT_TRUE(w->gameObject().activeSelf());
    canvas->Layout();
    // Show activates the object at once, but its alpha starts near zero and climbs to 1 over
    // s_showDuration.
    EXPECT_LT(w->EffectiveAlpha(), 0.05f);
    scene.Frame(Widget::s_showDuration + 0.01f);
    EXPECT_FLOAT_EQ(w->EffectiveAlpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, WidgetTest,
                         ::testing::Values(ScreenCase{720, 1280}, ScreenCase{1280, 720}, ScreenCase{1000, 1000}),
                         [](const auto& info) {
                             // Gives names such as 720x1280; GoogleTest allows only letters,
                             // digits and underscores in them.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(UITextTest, WrapBreaksAtSpacesOrBetweenCharactersAndStacksRightToLeftLinesLastFirst) {
    struct Case {
        const char* text;
        // The number of lines is asked of each paragraph, not of the whole text: two paragraphs at
        // 2 give four lines. It is also a limit, as "one" stays a single line when 3 are asked
        // for.
        int lines;
        bool rightToLeft;
        const char* wrapped;
    };
    const Case cases[] = {
        {"Are you sure you want to quit?", 2, false, "Are you sure you\nwant to quit?"},
        {"Are you sure you want to quit?", 3, false, "Are you sure\nyou want\nto quit?"},
        {"日本語のテキスト", 2, false, "日本語の\nテキスト"},
        // No line starts with a full stop or a small kana, nor ends on an opening quote.
        {"あいうえ。かきくけ", 2, false, "あいうえ。\nかきくけ"},
        {"あいうえっかきくけ", 2, false, "あいうえっ\nかきくけ"},
        {"あいう「えおかきく", 2, false, "あいう「え\nおかきく"},
        {"one", 3, false, "one"},
        {"first line\nsecond part here", 2, false, "first\nline\nsecond\npart here"},
        {"\u05D2\u05D1\u05D0 \u05D5\u05D4\u05D3", 2, true, "\u05D5\u05D4\u05D3\n\u05D2\u05D1\u05D0"},
        // A left-to-right paragraph in a right-to-left language still reads top down.
        {"Bahasa Indonesia", 2, true, "Bahasa\nIndonesia"},
    };
    for (const Case& c : cases) {
        // Right-to-left text comes in already in display order, so the word stored last stands
        // furthest right and is read first. That is why the Hebrew case puts its second word on
        // the top line.
        Widget::s_rightToLeft = c.rightToLeft;
        EXPECT_EQ(UIText::Wrap(c.text, c.lines), c.wrapped) << c.text;
    }
    Widget::s_rightToLeft = false;
}

TEST(UITextTest, TextsShrinkThenWrapButNeverLeaveTheirBox) {
    Logger::SetQuiet(true);
    Scene scene;
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<UICanvas>();
    canvas->SetScreenSize(720, 1280);
    auto* text = scene.CreateObject("Label", &canvas->gameObject())->AddComponent<UIText>();
    // The canvas's short side is 720, so the scale is 1 and the measured sizes compare directly
    // with this box; the checks allow half a unit for rounding.
    text->Size = {320, 112};
    text->FontSize = 40;
    struct Case {
        const char* text;
        bool wrapped;
        bool fullSize;
    };
    const Case cases[] = {
        {"Ok", false, true},
        {"Completed challenge", false, false},
        {"Möchtest du das Spiel wirklich beenden und zum Menü zurückkehren?", true, false},
        {"Вы уверены, что хотите выйти из игры прямо сейчас?", true, false},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        // The fitted text and size are read only after a layout. One label serves all the cases,
        // so each text must also be fitted afresh after the one before.
        canvas->Layout();
        EXPECT_LE(text->TextSize().x, 320.5f) << c.text;
        EXPECT_LE(text->TextSize().y, 112.5f) << c.text;
        EXPECT_EQ(text->FittedText().find('\n') != std::string::npos, c.wrapped) << c.text;
        if (c.fullSize) {
            EXPECT_FLOAT_EQ(text->FittedHeight(), 40.0f) << c.text;
        } else if (!c.wrapped) {
            // Shrinking on one line stops at s_minShrink of the font size. Wrapped texts are not
            // held to this floor, only to the box.
            EXPECT_GE(text->FittedHeight(), 40.0f * UIText::s_minShrink) << c.text;
        }
    }
    scene.Clear();
}

TEST(StarBarTest, MasksLightTheirStarsAndCountsFollow) {
    Scene scene;
    GameObject* row = scene.CreateObject("Row");
    auto* bar = row->AddComponent<StarBar>();
    for (int i = 0; i < 3; ++i) {
        bar->ImageList.push_back(scene.CreateObject("Star", row)->AddComponent<UIImage>());
    }
    struct Case {
        int mask;
        int count;
        const char* lit;
    };
    // Bit i of the mask lights star i: 5 is binary 101, so the first and third are lit. The count
    // is of the mask's set bits and not of the images, so -1 gives 32 with only three stars.
    for (const Case& c : {Case{0, 0, "---"}, Case{1, 1, "x--"}, Case{5, 2, "x-x"}, Case{7, 3, "xxx"}, Case{-1, 32, "xxx"}}) {
        bar->SetSelectedMask(c.mask);
        EXPECT_EQ(bar->SelectedCount(), c.count) << c.mask;
        for (int i = 0; i < 3; ++i) {
            const bool lit = c.lit[i] == 'x';
            EXPECT_FLOAT_EQ(bar->ImageList[i]->Alpha, lit ? 1.0f : bar->DeselectedAlpha) << c.mask << " star " << i;
            EXPECT_EQ(bar->ImageList[i]->Icon(), lit ? "star" : "star_outline") << c.mask << " star " << i;
        }
    }
    // A count fills the stars from the first: 2 sets the two lowest bits, which is mask 3.
    bar->SetSelectedCount(2);
    EXPECT_EQ(bar->SelectedMask(), 3);
    scene.Clear();
}

TEST(UILayoutTest, ABrokenWidgetIsNamedAndLeftOutWhileTheRestIsBuilt) {
    Logger::SetQuiet(true);
    Scene scene;
    GameObject* parent = scene.CreateObject("Canvas");
    int clicked = 0;
    const UILayout::Actions actions = {{"Go", [&] { ++clicked; }}};
    // One sound widget among four that each have a single mistake: a misspelt field, an action not
    // in the table, a colour the theme lacks and an unknown text key.
    const auto document = nlohmann::json::parse(R"({"root": {"name": "Root", "type": "group", "children": [
        {"name": "Good", "type": "button", "action": "Go", "color": "@accent"},
        {"name": "Typo", "type": "panel", "colour": "#ffffff"},
        {"name": "Unbound", "type": "button", "action": "Fly"},
        {"name": "Shade", "type": "panel", "color": "@nothing"},
        {"name": "Label", "type": "text", "key": "S_NOPE"}
    ]}})");
    UITheme theme;
    theme.Colors["accent"] = Color(1, 0.5f, 0);
    // The process id in the name keeps test runs at the same time from sharing a trace file.
    const std::filesystem::path trace = std::filesystem::temp_directory_path() / ("qw-layout-" + std::to_string(::getpid()));
    // The trace must be open before the build, to catch its messages, and closed before the file
    // is read, so that they have all been written.
    ASSERT_TRUE(Trace::Open(trace.string()));
    Widget* root = UILayout::Build(document, "data/ui/test.json", *parent, actions, theme);
    Trace::Close();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Find("Good"), nullptr);
    for (const char* missing : {"Typo", "Unbound", "Shade", "Label"}) {
        EXPECT_EQ(root->Find(missing), nullptr) << missing;
    }
    // "@accent" is looked up in the theme by the name without its sign, just as the message for
    // "@nothing" says 'nothing'.
    EXPECT_EQ(root->Find("Good")->color(), Color(1, 0.5f, 0));
    std::ifstream in(trace);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed as soon as it is read, so the checks that follow cannot leave it behind by failing.
    std::filesystem::remove(trace);
    auto mentions = [&](const std::string& text) { return logged.find(text) != std::string::npos; };
    EXPECT_TRUE(mentions("data/ui/test.json")) << "the file is named";
    EXPECT_TRUE(mentions("colour")) << "the unknown field is named";
    EXPECT_TRUE(mentions("no operation 'Fly'"));
    EXPECT_TRUE(mentions("no colour 'nothing' in the theme"));
    EXPECT_TRUE(mentions("no text key 'S_NOPE'"));
    scene.Clear();
}

}  // namespace
}  // namespace qw
