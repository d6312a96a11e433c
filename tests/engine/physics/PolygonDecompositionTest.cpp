/*
 * Checks that outlines of many kinds are cut into convex pieces that Box2D can take as shapes. A
 * table of named outlines with known areas drives the parameterised tests: one inspects the pieces
 * directly, by corner, area and sample points, the other sends the same outline through a collider
 * in a scene and reads its fixtures. The plain tests below them cover triangulation and input too
 * small, flat or thin to become a shape. Expected areas come from geometry worked out by hand, not
 * from the code under test.
 */
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PolygonDecomposition.h"
#include "PhysicsScene.h"

namespace qw::test {
namespace {

using Polygon = PolygonDecomposition::Polygon;

// The area is the unsigned size of the outline, so a clockwise entry still lists a positive
// number.
struct ShapeCase {
    const char* name;
    Polygon points;
    float area;
};

// Corners alternate between the two radii at steps of pi / tips, which gives 2 * tips points in
// counter-clockwise order with a reflex corner at each inner one.
Polygon Star(int tips, float outer, float inner) {
    Polygon p;
    for (int i = 0; i < tips * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = static_cast<float>(i) * kPi / static_cast<float>(tips);
        p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

// Lines from the centre cut the star into 2 * tips triangles of area outer * inner * sin(pi /
// tips) / 2. For 5 tips with radii 2 and 0.8 that is 5 * 1.6 * 0.588, about 4.70.
float StarArea(int tips, float outer, float inner) {
    return static_cast<float>(tips) * outer * inner * std::sin(kPi / static_cast<float>(tips));
}

Polygon Reversed(Polygon p) {
    std::reverse(p.begin(), p.end());
    return p;
}

Polygon RegularPolygon(int sides, float radius) {
    Polygon p;
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        p.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return p;
}

// A 3 by 3 square less a notch 1 wide and 2 deep, so its area is 9 - 2 = 7. It must stay above
// kShapes, which copies it while the globals of this file are initialised in order.
const Polygon kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Areas add up from blocks: the L is 2 * 1 + 1 * 2 = 4, the comb a 7 by 1 base plus four teeth of
// 1 by 2, 15 in all. The regular polygon is convex already, but its 20 corners exceed the limit of
// 8 and force a split.
const ShapeCase kShapes[] = {
    {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 4.0f},
    {"U", kU, 7.0f},
    {"star", Star(5, 2.0f, 0.8f), StarArea(5, 2.0f, 0.8f)},
    {"comb",
     {{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {5, 1}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1},
      {1, 3}, {0, 3}},
     15.0f},
    {"collinear points",
     {{0, 0}, {1, 0}, {2, 0}, {2, 0.5f}, {2, 1}, {1.5f, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 1.5f}},
     4.0f},
    {"repeated and closing points", {{0, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}}, 4.0f},
    {"clockwise", Reversed(kU), 7.0f},
    {"convex with many sides", RegularPolygon(20, 2.0f), 20.0f * 0.5f * 4.0f * std::sin(2.0f * kPi / 20.0f)},
};

// Strictly inside a counter-clockwise convex piece.
bool InsideConvex(const Polygon& piece, Vector2 p) {
    for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i];
        const Vector2 b = piece[(i + 1) % piece.size()];
        // Zero counts as outside, so a sample exactly on a cut between two pieces would be held by
        // neither.
        if (Vector2::Cross(b - a, p - a) <= 0.0f) {
            return false;
        }
    }
    return true;
}

// Even-odd point test on the original outline.
bool InsidePolygon(const Polygon& poly, Vector2 p) {
    bool inside = false;
    // j trails i by one, starting at the last point, so the closing edge is tested without the
    // outline repeating its first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[j];
        // Comparing both ends with the same strict test counts a shared corner once. Level and
        // zero-length edges fail it, which also keeps the division away from b.y == a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

class PolygonDecompositionTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PolygonDecompositionTest, ConvexPiecesCoverThePolygonExactly) {
    const ShapeCase& shape = GetParam();
    const std::vector<Polygon> pieces = PolygonDecomposition::ConvexPieces(shape.points, 8);
    ASSERT_FALSE(pieces.empty());
    float total = 0.0f;
    for (const Polygon& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping at i ==
            // 0, where the previous corner is the last one.
            const Vector2 a = piece[(i + piece.size() - 1) % piece.size()];
            const Vector2 b = piece[i];
            const Vector2 c = piece[(i + 1) % piece.size()];
            // The small negative tolerance lets collinear corners and float rounding pass; a real
            // right turn is far below it.
            EXPECT_GE(Vector2::Cross(b - a, c - b), -1e-5f) << "reflex corner in a piece of " << shape.name;
        }
        EXPECT_GT(PolygonDecomposition::SignedArea(piece), 0.0f);
        total += PolygonDecomposition::SignedArea(piece);
    }
    // The sum alone could hide an overlap that makes up for an equal gap, so the samples below
    // check coverage point by point.
    EXPECT_NEAR(total, shape.area, 1e-4f);
    // No overlaps and no gaps: every sample inside the outline is in exactly one piece.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector2& p : shape.points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The uneven start and step keep samples off upright and level edges at whole and half units,
    // where the strict piece test and the even-odd test may disagree. From a minimum of 0 the x
    // values run 0.0137, 0.1050, 0.1963 and so on.
    for (float x = minX + 0.0137f; x < maxX; x += 0.0913f) {
        for (float y = minY + 0.0071f; y < maxY; y += 0.0877f) {
            const Vector2 p{x, y};
            int holders = 0;
            for (const Polygon& piece : pieces) {
                holders += InsideConvex(piece, p) ? 1 : 0;
            }
            if (InsidePolygon(shape.points, p)) {
                EXPECT_EQ(holders, 1) << shape.name << " at " << x << ", " << y;
            } else {
                EXPECT_EQ(holders, 0) << shape.name << " at " << x << ", " << y;
            }
        }
    }
}

TEST_P(PolygonDecompositionTest, ColliderBecomesBox2DPiecesOfTheSameArea) {
    const ShapeCase& shape = GetParam();
    PhysicsScene s;
    // The object stands away from the world origin, so the area must not depend on where the body
    // is.
    GameObject* o = s.Object("poly", {3, -2});
    o->AddComponent<Rigidbody>();
    auto* collider = o->AddComponent<PolygonCollider>();
    collider->SetPoints(shape.points);
    ASSERT_FALSE(collider->fixtures().empty());
    for (b2Fixture* f : collider->fixtures()) {
        // This has to stop the test before the cast below, which is valid only for polygon shapes.
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        EXPECT_LE(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 8);
    }
    EXPECT_NEAR(collider->ShapeArea(), shape.area, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonDecompositionTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so "collinear points" becomes collinear_points.
                             // A new table entry needs a name that stays unique after the
                             // replacement.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(PolygonDecomposition, ACrumbFarFromItsBodyOriginGetsNoShape) {
    // Box2D aborts on a dynamic body whose inertia about its centre is lost
    // in float rounding: a chip crumb keeps the origin of the rock it came from.
    const struct {
        const char* name;
        float size;
        bool shaped;
    } cases[] = {
        {"piece", 1.0f, true},
        {"small chip", 0.2f, true},
        {"crumb", 0.01f, false},
    };
    for (const auto& c : cases) {
        PhysicsScene s;
        GameObject* o = s.Object("fragment", {0, 0});
        o->AddComponent<Rigidbody>();
        auto* collider = o->AddComponent<PolygonCollider>();
        collider->SetDensity(0.5f);
        // For a right triangle with legs s and 0.6 s, the inertia per mass about its own centre is
        // 1.36 * s * s / 18, while the offset of (20, 20) adds about 800. At s = 0.01 the ratio is
        // near 1e-8, below float precision; at 0.2 it is near 4e-6 and survives the subtraction.
        collider->SetPoints({{20, 20}, {20 + c.size, 20}, {20, 20 + c.size * 0.6f}});
        EXPECT_EQ(!collider->fixtures().empty(), c.shaped) << c.name;
    }
}

TEST(PolygonDecomposition, TrianglesOfEitherWindingAreCounterClockwise) {
    for (const Polygon& poly : {kU, Reversed(kU)}) {
        const auto triangles = PolygonDecomposition::Triangulate(poly);
        // A simple outline of n corners splits into n - 2 triangles: 8 corners give 6.
        EXPECT_EQ(triangles.size(), 6u);
        float total = 0.0f;
        for (const Polygon& t : triangles) {
            EXPECT_GT(PolygonDecomposition::SignedArea(t), 0.0f);
            total += PolygonDecomposition::SignedArea(t);
        }
        EXPECT_NEAR(total, 7.0f, 1e-5f);
    }
}

TEST(PolygonDecomposition, DegeneratePiecesAreRefused) {
    // Each refused case fails in its own way: no area, corners at most about 0.0014 apart, too few
    // points, or two corners only 1e-7 apart.
    const struct {
        const char* name;
        Polygon points;
        bool usable;
    } cases[] = {
        {"unit triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"points closer than the weld distance", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"sliver", {{0, 0}, {1, 0}, {1, 1e-7f}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PolygonDecomposition::IsUsablePiece(c.points), c.usable) << c.name;
    }
    // An outline without area yields an empty list, not a flat piece.
    EXPECT_TRUE(PolygonDecomposition::ConvexPieces({{0, 0}, {1, 0}, {2, 0}}, 8).empty());
}

TEST(PolygonDecomposition, ShapePointsNeverMakeBox2DAbort) {
    // The sliver is a thin chip whose nearly collinear points send Box2D's
    // hull walk round past its vertex limit (an assertion in Set); its hull
    // without them is handed over instead.
    enum class Handed { AsItIs, Repaired, Nothing };
    const struct {
        const char* name;
        Polygon points;
        Handed handed;
    } cases[] = {
        {"unit triangle", {{0, 0}, {1, 0}, {0, 1}}, Handed::AsItIs},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, Handed::AsItIs},
        {"sliver whose hull walk goes round",
         {{0.333973169f, 0.0994861796f},
          {-3.23011613f, -0.969228208f},
          {4.59613228f, 1.37809682f},
          {2.24766541f, 0.673971295f},
          {3.92868042f, 1.17818809f},
          {-4.11071014f, -1.23327982f}},
         Handed::Repaired},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, Handed::Nothing},
    };
    for (const auto& c : cases) {
        const Polygon handed = PolygonDecomposition::ShapePoints(c.points);
        if (c.handed == Handed::Nothing) {
            EXPECT_TRUE(handed.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(handed.empty()) << c.name;
        // The comparison is exact, including order and starting point: a good piece must come back
        // unchanged, and a repaired one must differ.
        EXPECT_EQ(handed == c.points, c.handed == Handed::AsItIs) << c.name;
        std::vector<b2Vec2> points;
        for (const Vector2& p : handed) {
            points.emplace_back(p.x, p.y);
        }
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        // Set builds its own hull and may weld or drop points, so an equal count shows that every
        // point handed over was already a hull corner.
        EXPECT_EQ(shape.m_count, static_cast<int32>(points.size())) << c.name;
    }
}

}  // namespace
}  // namespace qw::test
