/*
 * Breaks objects in a live scene and judges the result by the pieces: their geometry, layers,
 * outlines, textures and registration, then the release of attached objects and the life of a
 * fragment. Some tests shatter a whole object, while others cut a single piece with
 * createChipFromPolygon so that its size and place are known exactly. Each case builds its own
 * scene, which resets the shared parents and the random seed. Area tolerances follow the length of
 * the edges, because clipping rounds to a grid.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/Trace.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "objects/ShatterTuning.h"
#include "objects/TouchItFragment.h"
#include "ShatterScene.h"

namespace qw::test {
namespace {

struct CoverCase {
    const char* name;
    std::vector<Vector2> outline;
    Vector2 impact;
    bool even;
};

class ShatterCoverTest : public ::testing::TestWithParam<CoverCase> {};

// Pieces, grown back from their 0.99 scale, must lie on the object and tile
// it without overlapping: nothing lost, nothing added.
TEST_P(ShatterCoverTest, PiecesLieInsideAndCoverTheObjectUpToTheGaps) {
    const CoverCase& c = GetParam();
    ShatterScene s;
    TouchIt& glass = s.Make("pane", c.outline, {0, 0}, s.Material("Glass"), false);
    const std::vector<TouchItChip*> pieces = PolyShatter::Shatter(glass.gameObject(), c.impact, s.fragments, c.even);
    // A single piece equal to the whole object would pass all the area checks below without
    // anything having been broken.
    ASSERT_GT(pieces.size(), 1u);

    const float objectArea = ShatterScene::Area(c.outline);
    float covered = 0.0f;
    float edges = 0.0f;
    std::vector<std::vector<Vector2>> worlds;
    for (TouchItChip* piece : pieces) {
        // Asserted rather than expected, because the outline below is read through the collider.
        ASSERT_TRUE(piece->Collider);
        EXPECT_TRUE(piece->Body) << "every piece falls on its own";
        EXPECT_EQ(piece->transform().parent(), s.fragments);
        EXPECT_NEAR(piece->transform().localScale().x, ShatterTuning::Game().PieceScale, 1e-6f);
        // The cell as cut, before the piece was shrunk about its origin.
        std::vector<Vector2> world = ShatterScene::WorldOutline(*piece->Collider);
        const Vector2 origin = piece->transform().position2D();
        for (Vector2& p : world) {
            // Undoes the shrinking: with a scale of 0.99, a corner 0.99 away from the origin goes
            // back to 1.
            p = origin + (p - origin) / ShatterTuning::Game().PieceScale;
        }
        const float area = ShatterScene::Area(world);
        // Each piece lies on the object: its overlap with the outline is all of
        // it, up to the clipping grid along its edges.
        const float grid = ShatterScene::Perimeter(world) / PolyShatter::s_clipperPrecision;
        EXPECT_NEAR(ShatterScene::OverlapArea(world, c.outline), area, grid);
        edges += grid;
        covered += area;
        worlds.push_back(world);
    }
    // The errors of the pieces can add up, so the allowance is the sum of theirs.
    EXPECT_NEAR(covered, objectArea, edges);
    float overlaps = 0.0f;
    for (size_t i = 0; i < worlds.size(); ++i) {
        // Starting at i + 1 counts each pair once and never compares a piece with itself: 4 pieces
        // make 6 pairs.
        for (size_t j = i + 1; j < worlds.size(); ++j) {
            overlaps += ShatterScene::OverlapArea(worlds[i], worlds[j]);
        }
    }
    // An inner edge is counted in the perimeters of both its neighbours but can cause only one
    // overlap, hence half the allowance.
    EXPECT_LT(overlaps, edges / 2.0f) << "pieces overlap";
    // The object itself stays for its caller to remove.
    EXPECT_FALSE(glass.gameObject().isDestroyed());
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ShatterCoverTest,
    ::testing::Values(CoverCase{"SquareEven", ShatterScene::Box(4, 4), {0, 0}, true},
                      CoverCase{"SquarePointAtCorner", ShatterScene::Box(4, 4), {1.9f, -1.9f}, false},
                      CoverCase{"ImpactOutsideStillBreaksAll", ShatterScene::Box(4, 4), {6, 5}, true},
                      CoverCase{"ConcaveStarEven", ShatterScene::Star(12, 4, 1.5f), {0, 0}, true},
                      CoverCase{"ConcaveStarPointOffCentre", ShatterScene::Star(12, 4, 1.5f), {1, 2}, false},
                      CoverCase{"ThinBar", ShatterScene::Box(10, 0.5f), {0, 0}, true},
                      // A narrow slot runs through cells whose corners all lie on the object.
                      CoverCase{"SlotThroughCells",
                                {{-2, -2}, {2, -2}, {2, 2}, {0.05f, 2}, {0.05f, -1.5f}, {-0.05f, -1.5f}, {-0.05f, 2}, {-2, 2}},
                                {0, 0},
                                true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// Each object has just one of the two parts: the first a collider without a TouchIt, the second a
// TouchIt and material without a collider. Both calls must return nothing and leave the fragment
// parent without children.
TEST(Shatter, NothingWithoutColliderOrTouchIt) {
    ShatterScene s;
    GameObject* bare = s.Object("bare", {0, 0});
    bare->AddComponent<PolygonCollider>()->SetPoints(ShatterScene::Box(2, 2));
    EXPECT_TRUE(PolyShatter::Shatter(*bare, s.fragments, true).empty());

    GameObject* noCollider = s.Object("nocollider", {0, 0});
    noCollider->AddComponent<TouchIt>()->Material = s.Material("Glass");
    EXPECT_TRUE(PolyShatter::Shatter(*noCollider, s.fragments, true).empty());
    EXPECT_EQ(s.fragments->transform().children().size(), 0u);
}

TEST(Shatter, ReportsInTheTraceAndPiecesAreRegisteredUntilCleared) {
    ShatterScene s;
    const std::string path = ::testing::TempDir() + "shatter_trace.jsonl";
    ASSERT_TRUE(Trace::Open(path));
    TouchIt& glass = s.Make("7-3", ShatterScene::Box(6, 6), {0, 0}, s.Material("Glass"), true);
    const auto pieces = PolyShatter::Shatter(glass.gameObject(), s.fragments, true);
    // Closed before the file is read back, so that the whole trace is in it.
    Trace::Close();
    // Takes the source out of the registry, so the count further down covers the pieces alone.
    glass.Cleanup();

    std::ifstream in(path);
    std::string line;
    nlohmann::json event;
    // Each line is one JSON object. The last shatter event wins, and the variable stays null if
    // there was none.
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        if (j.at("event") == "shatter") {
            event = j;
        }
    }
    // Removed before the assertions, so a failure among them leaves no file behind.
    std::remove(path.c_str());
    ASSERT_FALSE(event.is_null());
    EXPECT_EQ(event.at("id"), "7-3");
    EXPECT_EQ(event.at("pieces"), pieces.size());

    size_t registered = 0;
    for (TouchItChip* piece : pieces) {
        // A piece with a TouchIt is a level object and must be in the registry; the remaining
        // pieces are not counted.
        if (piece->TouchIt) {
            ++registered;
            EXPECT_EQ(piece->gameObject().layer(), PhysicsLayers::NameToLayer("Object"));
        }
    }
    EXPECT_EQ(TouchIt::s_allObjects.size(), registered);
    // The pieces run a step while registered, and the registry is checked a step after ClearAll,
    // so an entry added back during that step would fail as well.
    s.Run(1);
    TouchIt::ClearAll();
    s.Run(1);
    EXPECT_TRUE(TouchIt::s_allObjects.empty());
}

// The two border flags are inputs copied into the material; the last two fields are the expected
// outcome.
struct PieceCase {
    const char* name;
    float width, height;  // bounding box of the piece
    bool noFragmentBorder, forceFragmentBorder;
    bool fragment, outline;
};

// Which pieces become fragments and which keep an outline, by bounding-box area.
TEST(Shatter, PieceKindAndOutlineFollowTheirSize) {
    // The areas sit on either side of the tuning's limits, 5 for a fragment and 0.2 for a tiny
    // one: 3 is a fragment with an outline, 0.1 a fragment without, and 6 a level object. The
    // flags show that forcing a border beats forbidding it, and that a level object keeps its
    // outline even when fragment borders are off.
    const PieceCase cases[] = {
        {"area 3: fragment with outline", 3, 1, false, false, true, true},
        {"area 3 without fragment borders", 3, 1, true, false, true, false},
        {"area 0.1: bare fragment", 0.5f, 0.2f, false, false, true, false},
        {"area 0.1 forced border", 0.5f, 0.2f, true, true, true, true},
        {"area 6: level object", 3, 2, true, false, false, true},
    };
    for (const PieceCase& c : cases) {
        ShatterScene s;
        // A copy, because the flags set below must not change the material held in the scene's
        // list.
        auto material = std::make_shared<TouchItMaterial>(*s.Material("Glass"));
        material->NoFragmentBorder = c.noFragmentBorder;
        material->ForceFragmentBorder = c.forceFragmentBorder;
        TouchIt& source = s.Make("src", ShatterScene::Box(8, 8), {1, 1}, material, false);
        const std::vector<Vector2> piecePoints = ShatterScene::Box(c.width, c.height, {2, 3});
        TouchItChip* chip = PolyShatter::createChipFromPolygon(piecePoints, source.gameObject(), source, {1, 1},
                                                               s.fragments, true, true, 1.0f);
        ASSERT_NE(chip, nullptr) << c.name;
        EXPECT_EQ(static_cast<bool>(chip->TouchItFragment), c.fragment) << c.name;
        EXPECT_EQ(static_cast<bool>(chip->TouchIt), !c.fragment) << c.name;
        EXPECT_EQ(chip->gameObject().layer(), PhysicsLayers::NameToLayer(c.fragment ? "Fragment" : "Object")) << c.name;
        // An outline shows up as one LineRenderer in the piece's hierarchy, so a doubled one fails
        // as well.
        EXPECT_EQ(chip->gameObject().GetComponentsInChildren<LineRenderer>().size(), c.outline ? 1u : 0u) << c.name;
        // The piece's origin is its points' average, placed where they were.
        EXPECT_NEAR(chip->transform().position2D().x, 2.0f, 1e-4f) << c.name;
        EXPECT_NEAR(chip->transform().position2D().y, 3.0f, 1e-4f) << c.name;
        EXPECT_NEAR(chip->transform().position().z, material->ZOffset, 1e-6f) << c.name;
        const auto world = ShatterScene::WorldOutline(*chip->Collider);
        // This piece is not shrunk, so its overlap with the given points is the full area: 3 by 1
        // gives 3.
        EXPECT_NEAR(ShatterScene::OverlapArea(world, piecePoints), c.width * c.height, 1e-3f) << c.name;
    }
}

TEST(Shatter, PieceTextureContinuesTheSourceTexture) {
    ShatterScene s;
    TouchIt& source = s.Make("src", ShatterScene::Box(6, 6), {10, 4}, s.Material("Glass"), false);
    // With the source turned and away from the world origin, texture coordinates taken from world
    // positions or from the piece's own origin would come out wrong.
    source.transform().SetLocalRotation(30.0f);
    const std::vector<Vector2> piecePoints = ShatterScene::Box(2, 2, {10.5f, 4.5f});
    TouchItChip* chip =
        PolyShatter::createChipFromPolygon(piecePoints, source.gameObject(), source, {10, 4}, s.fragments, true, false, 1.0f);
    const auto* renderer = chip->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->uvs().size(), piecePoints.size());
    for (size_t i = 0; i < piecePoints.size(); ++i) {
        // The expected value is the point in the source's local space divided by the texture size.
        // Without the turn, corner (9.5, 3.5) would be (-0.5, -0.5) from the source at (10, 4), or
        // (-0.25, -0.25) at a texture size of 2.
        const Vector2 expected = source.transform().InverseTransformPoint(piecePoints[i]) / s.Material("Glass")->TextureSize;
        EXPECT_NEAR(renderer->uvs()[i].x, expected.x, 1e-4f);
        EXPECT_NEAR(renderer->uvs()[i].y, expected.y, 1e-4f);
    }
}

TEST(Shatter, AttachedObjectsAreReleasedWithBodiesBeforeBreaking) {
    ShatterScene s;
    TouchIt& carrier = s.Make("carrier", ShatterScene::Box(6, 2), {0, 0}, s.Material("Glass"), true);
    // The border is the carrier's first child; the riders come after it.
    TouchIt& merged = s.Make("merged", ShatterScene::Box(1, 1), {2, 2}, s.Material("Wood"), false, &carrier.gameObject());
    TouchIt& own = s.Make("own", ShatterScene::Box(1, 1), {-2, 2}, s.Material("Wood"), true, &carrier.gameObject());
    const Vector2 mergedAt = merged.transform().position2D();
    // Confirms the starting point: with no body of its own, the merged rider's collider belongs to
    // the carrier's body.
    ASSERT_EQ(merged.Collider->attachedRigidbody(), carrier.Body.get());

    PolyShatter::Shatter(carrier.gameObject(), s.fragments, true);

    // Both riders must end under the level with their colliders on their own bodies, so the merged
    // one has to gain a body while the other has to have one still.
    for (TouchIt* rider : {&merged, &own}) {
        EXPECT_EQ(rider->transform().parent(), s.level) << rider->Id;
        ASSERT_TRUE(rider->Body) << rider->Id;
        EXPECT_EQ(rider->Collider->attachedRigidbody(), rider->Body.get()) << rider->Id;
    }
    // The change of parent must not move the rider in the world.
    EXPECT_EQ(merged.transform().position2D(), mergedAt);
}

TEST(ShatterFragment, WaitsThenShrinksLinearlyAndIsDestroyed) {
    for (int32_t seed : {1, 2, 3}) {
        ShatterScene s;
        // Seeded after the scene is built, because its constructor sets a fixed seed; the other
        // way round, all three passes would test the same numbers.
        Random::InitState(seed);
        GameObject* piece = s.Object("piece", {0, 0});
        auto* fragment = piece->AddComponent<TouchItFragment>();
        // Turns false once the object is destroyed, so the loop can watch for that without
        // touching a dead pointer.
        const Ref<GameObject> handle = piece->ref();
        s.Run(1);
        // Both values are copied while the component is alive, since they are still needed after
        // it is gone.
        const float start = fragment->startTime();
        const float duration = fragment->duration();
        EXPECT_GE(start, 0.75f - 1e-3f);
        EXPECT_LE(start, 1.25f + 0.05f);
        EXPECT_GE(duration, 1.25f);
        EXPECT_LE(duration, 1.75f);
        float previous = 1.0f;
        while (handle) {
            s.Run(1);
            // The step just run may have destroyed the piece, so the handle is tested again before
            // it is used.
            if (!handle) {
                break;
            }
            const float now = Time::time();
            const float scale = handle->transform().localScale().x;
            if (now <= start) {
                EXPECT_EQ(scale, 1.0f) << "seed " << seed << " at " << now;
            } else {
                // With start 1 and duration 1.5, the scale at time 1.75 is 1 - 0.75 / 1.5 = 0.5.
                EXPECT_NEAR(scale, 1.0f - (now - start) / duration, 1e-4f) << "seed " << seed;
                EXPECT_LE(scale, previous);
            }
            previous = scale;
            // Also ends the loop when the piece is never destroyed.
            ASSERT_LT(now, start + duration + 0.1f) << "seed " << seed << ": still alive";
        }
        // The other bound: the piece must not vanish before its shrinking is over.
        EXPECT_GE(Time::time(), start + duration);
    }
}

}  // namespace
}  // namespace qw::test
