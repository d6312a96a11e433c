#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "GroundedCharacter.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "player/PlayerHeightLine.h"

namespace qw {
namespace {

// Draws the scene through the game's renderer at the fixture camera's size.
struct Drawn : test::GroundedCharacter {
    Drawn() {
        target = RenderTarget::OpenHeadless(1280, 704, 1);
        system = std::make_unique<RenderSystem>(*target);
        Frames(2);  // the face starts
    }
    ~Drawn() {
        scene.Clear();
        system.reset();
        target.reset();
    }
    PixelBuffer Render() {
        EXPECT_TRUE(system->Render(scene));
        target->Present();
        std::optional<PixelBuffer> shot = Screenshot::Capture(target->renderer());
        return shot ? std::move(*shot) : PixelBuffer();
    }
    Vector2 Pixel(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    // Pixels of the square around a world point that differ between two frames.
    int Differences(const PixelBuffer& a, const PixelBuffer& b, Vector2 world, float halfUnits) const {
        const Vector2 centre = Pixel(world);
        const int half = static_cast<int>(halfUnits * kPixelsPerUnit);
        int n = 0;
        for (int y = -half; y <= half; ++y) {
            for (int x = -half; x <= half; ++x) {
                const int px = static_cast<int>(centre.x) + x;
                const int py = static_cast<int>(centre.y) + y;
                const Color p = a.GetPixel(px, py);
                const Color q = b.GetPixel(px, py);
                n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.02f;
            }
        }
        return n;
    }
    TouchIt& Cover(const std::string& material, Vector2 centre, Vector2 size) {
        TouchIt& ti = Block(material, centre, size);
        Vector3 at = ti.transform().position();
        at.z += ti.Material->ZOffset;  // as a restored section places it
        ti.transform().SetPosition(at);
        return ti;
    }

    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<RenderSystem> system;
};

// Whatever lies on the character (every material, its outline, the height
// line and its label) leaves the character's body and face as they were.
TEST(DrawOrder, TheCharacterIsDrawnOverEveryObjectKindAndTheHeightLine) {
    Drawn s;
    const Vector2 centre = s.character->transform().position2D();
    const PixelBuffer alone = s.Render();
    const float inside = s.character->ScaledRadius() * 0.6f;
    for (const auto& material : s.materials.Materials) {
        SCOPED_TRACE(material->Name);
        TouchIt& cover = s.Cover(material->Name, centre, {2.2f, 2.2f});
        EXPECT_EQ(s.Differences(alone, s.Render(), centre, inside), 0);
        cover.gameObject().Destroy();
        s.scene.Frame(0.0f);
    }
    // The height line runs through the character's middle, its label on the face.
    PlayerHeightLine& line = PlayerHeightLine::AddTo(*s.scene.Find("Managers"));
    s.Frames(1);  // it starts at the recorded best
    line.SetActive(true);
    line.SetHeight(centre.y, false);
    s.Wait(PlayerHeightLine::s_movementDuration + 0.1f);
    ASSERT_FLOAT_EQ(line.Height(), centre.y);
    s.character->transform().SetPosition(Vector3(centre, s.character->transform().position().z));
    line.HeightTextContainer->transform().SetPosition(Vector3(centre - Vector2(0.5f, 0.6f), -5.0f));
    const PixelBuffer crossed = s.Render();
    EXPECT_EQ(s.Differences(alone, crossed, centre, inside), 0);
    line.HeightTextContainer->transform().SetPosition(Vector3(centre + Vector2(3.0f, -0.6f), -5.0f));
    EXPECT_GT(s.Differences(alone, s.Render(), centre + Vector2(3.5f, 0.0f), 0.5f), 0) << "the label is drawn";
}

// Where a nearer object covers another one's edge, the covered outline does
// not show through: it belongs to its own object.
TEST(DrawOrder, AnOutlineIsHiddenWhereANearerObjectCoversIt) {
    struct Case {
        const char* below;
        const char* above;
    } cases[] = {{"Rock", "Rock"}, {"Wood", "Stone"}, {"Metal", "Ground"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.below) + " under " + c.above);
        Drawn s;
        TouchIt& below = s.Cover(c.below, {10.0f, 5.0f}, {4.0f, 4.0f});
        TouchIt& above = s.Cover(c.above, {12.0f, 5.0f}, {4.0f, 4.0f});
        ASSERT_LE(above.transform().position().z, below.transform().position().z) << "the second is the nearer";
        const PixelBuffer both = s.Render();
        below.gameObject().Destroy();
        s.scene.Frame(0.0f);
        // Around the covered object's right edge, inside the nearer one.
        EXPECT_EQ(s.Differences(both, s.Render(), {12.0f, 5.0f}, 0.4f), 0);
    }
}

}  // namespace
}  // namespace qw
