/*
 * Assembles a fixed physics scene from outlines written in code. Build sets up the camera, then
 * the static rock, then the loose bodies and last the pointer disc. CreateShape and CreateBall
 * place an object, hand its outline to AddLook for the mesh and border, and attach the physics
 * components. Outlines are in each object's local frame, and the position argument puts them in
 * the world.
 */
#include "app/SmokeScene.h"

#include <cmath>

#include "app/PointerPusher.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace qw {

namespace {

// Scales the colour channels and keeps alpha, so a translucent fill gets an equally translucent
// shade and border.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Corners are 360 / sides degrees apart, beginning at startDegrees: 3 sides from 90 give corners
// at 90, 210 and 330 degrees. The first point is not repeated at the end.
std::vector<Vector2> RegularPolygon(int sides, float radius, float startDegrees) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        points.push_back(Vector2(radius, 0).Rotated(startDegrees + 360.0f * static_cast<float>(i) / sides));
    }
    return points;
}

// Outer and inner points alternate, 180 / tips degrees apart, starting with a tip at 90 degrees.
// Five tips give ten points in steps of 36 degrees: tip at 90, notch at 126, tip at 162 and so on.
std::vector<Vector2> Star(int tips, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < tips * 2; ++i) {
        points.push_back(Vector2(i % 2 == 0 ? outer : inner, 0).Rotated(90.0f + 180.0f * static_cast<float>(i) / tips));
    }
    return points;
}

// Filled mesh and outline for a polygon given in the object's local frame.
void AddLook(GameObject& object, const std::vector<Vector2>& outline, Color fill) {
    std::vector<Vector2> vertices;
    std::vector<int> indices;
    // Each triangle gets its own copies of its corners, so the indices simply count up and corners
    // are not shared between triangles.
    for (const auto& triangle : PolygonDecomposition::Triangulate(outline)) {
        for (const Vector2& v : triangle) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(v);
        }
    }
    // A gentle top-to-bottom shade so shapes read as solid.
    std::vector<Color> colors;
    for (const Vector2& v : vertices) {
        // The blend depends on local height, so the shade turns with the body. At y = -2 or below
        // the colour is 0.8 of the fill, at y = 0 it is 0.9, and from y = 2 up it is the full
        // fill.
        colors.push_back(Color::Lerp(Darker(fill, 0.8f), fill, Clamp01(0.5f + v.y * 0.25f)));
    }
    object.AddComponent<MeshRenderer>()->SetMesh(vertices, indices, {}, colors);

    GameObject* border = object.scene().CreateObject(object.name() + " Border", &object);
    // The small negative z brings the border nearer to the camera, which Build puts at z = -10, so
    // it lies in front of the fill.
    border->transform().SetLocalPosition(Vector3(0, 0, -0.01f));
    auto* line = border->AddComponent<LineRenderer>();
    line->SetPoints(outline);
    // The outline does not repeat its first point, so the loop flag supplies the closing edge.
    line->SetLoop(true);
    line->SetWidth(0.12f);
    const Color edge = Darker(fill, 0.45f);
    line->SetColors(edge, edge);
}

}  // namespace

// One outline feeds both the look and the collider, so a change to it keeps what is seen and what
// collides in step. Without a Rigidbody the shape is fixed scenery.
GameObject* SmokeScene::CreateShape(Scene& scene, const char* name, const std::vector<Vector2>& outline,
                                    Vector2 position, Color fill, bool dynamic) {
    GameObject* object = scene.CreateObject(name);
    object->transform().SetLocalPosition(Vector3(position, 0));
    AddLook(*object, outline, fill);
    if (dynamic) {
        object->AddComponent<Rigidbody>();
    }
    object->AddComponent<PolygonCollider>()->SetPoints(outline);
    return object;
}

GameObject* SmokeScene::CreateBall(Scene& scene, const char* name, float radius, Vector2 position, Color fill) {
    GameObject* object = scene.CreateObject(name);
    object->transform().SetLocalPosition(Vector3(position, 0));
    // The ball is drawn with 32 sides but collides as a true circle. For radius 0.8 the flat edges
    // fall short of that circle by at most about 0.004, too little to notice.
    AddLook(*object, RegularPolygon(32, radius, 0), fill);
    object->AddComponent<Rigidbody>();
    object->AddComponent<CircleCollider>()->SetRadius(radius);
    return object;
}

void SmokeScene::Build(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition(Vector3(0, 7, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the view's height is 9, so with the camera at y = 7 the view covers y from -2 to 16.
    // That takes in the starting places of all the bodies, the highest being the ball, whose top
    // is at 14.8.
    camera->SetOrthographicSize(9.0f);
    camera->SetBackgroundColor({0.13f, 0.16f, 0.23f, 1});

    const Color rock{0.42f, 0.47f, 0.52f, 1};
    // The walls reach y = 14 on both sides and hold the bodies in, while the bumps at x = -2 and 2
    // make an uneven floor for them to settle on.
    CreateShape(scene, "Valley",
                {{-18, -3}, {18, -3}, {18, 14}, {15, 14}, {13, 4}, {6, 1.2f}, {2, 2.2f}, {0, 1.0f}, {-2, 2.2f},
                 {-6, 1.2f}, {-13, 4}, {-15, 14}, {-18, 14}},
                {0, 0}, rock, false);
    // Placed at (5, 8), the ledge spans x from 1 to 9, with a raised lip at its left end.
    CreateShape(scene, "Ledge", {{-4, 0}, {4, 0}, {4, 0.8f}, {-2.5f, 0.8f}, {-2.5f, 2.5f}, {-4, 2.5f}}, {5, 8}, rock,
                false);

    const Color wood{0.78f, 0.55f, 0.3f, 1};
    const Color stone{0.6f, 0.62f, 0.68f, 1};
    const Color rubber{0.9f, 0.35f, 0.4f, 1};
    const Color leaf{0.45f, 0.75f, 0.4f, 1};
    const Color sun{0.98f, 0.8f, 0.3f, 1};
    CreateShape(scene, "Crate", {{-0.9f, -0.9f}, {0.9f, -0.9f}, {0.9f, 0.9f}, {-0.9f, 0.9f}}, {-6, 6}, wood, true);
    CreateShape(scene, "Plank", {{-2.2f, -0.3f}, {2.2f, -0.3f}, {2.2f, 0.3f}, {-2.2f, 0.3f}}, {-1, 9}, wood, true);
    // The origin of this outline is its outer corner, not its middle, so the position says where
    // that corner starts. The same goes for the Comb.
    CreateShape(scene, "Elbow", {{0, 0}, {2.4f, 0}, {2.4f, 0.8f}, {0.8f, 0.8f}, {0.8f, 2.4f}, {0, 2.4f}}, {2, 5},
                stone, true);
    CreateShape(scene, "Star", Star(5, 1.3f, 0.55f), {6, 12}, sun, true);
    CreateShape(scene, "Wedge", RegularPolygon(3, 1.1f, 90), {-9, 10}, leaf, true);
    CreateShape(scene, "Pentagon", RegularPolygon(5, 1.0f, 90), {9, 6}, leaf, true);
    CreateShape(scene, "Comb", {{0, 0}, {3, 0}, {3, 1.6f}, {2.4f, 1.6f}, {2.4f, 0.6f}, {1.8f, 0.6f}, {1.8f, 1.6f},
                                {1.2f, 1.6f}, {1.2f, 0.6f}, {0.6f, 0.6f}, {0.6f, 1.6f}, {0, 1.6f}},
                {-4, 13}, stone, true);
    CreateBall(scene, "Ball", 0.8f, {0.5f, 14}, rubber);
    CreateBall(scene, "Pebble", 0.45f, {-11, 12}, rubber);

    GameObject* pusher = scene.CreateObject("Pointer");
    pusher->transform().SetLocalPosition(Vector3(0, 0, -1));
    AddLook(*pusher, RegularPolygon(32, PointerPusher::s_radius, 0), {1, 1, 1, 0.35f});
    // The pusher comes after the look because its Awake searches the object for a renderer.
    pusher->AddComponent<PointerPusher>();
}

}  // namespace qw
