#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/DataReader.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "flow/GameplayData.h"
#include "fx/FigureAnimator.h"
#include "fx/TutorialHandArt.h"

namespace qw {
namespace {

GameplayData Gameplay() {
    const nlohmann::json json = DataReader::LoadResource("data/gameplay.json");
    DataReader reader(json, "data/gameplay.json");
    return GameplayData::FromData(reader);
}

// Opaque pixels on the picture's edge: something of the gesture cut off.
int EdgePixels(const PixelBuffer& pixels) {
    int count = 0;
    for (int x = 0; x < pixels.width(); ++x) {
        count += (pixels.GetPixel(x, 0).a > 0.05f) + (pixels.GetPixel(x, pixels.height() - 1).a > 0.05f);
    }
    for (int y = 0; y < pixels.height(); ++y) {
        count += (pixels.GetPixel(0, y).a > 0.05f) + (pixels.GetPixel(pixels.width() - 1, y).a > 0.05f);
    }
    return count;
}

int Visible(const PixelBuffer& pixels) {
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            count += pixels.GetPixel(x, y).a > 0.5f;
        }
    }
    return count;
}

// Pixels whose coverage differs clearly between two frames of one size.
int Changed(const PixelBuffer& a, const PixelBuffer& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += std::fabs(a.GetPixel(x, y).a - b.GetPixel(x, y).a) > 0.25f;
        }
    }
    return count;
}

// Every frame of the game's three hands keeps the whole gesture inside the
// figure, the hand shows in the middle of the loop, and the last frame is
// nearly the first, so the loop starts again without a jump.
TEST(TutorialHandArt, EachHandStaysInsideItsFigureAndItsLoopCloses) {
    const GameplayData data = Gameplay();
    int hands = 0;
    for (const GameplayData::FigureTemplate& figure : data.AnimationTemplates) {
        if (!TutorialHandArt::Draws(figure.Art)) {
            continue;
        }
        ++hands;
        SCOPED_TRACE(figure.Name);
        const auto frames = FigureAnimator::DrawFrames(figure);
        ASSERT_EQ(frames.size(), static_cast<size_t>(figure.FrameCount));
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(EdgePixels(frames[i]->pixels()), 0) << "frame " << i;
        }
        const PixelBuffer& middle = frames[frames.size() / 2]->pixels();
        EXPECT_GT(Visible(middle), middle.width() * middle.height() / 50) << "the hand is there mid-gesture";
        EXPECT_LT(Changed(frames.back()->pixels(), frames.front()->pixels()), middle.width() * middle.height() / 100)
            << "the loop closes";
    }
    EXPECT_EQ(hands, 3) << "the slingshot, tap and hold hands";
}

}  // namespace
}  // namespace qw
