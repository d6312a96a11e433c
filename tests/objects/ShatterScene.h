/*
 * Gives breakage tests a live physics scene and the geometry helpers to measure what comes out of
 * it. The constructor seeds the random generator, prepares the breakage templates and points two
 * static parents at new objects; Make then builds breakable objects, and the static helpers turn
 * colliders into world outlines and compare areas. Since the parents are static, a second scene
 * built while one is alive would take them over.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/Random.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PolygonCollider.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItMaterialList.h"

namespace qw::test {

// A physics scene with the game's materials, the breakage templates and the
// parents breakage puts its pieces under.
struct ShatterScene : PhysicsScene {
    ShatterScene() {
        // Seeded before Init, so whatever Init draws from the generator repeats from run to run.
        Random::InitState(1234);
        PolyShatter::Init();
        fragments = scene.CreateObject("Fragments");
        level = scene.CreateObject("Level");
        TouchIt::s_fragmentParent = fragments->ref();
        PolyShatter::s_levelParent = level->ref();
    }
    ~ShatterScene() {
        // The statics outlive this scene, so they let go of its objects before Clear.
        TouchIt::s_fragmentParent.reset();
        PolyShatter::s_levelParent.reset();
        scene.Clear();
    }

    // An unknown name records a test failure but still returns the first material, so the caller
    // can go on; the list must not be empty.
    std::shared_ptr<const TouchItMaterial> Material(const std::string& name) const {
        for (const auto& m : materials.Materials) {
            if (m->Name == name) {
                return m;
            }
        }
        ADD_FAILURE() << "no material " << name;
        return materials.Materials.front();
    }

    // A level object made the way restore makes one.
    TouchIt& Make(const std::string& name, const std::vector<Vector2>& outline, Vector2 position,
                  std::shared_ptr<const TouchItMaterial> material, bool withBody, GameObject* parent = nullptr) {
        GameObject* o = Object(name, position, parent != nullptr ? parent : level);
        o->SetLayer(PhysicsLayers::NameToLayer("Object"));
        if (withBody) {
            o->AddComponent<Rigidbody>();
        }
        PolyCreate::CreatePolyMesh(*o, outline, *material);
        auto* ti = o->AddComponent<TouchIt>();
        // Moved only now, because CreatePolyMesh above still reads the material through this
        // pointer.
        ti->Material = std::move(material);
        ti->Id = name;
        ti->Init();
        return *ti;
    }

    // Corners run counter-clockwise from the lower left: w 4 and h 2 give (-2,-1), (2,-1), (2,1),
    // (-2,1).
    static std::vector<Vector2> Box(float w, float h, Vector2 centre = {}) {
        return {{centre.x - w / 2, centre.y - h / 2}, {centre.x + w / 2, centre.y - h / 2},
                {centre.x + w / 2, centre.y + h / 2}, {centre.x - w / 2, centre.y + h / 2}};
    }

    // A concave star of `points` tips (2 * points vertices).
    static std::vector<Vector2> Star(int points, float outer, float inner) {
        return PolyCreate::GetStarPoints(2 * points, outer, inner);
    }

    static std::vector<Vector2> WorldOutline(const PolygonCollider& c) {
        std::vector<Vector2> out;
        for (Vector2 p : c.GetPath(0)) {
            out.push_back(c.transform().TransformPoint(p));
        }
        return out;
    }

    // The modulo pairs the last point with the first, which closes the outline.
    static float Perimeter(const std::vector<Vector2>& points) {
        float sum = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            sum += Vector2::Distance(points[i], points[(i + 1) % points.size()]);
        }
        return sum;
    }

    static float Area(const std::vector<Vector2>& points) { return PolyShatter::getAreaOfPolygon(points) / 2.0f; }

    // Area of the intersection of two outlines, through the clipper the game uses.
    static float OverlapArea(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
        auto path = [](const std::vector<Vector2>& pts) {
            ClipperLib::Path p;
            for (Vector2 v : pts) {
                // Clipper works on integers, so coordinates are scaled and then cut towards zero:
                // 0.5 becomes 2048.
                p.push_back({static_cast<ClipperLib::cInt>(v.x * 4096), static_cast<ClipperLib::cInt>(v.y * 4096)});
            }
            return p;
        };
        ClipperLib::Clipper c;
        c.AddPath(path(a), ClipperLib::ptSubject, true);
        c.AddPath(path(b), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        double area = 0.0;
        for (const auto& p : out) {
            // Clipper areas are signed, so holes subtract. Both axes were scaled, hence the
            // division by 4096 squared; outlines that don't meet give 0.
            area += ClipperLib::Area(p);
        }
        return static_cast<float>(area / (4096.0 * 4096.0));
    }

    TouchItMaterialList materials = TouchItMaterialList::Load();
    GameObject* fragments = nullptr;
    GameObject* level = nullptr;
};

}  // namespace qw::test
