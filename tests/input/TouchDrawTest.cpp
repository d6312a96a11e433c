/*
 * Checks how TouchDrawPhysics turns strokes into physics bodies, which materials add behaviour to
 * them, and where drawing is refused. Tests drive it in two ways: Draw calls the stroke methods
 * directly with no frames in between, while Drag feeds pointer events through the camera, a frame
 * for each step, so that clamping, blocked regions and the touch switch take effect. Either way
 * the finished shape arrives through OnDrawShape when the stroke ends. Tests that draw several
 * cases in a loop clear the shapes and run a frame after each, so that a case does not meet the
 * body of the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../engine/input/BlockedRegion.h"
#include "../engine/physics/PhysicsScene.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "input/TouchDrawPhysics.h"
#include "objects/FloatForce.h"
#include "objects/NoDrawTrigger.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace qw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Distance from p to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    // The projection of p onto the line is clamped to the segment. With a = (0,0), b = (4,0) and p
    // = (6,0), t is 24/16 = 1.5, cut to 1, and the distance is 2. A segment of no length would
    // divide by zero, so t stays 0 and the distance to a is returned.
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0.0f ? Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

float PolylineDistance(Vector2 p, const std::vector<Vector2>& line) {
    // Starting from the first point makes a line of a single point work too. The line must not be
    // empty.
    float best = Vector2::Distance(p, line.front());
    for (size_t i = 1; i < line.size(); ++i) {
        best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
    }
    return best;
}

// The drawing component in a physics scene, seen by an 800 x 600 camera
// 30 pixels to the unit, centred on the origin.
class TouchDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Scene::SetActive(&physics.scene);
        GameObject* cameraObject = physics.scene.CreateObject("Main Camera");
        cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Camera>();
        camera->SetPixelSize(800, 600);
        camera->SetOrthographicSize(10.0f);
        GameObject* o = physics.scene.CreateObject("TouchDraw");
        draw = o->AddComponent<TouchDrawPhysics>();
        draw->ShapeMaterial = materials.PenMaterial;
        draw->OutlineMaterial = materials.PenOutlineMaterial;
        draw->HintMaterial = materials.HintMaterial;
        // The view reaches about 13.3 units to each side and 10 up and down, so a rim of the
        // screen lies outside this rectangle and can still be pressed.
        draw->SetBoundary({-12.0f, -9.0f}, {12.0f, 9.0f});
    }
    void TearDown() override {
        physics.scene.Clear();
        Scene::SetActive(nullptr);
        Input::Reset();
    }

    // A stroke through the component's own calls, as the recorder draws.
    GameObject* Draw(const std::vector<Vector2>& points) {
        // The last point is both drawn and passed to the end call. The list needs at least one
        // point; with just one, no DrawObject call is made.
        draw->StartDrawObject(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            draw->DrawObject(points[i]);
        }
        GameObject* made = nullptr;
        // The handler has to be in place before the stroke ends, because the shape is handed over
        // inside EndDrawObject. If none is made, the result stays null.
        draw->OnDrawShape = [&](GameObject& shape, float) { made = &shape; };
        EXPECT_TRUE(draw->EndDrawObject(points.back(), false));
        return made;
    }

    void Frame() {
        Input::BeginFrame();
        physics.scene.Frame(kFrame);
    }

    // A drag by the pointer through the world points, a frame for each
    // step of at most `step` units; returns the shape made at the release.
    GameObject* Drag(const std::vector<Vector2>& points, float step = 0.4f) {
        GameObject* made = nullptr;
        draw->OnDrawShape = [&](GameObject& shape, float) { made = &shape; };
        Input::Feed({PointerEvent::Type::Down, 0, camera->WorldToScreenPoint(points.front())});
        Frame();
        for (size_t i = 1; i < points.size(); ++i) {
            const float length = Vector2::Distance(points[i - 1], points[i]);
            // Rounding up keeps each step within the limit: a length of 1 at 0.4 gives 2.5, so
            // three steps of 0.33. Two equal points would give 0, and the minimum of 1 still sends
            // one move.
            const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
            for (int k = 1; k <= steps; ++k) {
                const Vector2 at = Vector2::Lerp(points[i - 1], points[i], static_cast<float>(k) / steps);
                Input::Feed({PointerEvent::Type::Move, 0, camera->WorldToScreenPoint(at)});
                Frame();
            }
        }
        // The release is seen in the frame that follows, so the shape exists only after that
        // frame. Null means that the drag made none.
        Input::Feed({PointerEvent::Type::Up, 0, camera->WorldToScreenPoint(points.back())});
        Frame();
        return made;
    }

    PhysicsScene physics;
    TouchItMaterialList materials = TouchItMaterialList::Load();
    Camera* camera = nullptr;
    TouchDrawPhysics* draw = nullptr;
};

// Both ends are included, so 16 pieces give 17 points. The number of pieces is a divisor and must
// be at least 1.
std::vector<Vector2> Line(Vector2 a, Vector2 b, int pieces) {
    std::vector<Vector2> out;
    for (int i = 0; i <= pieces; ++i) {
        out.push_back(Vector2::Lerp(a, b, static_cast<float>(i) / pieces));
    }
    return out;
}

// The angles are in degrees and run from 0 to 360 inclusive, so the last point falls back on the
// first and closes the ring: 36 pieces give 37 points.
std::vector<Vector2> Loop(float radius, int pieces) {
    std::vector<Vector2> out;
    for (int i = 0; i <= pieces; ++i) {
        out.push_back(Vector2(radius, 0.0f).Rotated(360.0f * static_cast<float>(i) / pieces));
    }
    return out;
}

struct ShapeCase {
    std::string name;
    std::vector<Vector2> points;
    int holes;
};

TEST_F(TouchDrawTest, StrokesBecomeOneBodyCoveringTheUnionOfTheirPieces) {
    std::vector<Vector2> ell = Line({-6, -4}, {4, -4}, 10);
    const auto up = Line({4, -4}, {4, 5}, 9);
    // The corner (4, -4) ends the first leg and begins the second, so the second is added without
    // its first point.
    ell.insert(ell.end(), up.begin() + 1, up.end());
    const std::vector<ShapeCase> cases = {
        {"straight", Line({-8, 0}, {8, 0}, 16), 0},
        {"L", ell, 0},
        {"closed loop", Loop(6.0f, 36), 1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* shape = Draw(c.points);
        ASSERT_NE(shape, nullptr);
        ASSERT_NE(shape->GetComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(shape->GetComponent<Rigidbody>()->bodyType(), Rigidbody::BodyType::Dynamic);
        const auto* collider = shape->GetComponent<PolygonCollider>();
        ASSERT_NE(collider, nullptr);

        // The drawn points are in world space. Taking off the body's position gives them relative
        // to the shape before the outline is built again from them.
        const Vector2 origin = shape->transform().position2D();
        std::vector<Vector2> local;
        for (Vector2 p : c.points) local.push_back(p - origin);
        const auto outline = TouchDrawPhysics::OutlinePolygons(local, draw->PointRadius());
        // Clipper gives outer outlines and holes opposite orientations, so polygons for which
        // Orientation is false are the holes.
        const int holes = static_cast<int>(std::count_if(outline.begin(), outline.end(), [](const auto& p) {
            return !ClipperLib::Orientation(p);
        }));
        EXPECT_EQ(holes, c.holes);
        EXPECT_EQ(outline.size() - static_cast<size_t>(holes), 1u) << "one piece, no slivers";

        // The area of every point within the stroke radius of the drawn line.
        const float r = draw->PointRadius();
        // The expected area is counted on a grid, independently of Clipper: each cell whose corner
        // lies within the radius adds 0.05 x 0.05 = 0.0025. The grid spans -15 to 15, and a stroke
        // reaching beyond that would be counted too small. The 2 % tolerance below takes up the
        // coarseness of the cells.
        constexpr float cell = 0.05f;
        int inside = 0;
        for (float x = -15.0f; x < 15.0f; x += cell) {
            for (float y = -15.0f; y < 15.0f; y += cell) {
                if (PolylineDistance({x, y}, c.points) <= r) ++inside;
            }
        }
        const float expected = static_cast<float>(inside) * cell * cell;
        EXPECT_NEAR(collider->ShapeArea(), expected, expected * 0.02f);

        // Solid everywhere along the line, nowhere far from it.
        physics.world->SyncTransforms();
        for (size_t i = 1; i < c.points.size(); ++i) {
            // Each segment is probed at its start and middle. The offsets of 0.8 radii stay clear
            // of the rounded edge, where the polygon only approximates the circle.
            for (float t : {0.0f, 0.5f}) {
                const Vector2 p = Vector2::Lerp(c.points[i - 1], c.points[i], t);
                for (Vector2 off : {Vector2(0, 0), Vector2(0.8f * r, 0), Vector2(0, -0.8f * r)}) {
                    EXPECT_EQ(physics.world->OverlapPoint(p + off), collider) << p.x << "," << p.y;
                }
            }
        }
        if (c.holes > 0) {
            EXPECT_EQ(physics.world->OverlapPoint({0, 0}), nullptr) << "the loop stays open inside";
        }
        // Without the clearing and the frame, the overlap queries of the next case could hit this
        // body instead of its own.
        draw->ClearShapes();
        physics.scene.Frame(kFrame);
    }
}

// Rings of one stroke side by side, left to right, each begun and ended at
// its foot, so the line between them keeps out of the holes.
std::vector<Vector2> Rings(int count) {
    std::vector<Vector2> out;
    for (int i = 0; i < count; ++i) {
        // Loop starts at (2, 0), and the turn by -90 degrees moves that start to the foot at (0,
        // -2). Centres are 6 apart, which leaves a gap of 2 between rings, and the joining line
        // runs along y = -2, below the openings.
        for (Vector2 p : Loop(2.0f, 24)) out.push_back(p.Rotated(-90.0f) + Vector2(6.0f * static_cast<float>(i), 0.0f));
    }
    return out;
}

// A collider is cut into pieces without holes. With two holes side by side,
// cutting the second used to join the pieces of the first again and close its
// hole, for ever (the star behind the home screen hung the game).
TEST_F(TouchDrawTest, EveryHoleOfAColliderOpens) {
    const std::vector<ShapeCase> cases = {
        {"one ring", Rings(1), 1},
        {"two rings", Rings(2), 2},
        {"three rings", Rings(3), 3},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A stroke radius of 0.475 on a ring of radius 2 leaves an opening of about 1.5, so each
        // ring must yield exactly one hole.
        const auto outline = TouchDrawPhysics::OutlinePolygons(c.points, 0.475f);
        ASSERT_EQ(outline.size(), 1u + c.holes) << "one outline and its holes";
        double area = 0.0;
        // Clipper's areas are signed and holes count as negative, so the sum is the area of the
        // solid part alone.
        for (const auto& p : outline) area += ClipperLib::Area(p);
        const auto pieces = TouchDrawPhysics::WithoutHoles(outline);
        double piecesArea = 0.0;
        // Both checks are needed. Orientation shows that no piece is a hole, but a hole that had
        // simply been filled would pass it and show up only as extra area.
        for (const auto& p : pieces) {
            EXPECT_TRUE(ClipperLib::Orientation(p)) << "no hole is left";
            piecesArea += ClipperLib::Area(p);
        }
        // The tolerance is relative, as Clipper works in integer coordinates and its areas are in
        // their squared units.
        EXPECT_NEAR(piecesArea, area, area * 1e-3) << "the pieces cover the rings, no more";
    }
}

TEST_F(TouchDrawTest, ATapMakesADiscAndNearPointsAreIgnored) {
    // The later points lie about 0.54 and 0.45 units from the first and are too near to be
    // accepted. The stroke remains a single point, which becomes a circle and not a polygon.
    GameObject* shape = Draw({{1, 1}, {1.5f, 1.2f}, {1.2f, 0.6f}});
    ASSERT_NE(shape, nullptr);
    const auto* circle = shape->GetComponent<CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 1.275f);
    EXPECT_EQ(shape->GetComponent<PolygonCollider>(), nullptr);
    EXPECT_EQ(draw->ShapeCount, 1);
    EXPECT_EQ(draw->GetAmountDrawingShapes(), 1);
    EXPECT_GT(draw->GetDrawingShapesMass(), 0.0f);
}

TEST_F(TouchDrawTest, PiecesAreSolidWhileDrawingAndTheShapeFalls) {
    draw->StartDrawObject({-4, 0});
    // The list begins with the start point again, which adds nothing because it is too near.
    for (Vector2 p : Line({-4, 0}, {4, 0}, 8)) draw->DrawObject(p);
    GameObject* ball = physics.Ball("Ball", {0, 4}, 0.5f);
    physics.Run(100);
    // The stroke lies at y = 0, so the ball's centre comes to rest one stroke radius plus its own
    // 0.5 above. This also shows that the unfinished stroke does not fall under it.
    EXPECT_NEAR(ball->transform().position2D().y, 0.0f + draw->PointRadius() + 0.5f, 0.1f) << "rests on the stroke";
    EXPECT_TRUE(draw->IsDrawing());
    GameObject* shape = nullptr;
    draw->OnDrawShape = [&](GameObject& s, float) { shape = &s; };
    draw->EndDrawObject({4, 0}, false);
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(draw->IsDrawing());
    physics.Run(30);
    EXPECT_LT(shape->transform().position2D().y, -1.0f) << "the finished shape falls";
}

struct DragCase {
    std::string name;
    std::vector<Vector2> path;
    // Checked on every accepted point.
    std::function<bool(Vector2)> allowed;
    bool makesShape;
};

TEST_F(TouchDrawTest, DragsKeepOutOfForbiddenPlaces) {
    // A wall from x = 2 to 4 and a no-draw zone from y = -8 to -6 across the left.
    physics.Box("Wall", {3, 0}, {2, 8});
    GameObject* zone = physics.Box("NoDraw", {-6, -7}, {8, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<NoDrawTrigger>();
    // The points are centres of the stroke, so they must keep one radius away from an obstacle: x
    // up to 2 - 1.275 = 0.725 before the wall, and y down to -6 + 1.275 = -4.725 above the zone.
    // The rectangle limits the centre itself, at y = 9 with no radius taken off.
    const float r = 1.275f;
    // The last case allows no point at all, so a single accepted one fails it.
    const std::vector<DragCase> cases = {
        {"into a wall slides along it", {{-4, 1}, {6, 1}}, [&](Vector2 p) { return p.x <= 2.0f - r + 0.01f; }, true},
        {"across a no-draw zone stops at it", {{-6, 2}, {-6, -10}},
         [&](Vector2 p) { return p.y >= -6.0f + r - 0.01f; }, true},
        {"outside the rectangle is clamped", {{-8, 5}, {-8, 11}},
         [&](Vector2 p) { return p.y <= 9.0f + 1e-4f; }, true},
        {"a press far outside starts nothing", {{-8, 14}, {-7, 14}}, [&](Vector2) { return false; }, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2> accepted;
        // Assigning the whole list drops the handler of the case before, whose vector no longer
        // exists. End entries are left out, so the release position is not held to the rule.
        draw->OnRecordPoint = {[&](Vector2 p, PointType type) {
            if (type != PointType::End) accepted.push_back(p);
        }};
        GameObject* shape = Drag(c.path);
        EXPECT_EQ(shape != nullptr, c.makesShape);
        for (Vector2 p : accepted) {
            EXPECT_TRUE(c.allowed(p)) << p.x << "," << p.y;
        }
        if (c.makesShape) {
            // Two points or more show that the stroke went on after the press and was held back,
            // not refused altogether.
            EXPECT_GE(accepted.size(), 2u);
        }
        draw->ClearShapes();
        Frame();
    }
}

TEST_F(TouchDrawTest, PressesOverWidgetsAndWithTouchOffDrawNothing) {
    {
        // The region blocks only while this object lives, hence the inner scope. World x = -12 is
        // screen x = 400 - 360 = 40, under the limit of 100. The drag ends at 400, outside the
        // region, and still draws nothing, because the press decides.
        const test::BlockedRegion left([](Vector2 screen) { return screen.x < 100.0f; });
        EXPECT_EQ(Drag({{-12, 0}, {0, 0}}), nullptr);
    }
    draw->TouchEnabled = false;
    EXPECT_EQ(Drag({{-4, 0}, {4, 0}}), nullptr);
    draw->TouchEnabled = true;
    // The same drag with touch on again shows that the switch alone was what stopped it.
    EXPECT_NE(Drag({{-4, 0}, {4, 0}}), nullptr);
}

TEST_F(TouchDrawTest, LosingFocusEndsTheStroke) {
    Input::Feed({PointerEvent::Type::Down, 0, camera->WorldToScreenPoint({0, 0})});
    Frame();
    Input::Feed({PointerEvent::Type::Move, 0, camera->WorldToScreenPoint({3, 0})});
    Frame();
    ASSERT_TRUE(draw->IsDrawing());
    // No release is fed and no frame runs after this call, so the stroke has to end inside it.
    // What was drawn so far is kept as a shape.
    physics.scene.SendApplicationFocus(false);
    EXPECT_FALSE(draw->IsDrawing());
    EXPECT_EQ(draw->GetAmountDrawingShapes(), 1);
}

TEST_F(TouchDrawTest, ThePenMaterialGivesFloatOrExplosion) {
    auto pen = [&](bool floating, bool explosive) {
        // Each case gets a copy of the pen, so the flags do not leak into the shared material or
        // the next case.
        auto m = std::make_shared<TouchItMaterial>(*materials.PenMaterial);
        m->IsFloating = floating;
        m->IsExplosive = explosive;
        return m;
    };
    struct PenCase {
        std::string name;
        bool floating, explosive, expectFloat, expectTouchIt;
    };
    // The last case sets both flags and fixes their order: floating is chosen and the explosive
    // part is not added.
    for (const PenCase& c : std::vector<PenCase>{{"plain", false, false, false, false},
                                                 {"floating", true, false, true, false},
                                                 {"explosive", false, true, false, true},
                                                 {"floating wins", true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        draw->SetShapeMaterial(pen(c.floating, c.explosive));
        GameObject* shape = Draw(Line({-3, 0}, {3, 0}, 4));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetComponent<FloatForce>() != nullptr, c.expectFloat);
        EXPECT_EQ(shape->GetComponent<TouchIt>() != nullptr, c.expectTouchIt);
        draw->ClearShapes();
        physics.scene.Frame(kFrame);
    }
}

TEST_F(TouchDrawTest, HintLinesHaveNoCollidersAndClearAtOnce) {
    GameObject* hints = physics.scene.CreateObject("Hints");
    GameObject& root = draw->StartDrawHintObject(*hints);
    // The two segments share the point (2, 0) and form one bent line.
    draw->DrawHintObject({2, 0}, {0, 0});
    draw->DrawHintObject({4, 1}, {2, 0});
    physics.world->SyncTransforms();
    EXPECT_FALSE(root.GetComponentsInChildren<MeshRenderer>().empty());
    EXPECT_TRUE(root.GetComponentsInChildren<Collider>().empty());
    // Hint lines leave the stroke's own point count alone.
    EXPECT_EQ(draw->GetPointCount(), 0);
    draw->ClearHint();
    // No frame runs in between: the hint must leave its parent within ClearHint itself, so root is
    // not used after that call.
    EXPECT_TRUE(hints->transform().children().empty());
}

}  // namespace
}  // namespace qw::test
