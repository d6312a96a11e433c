/*
 * Draws player looks with the render system into a headless target and checks the resulting
 * pixels. Character builds a round body with a face and queues the expression it should show;
 * Render then runs a scene frame, sets the queued expressions, draws and captures the picture. The
 * test saves that picture as a PNG for viewing and compares cells of it pixel by pixel. Positions
 * are given in pixels from the top left corner, so the camera set in SetUp and the conversion in
 * Character must stay in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FaceFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "player/FaceArt.h"

namespace qw {
namespace {

// Every expression, hat and decoration on characters drawn by the game's
// renderer at the size play shows them (a character 36 pixels across) and
// at four times that, written to face_contact_sheet.png next to the tests.
class AppearanceSheetTest : public FaceFixture {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 640;
    // A body has a radius of one unit at scale 1, so it is 2 * 18 = 36 pixels across, and 144 at
    // scale 4.
    static constexpr float kPixelsPerUnit = 18.0f;
    static constexpr Color kSky{0.56f, 0.77f, 0.93f};

    void SetUp() override {
        FaceFixture::SetUp();
        character->Destroy();
        target = RenderTarget::OpenHeadless(kWidth, kHeight, 1);
        // A fatal failure here makes GoogleTest skip the test body, so nothing there meets a null
        // target; TearDown still runs.
        ASSERT_NE(target, nullptr);
        system = std::make_unique<RenderSystem>(*target);
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        // Half the view height in units: 320 / 18, about 17.8, which makes one unit 18 pixels on
        // the target.
        camera->SetOrthographicSize(kHeight / 2.0f / kPixelsPerUnit);
        camera->SetBackgroundColor(kSky);
        // Puts the world origin at the top left pixel, with y falling to about -35.6 at the bottom
        // edge.
        camera->transform().SetPosition(Vector3(kWidth / 2.0f / kPixelsPerUnit, -kHeight / 2.0f / kPixelsPerUnit, -10));
    }
    void TearDown() override {
        scene.Clear();
        // The render system was built on the target, so it has to go before the target does.
        system.reset();
        target.reset();
        FaceFixture::TearDown();
    }

    // A round character with a darker rim, its top-left corner at pixel `at`.
    PlayerFace* Character(Vector2 at, float scale, Color body, const PlayerAppearance& appearance,
                          PlayerFaceExpression expression) {
        GameObject* o = scene.CreateObject("Player");
        // Pixel y grows downwards and world y upwards, hence the sign change; adding the scale,
        // which is the radius, moves from the corner to the centre. The corner {16, 96} at scale 1
        // gives a centre near {1.89, -6.33}.
        const Vector2 centre = Vector2{at.x, -at.y} / kPixelsPerUnit + Vector2{scale, -scale};
        o->transform().SetLocalPosition(Vector3(centre, 0));
        o->transform().SetLocalScale({scale, scale});
        // Both outlines start with the centre as vertex 0 and have equal counts, so one index list
        // serves body and rim.
        std::vector<Vector2> ring{{0, 0}}, rim{{0, 0}};
        std::vector<int> fan;
        const int n = 40;
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(i) * 2.0f * kPi / n;
            ring.push_back(Vector2{std::cos(a), std::sin(a)} * 0.94f);
            rim.push_back(Vector2{std::cos(a), std::sin(a)});
            // The modulo closes the circle: for i = 39 the triangle is {0, 40, 1}.
            fan.insert(fan.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        auto* fill = o->AddComponent<MeshRenderer>();
        fill->SetMesh(ring, fan);
        fill->SetColor(body);
        GameObject* edge = scene.CreateObject("Rim", o);
        // Farther from the camera than the body, so of this full disc only the part outside radius
        // 0.94 shows.
        edge->transform().SetLocalPosition(Vector3(0, 0, 0.5f));
        auto* line = edge->AddComponent<MeshRenderer>();
        line->SetMesh(rim, fan);
        line->SetColor(Color::Lerp(body, Color::Black(), 0.35f));
        // The expression is only stored here; Render applies it once the face has started.
        faces.push_back({PlayerFace::Create(*o, appearance), expression});
        return faces.back().face;
    }

    PixelBuffer Render() {
        scene.Frame(kFrame);  // the faces start
        for (const auto& f : faces) {
            f.face->ChangeFace(f.expression);
        }
        EXPECT_TRUE(system->Render(scene));
        target->Present();
        std::optional<PixelBuffer> shot = Screenshot::Capture(target->renderer());
        // Not an ASSERT, since those need a function returning void; on failure the caller gets an
        // empty buffer and must check for it.
        EXPECT_TRUE(shot);
        return shot ? std::move(*shot) : PixelBuffer();
    }

    // An empty name means the piece is not worn, so flag and name agree.
    static PlayerAppearance Wearing(const std::string& hat, const std::string& decoration, Color hatColor) {
        PlayerAppearance a;
        a.HasHat = !hat.empty();
        a.HatSpriteName = hat;
        a.HasDecoration = !decoration.empty();
        a.DecorationSpriteName = decoration;
        a.HatColor = hatColor;
        return a;
    }

    // Pixels that differ clearly between two same-sized cells of the frame.
    static int Differences(const PixelBuffer& px, Vector2 a, Vector2 b, int size) {
        int n = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Color p = px.GetPixel(static_cast<int>(a.x) + x, static_cast<int>(a.y) + y);
                const Color q = px.GetPixel(static_cast<int>(b.x) + x, static_cast<int>(b.y) + y);
                // The comparison binds last, so a pixel adds 1 or 0: greys 0.1 apart in each
                // channel sum to 0.3 and add nothing.
                n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.5f;
            }
        }
        return n;
    }

    struct Shown {
        PlayerFace* face;
        PlayerFaceExpression expression;
    };
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    std::vector<Shown> faces;
};

TEST_F(AppearanceSheetTest, EveryLookReadsAtGameSizeAndGrown) {
    using E = PlayerFaceExpression;
    const E expressions[] = {E::Normal, E::Smile, E::Hit, E::Yell, E::Blink, E::Sad};
    const Color bodies[] = {{1.0f, 1.0f, 1.0f},    {0.98f, 0.78f, 0.25f}, {0.45f, 0.80f, 0.45f},
                            {0.95f, 0.45f, 0.40f}, {0.50f, 0.60f, 0.95f}, {0.80f, 0.55f, 0.90f}};
    const Color hatColors[] = {{0.90f, 0.20f, 0.25f}, {0.25f, 0.25f, 0.30f}, {0.30f, 0.55f, 0.95f}};
    // Indexes 0 to 2 are read from both lists below, so each kind needs at least three names.
    const std::vector<std::string> hats = FaceArt::Names(FaceArt::Kind::Hat);
    const std::vector<std::string> decorations = FaceArt::Names(FaceArt::Kind::Decoration);
    const int small = 36;  // pixels across a character at game size

    // Game size: each expression on six body colours, then every hat and decoration.
    std::vector<Vector2> plainCells;
    for (int e = 0; e < 6; ++e) {
        for (int b = 0; b < 6; ++b) {
            // Six bodies 32 pixels apart fill about 192 of the 208 pixels an expression gets; the
            // last starts at x = 1216 and ends near 1248, inside the picture.
            const Vector2 at{16.0f + e * 208.0f + b * 32.0f, 24.0f};
            if (b == 0) {
                // Only the white body is kept, so the compared cells share their colours and
                // differ by expression alone.
                plainCells.push_back(at);
            }
            Character(at, 0.9f, bodies[b], {}, expressions[e]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        Character({16.0f + i * 48.0f, 96.0f}, 1.0f, bodies[i + 1], Wearing(hats[i], "", hatColors[i]), E::Normal);
        Character({176.0f + i * 48.0f, 96.0f}, 1.0f, bodies[i + 3], Wearing("", decorations[i], {}), E::Normal);
        // The decoration is shifted by one against the hat, giving the pairs 0-1, 1-2 and 2-0.
        Character({336.0f + i * 48.0f, 96.0f}, 1.0f, bodies[(i + 2) % 6], Wearing(hats[i], decorations[(i + 1) % 3], hatColors[i]),
                  expressions[i + 1]);
    }
    // Four times as large: the expressions, then the hats and decorations.
    for (int e = 0; e < 6; ++e) {
        Character({24.0f + e * 208.0f, 170.0f}, 4.0f, bodies[e], {}, expressions[e]);
    }
    for (int i = 0; i < 3; ++i) {
        Character({24.0f + i * 208.0f, 420.0f}, 4.0f, bodies[i + 1], Wearing(hats[i], "", hatColors[i]), E::Normal);
        Character({648.0f + i * 208.0f, 420.0f}, 4.0f, bodies[i + 3], Wearing("", decorations[i], {}), expressions[i * 2]);
    }
    const PixelBuffer frame = Render();
    ASSERT_FALSE(frame.empty());
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile("face_contact_sheet.png", frame, error)) << error;

    // At game size every expression still differs from every other one.
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            // A cell has 36 * 36 = 1296 pixels, so at least 26 of them, about 2 percent, must
            // differ.
            EXPECT_GT(Differences(frame, plainCells[a], plainCells[b], small), 25)
                << static_cast<int>(expressions[a]) << " vs " << static_cast<int>(expressions[b]);
        }
    }
    // The face is drawn over the body: dark ink in the middle of a white character.
    const Vector2 c = plainCells[0];
    int ink = 0;
    for (int y = 8; y < small - 8; ++y) {
        for (int x = 8; x < small - 8; ++x) {
            const Color p = frame.GetPixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
            // The white body sums to 3.0, its rim to about 1.95 and the sky to 2.26, so none of
            // them counts as ink.
            ink += p.r + p.g + p.b < 1.0f;
        }
    }
    EXPECT_GT(ink, 20);
}

}  // namespace
}  // namespace qw
