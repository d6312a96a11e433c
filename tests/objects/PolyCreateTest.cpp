/*
 * Checks how outlines become visible and solid shapes. Point generators and transforms are
 * compared with outlines worked out by hand, CreateMesh is tested by area and texture coordinates,
 * and CreatePolyMesh by the components it leaves on an object. The later tests cover the parts
 * that depend on the material: whether there is a collider, which colour the border takes and
 * which texture is shared.
 */
#include <gtest/gtest.h>

#include "TouchItSectionScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "objects/TouchItLookTextures.h"

namespace qw::test {
namespace {

using Points = PolyCreate::Points;

// The size check comes first so that the loop cannot read past the shorter list. A failed ASSERT
// leaves only this helper, so the calling test goes on.
void ExpectPoints(const Points& got, const Points& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
    }
}

TEST(PolyCreate, PointGeneratorsMakeTheStandardOutlines) {
    struct Case {
        const char* name;
        Points got;
        Points want;
    };
    // The star's first argument counts corners, not tips: 4 gives two outer corners at radius 2
    // and two inner ones at radius 1. A spiked line from 0 to 4 in two segments starts them at 0
    // and 2, with tips at 1 and 3. It leaves out its end point, so a following side can start
    // there without a duplicate. With flat ends the first and last segments keep their middle
    // point on the line.
    const Case cases[] = {
        {"circle", PolyCreate::GetCirclePoints(4, 1), {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
        {"star", PolyCreate::GetStarPoints(4, 2, 1), {{2, 0}, {0, 1}, {-2, 0}, {0, -1}}},
        {"square", PolyCreate::GetSquarePoints(2), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        {"edged square",
         PolyCreate::GetEdgedSquarePoints(2, 0.25f),
         {{-1, -0.75f}, {-0.75f, -1}, {0.75f, -1}, {1, -0.75f}, {1, 0.75f}, {0.75f, 1}, {-0.75f, 1}, {-1, 0.75f}}},
        {"spikes", PolyCreate::GetSpikeyLine({0, 0}, {4, 0}, 2, false, false, 1), {{0, 0}, {1, -2}, {2, 0}, {3, -2}}},
        {"spikes inward", PolyCreate::GetSpikeyLine({0, 0}, {4, 0}, 2, false, true, 1), {{0, 0}, {1, 2}, {2, 0}, {3, 2}}},
        {"flat ends", PolyCreate::GetSpikeyLine({0, 0}, {6, 0}, 3, true, false, 1),
         {{0, 0}, {1, 0}, {2, 0}, {3, -2}, {4, 0}, {5, 0}}},
        {"one flat segment", PolyCreate::GetSpikeyLine({0, 0}, {2, 2}, 1, true, false, 1), {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(c.got, c.want);
    }
    // The turn is counterclockwise and comes before the scaling: (1, 0) becomes (0, 1) and then
    // (0, 3), while (0, 2) becomes (-2, 0) and then (-4, 0). Scaling first would give (0, 2) for
    // the first point.
    Points p = {{1, 0}, {0, 2}};
    PolyCreate::rotatePoints(p, 90);
    PolyCreate::scalePoints(p, {2, 3});
    ExpectPoints(p, {{0, 3}, {-4, 0}});
}

// Adds up the triangles without regard to their winding. An overlap raises the sum and a gap
// lowers it, so comparing it with the outline's area exposes either.
float TriangleArea(const PolyCreate::Mesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])];
        const Vector2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])];
        const Vector2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])];
        area += std::fabs(Vector2::Cross(b - a, c - a)) / 2;
    }
    return area;
}

TEST(PolyCreate, MeshCoversTheOutlineWithItsOwnPointsInEitherWinding) {
    const Points star = PolyCreate::GetStarPoints(24, 3, 1.2f);
    const Points disc = PolyCreate::GetCirclePoints(12, 3);
    // Concave and convex (with a straight run) outlines, each way round.
    for (const Points& forward : {star, disc, Points{{-3, 0}, {0, 0}, {3, 0}, {3, 2}, {-3, 2}}}) {
        for (const Points& outline : {forward, Points(forward.rbegin(), forward.rend())}) {
            // The vertices must be the outline's points in the order given, even when the winding
            // is reversed, because the checks below and the texture coordinates go by index. An
            // outline of n points takes n - 2 triangles, so the five-point one with a straight run
            // needs 9 indices.
            const PolyCreate::Mesh mesh = PolyCreate::CreateMesh(outline, 2.0f, {1, 0});
            ASSERT_EQ(mesh.vertices, outline);
            EXPECT_EQ(mesh.indices.size(), (outline.size() - 2) * 3);
            EXPECT_NEAR(TriangleArea(mesh), std::fabs(ShatterScene::Area(outline)), 1e-3f);
            // The offset is added before dividing by the texture size: (-3, 0) with offset (1, 0)
            // and size 2 gives (-1, 0).
            EXPECT_EQ(mesh.uvs[0], Vector2((outline[0].x + 1) / 2, outline[0].y / 2));
            // Each of the three outlines reaches from -3 to 3 in x, so one width fits them all.
            EXPECT_NEAR(mesh.bounds.width, 6.0f, 1e-4f);
        }
    }
    // Pieces keep the texture place they had in the object they came from.
    const PolyCreate::Mesh piece = PolyCreate::CreateMesh({{0, 0}, {1, 0}, {0, 1}}, {{4, 4}, {5, 4}, {4, 5}}, 2);
    // The second list supplies the texture places and the first only the shape: the corner at (0,
    // 0) takes its place from (4, 4), which divided by 2 is (2, 2).
    EXPECT_EQ(piece.uvs, (Points{{2, 2}, {2.5f, 2}, {2, 2.5f}}));
    // Too few points: nothing to fill.
    EXPECT_TRUE(PolyCreate::CreateMesh({{0, 0}, {1, 0}}, 1, {}).indices.empty());
}

TEST(PolyCreate, PolyMeshBuildsMeshBorderAndColliderOnceAndReusesThem) {
    TouchItSectionScene s;
    GameObject* o = s.Object("shape", {0, 0});
    const auto wood = s.Material("Wood");
    const Points triangle = {{0, 0}, {2, 0}, {0, 2}};
    // The second, identical call must find the mesh, collider and border of the first. Otherwise
    // each rebuild would stack another set on the object.
    PolyCreate::CreatePolyMesh(*o, triangle, *wood);
    PolyCreate::CreatePolyMesh(*o, triangle, *wood);
    EXPECT_EQ(o->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(o->GetComponents<PolygonCollider>().size(), 1u);
    ASSERT_EQ(o->transform().children().size(), 1u);

    GameObject* border = o->transform().children()[0];
    EXPECT_EQ(border->name(), "Border");
    EXPECT_EQ(border->tag(), PolyCreate::s_borderTag);
    EXPECT_EQ(border->layer(), PhysicsLayers::NameToLayer("Border"));
    EXPECT_EQ(border->transform().localPosition(), Vector3(0, 0, -0.25f));
    const auto* line = border->GetComponent<LineRenderer>();
    // The line begins and ends halfway along the closing edge, here between (0, 2) and (0, 0), so
    // its join lies on a straight stretch and not in a corner. Three corners thus give five
    // points.
    EXPECT_EQ(line->points(), (Points{{0, 1}, {0, 0}, {2, 0}, {0, 2}, {0, 1}}));
    EXPECT_TRUE(line->loop());
    EXPECT_FALSE(line->useWorldSpace());
    EXPECT_EQ(line->startColor(), wood->MoveableBorderColor);
    EXPECT_FLOAT_EQ(line->startWidth(), wood->BorderWidth);

    const auto* collider = o->GetComponent<PolygonCollider>();
    EXPECT_FLOAT_EQ(collider->density(), wood->Density);
    EXPECT_FLOAT_EQ(collider->friction(), wood->PhysicsMaterial->Friction);
    EXPECT_EQ(collider->GetPath(0), triangle);
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->texture(), TouchItLookTextures::Get(*wood->Material));

    // Collision points, when given, shape the collider instead.
    const Points square = PolyCreate::GetSquarePoints(1);
    PolyCreate::CreatePolyMesh(*o, triangle, *wood, square);
    // The pointer taken before the rebuild is still used, so this also shows that the collider was
    // reshaped in place and its old path replaced.
    EXPECT_EQ(collider->GetPath(0), square);

    PolyCreate::UpdateBorder(*o, square);
    // UpdateBorder puts the border back at depth 0, not at the -0.25 it had from CreatePolyMesh.
    // Four corners and the two ends at the middle of an edge make the six points.
    EXPECT_EQ(border->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(line->points().size(), 6u);
}

TEST(PolyCreate, MaterialsWithoutPhysicsOrColliderGetOnlyTheLook) {
    TouchItSectionScene s;
    // A copy of Rock, so that only the flag differs and the shared material in the table stays as
    // it is.
    auto noCollider = std::make_shared<TouchItMaterial>(*s.Material("Rock"));
    noCollider->NoCollider = true;
    const std::shared_ptr<const TouchItMaterial> cases[] = {s.materials.HingeMaterial, noCollider};
    for (const auto& material : cases) {
        GameObject* o = s.Object(material->Name, {0, 0});
        PolyCreate::CreatePolyMesh(*o, PolyCreate::GetCirclePoints(15, 0.25f), *material);
        EXPECT_EQ(o->GetComponent<PolygonCollider>(), nullptr) << material->Name;
        EXPECT_NE(o->GetComponent<MeshRenderer>(), nullptr) << material->Name;
        EXPECT_EQ(o->transform().children().size(), 1u) << material->Name;
    }
}

TEST(PolyCreate, BorderColourFollowsMobilityDownTheChildren) {
    TouchItSectionScene s;
    TouchIt& parent = s.Make("parent", ShatterScene::Box(2, 2), {0, 0}, s.Material("Rock"), true);
    TouchIt& child = s.Make("child", ShatterScene::Box(1, 1), {0, 2}, s.Material("Ground"), false, &parent.gameObject());
    // The last argument decides whether the parent's mobility carries down. With false the fixed
    // child shows its own border colour; with true it takes the movable one, at both ends of the
    // line.
    PolyCreate::UpdateBorderColor(parent, true, false);
    EXPECT_EQ(parent.Outline->startColor(), parent.Material->MoveableBorderColor);
    EXPECT_EQ(child.Outline->startColor(), child.Material->BorderColor);
    PolyCreate::UpdateBorderColor(parent, true, true);
    EXPECT_EQ(child.Outline->startColor(), child.Material->MoveableBorderColor);
    EXPECT_EQ(child.Outline->endColor(), child.Material->MoveableBorderColor);
}

TEST(PolyCreate, LookTexturesAreSharedPerLookAndUnknownPatternsAreRefused) {
    TouchItSectionScene s;
    const auto& glass = *s.Material("Glass")->Material;
    const auto texture = TouchItLookTextures::Get(glass);
    // The same pointer must come back, so objects of one look share a texture and do not each draw
    // their own.
    EXPECT_EQ(TouchItLookTextures::Get(glass), texture);
    EXPECT_EQ(texture->name(), glass.Name);
    // Texture coordinates can leave 0..1, as in the mesh test above, so the texture has to repeat.
    EXPECT_EQ(texture->wrap(), TextureWrap::Repeat);
    EXPECT_NE(TouchItLookTextures::Get(*s.Material("Wood")->Material), texture);
    EXPECT_THROW(TouchItLookTextures::Draw("plaid", Color(), Color()), std::invalid_argument);
}

}  // namespace
}  // namespace qw::test
