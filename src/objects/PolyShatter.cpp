/*
 * Breaks level objects into pieces: an outline is taken into world space, cut on an integer grid
 * with Clipper, and the resulting polygons become new objects with mesh, collider and, where
 * wanted, a body. Init must run first, because Shatter and Chip return no pieces until it has.
 * Blast finds the targets in a circle and picks a reaction per material; it leads into Shatter for
 * a whole break or Chip for a bite, and Chip in turn shatters what it bit out. The cutter, its
 * result list and the Voronoi templates are shared static state. Shatter leaves the source object
 * standing, so its caller has to clean that up.
 */
#include "objects/PolyShatter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <polyclipping/clipper.hpp>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "objects/FloatForce.h"
#include "objects/PolyCreate.h"
#include "objects/ShatterTuning.h"
#include "objects/TouchIt.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItFragment.h"
#include "objects/TouchItMaterial.h"

namespace qw {

// Set at the end of Init; while false, Shatter and Chip return an empty list without touching the
// object.
bool PolyShatter::s_initialised = false;
// Sites scattered evenly over the template rectangle. The diagram beside them stays empty until
// Template is first asked for it.
std::vector<PolyShatter::TemplateSites> PolyShatter::s_voronoiEven;
// Sites on rings around the template's origin, which Shatter maps onto the impact point, so the
// cell pattern is centred on the hit.
std::vector<PolyShatter::TemplateSites> PolyShatter::s_voronoiPoint;

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using Polygon = PolyShatter::Polygon;

// One clipper and one result list serve every cut.
ClipperLib::Clipper s_clipper;
// Overwritten by the next cut, which is why Clip copies its polygons out before returning.
Paths s_clipperSolution;

// Rounds to the nearest grid step, so a point moves by at most half a step per axis on its way
// through the cutter. Integer coordinates let the side tests below be exact.
IntPoint ToClipper(Vector2 p) {
    return {static_cast<cInt>(std::lround(p.x * PolyShatter::s_clipperPrecision)),
            static_cast<cInt>(std::lround(p.y * PolyShatter::s_clipperPrecision))};
}

// Keeps the point order, and so the winding, which CellInside and the area test in Clip depend on.
Path ToClipper(const Polygon& points) {
    Path path;
    path.reserve(points.size());
    for (Vector2 p : points) {
        path.push_back(ToClipper(p));
    }
    return path;
}

// Goes back from grid steps to world units; constexpr needs the precision to be a compile-time
// constant.
Polygon FromClipper(const Path& path) {
    constexpr float inverse = 1.0f / static_cast<float>(PolyShatter::s_clipperPrecision);
    Polygon points;
    points.reserve(path.size());
    for (const IntPoint& p : path) {
        points.emplace_back(static_cast<float>(p.X) * inverse, static_cast<float>(p.Y) * inverse);
    }
    return points;
}

// Filled outer polygons of subject (op) clip, non-zero fill. Holes are left
// out: a hole is no material, and an outline with a hole cannot be one
// simple collider path.
std::vector<Polygon> Clip(ClipperLib::ClipType op, const Path& subject, const Path& clip) {
    // Paths stay in the shared clipper after a cut, so without this the previous cut's outlines
    // would take part in this one.
    s_clipper.Clear();
    s_clipper.AddPath(subject, ClipperLib::ptSubject, true);
    s_clipper.AddPath(clip, ClipperLib::ptClip, true);
    s_clipperSolution.clear();
    s_clipper.Execute(op, s_clipperSolution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<Polygon> out;
    for (const Path& p : s_clipperSolution) {
        // Clipper gives outer contours a positive area and holes a negative one, so the sign is
        // what tells them apart. One call can yield several polygons, for example when a bar is
        // cut through the middle.
        if (p.size() >= 3 && ClipperLib::Area(p) > 0.0) {
            out.push_back(FromClipper(p));
        }
    }
    return out;
}

// The collider's first path in world space, its local points scaled first.
Polygon WorldPoints(const Polygon& local, const Transform& transform, float scale) {
    Polygon out;
    out.reserve(local.size());
    for (Vector2 p : local) {
        out.push_back(transform.TransformPoint(p * scale));
    }
    return out;
}

// An empty result stands for a collider without paths; callers test the point count before they
// cut. Further paths of the collider are not read.
Polygon WorldPoints(const PolygonCollider& collider) {
    if (collider.pathCount() == 0) {
        return {};
    }
    return WorldPoints(collider.GetPath(0), collider.transform(), 1.0f);
}

// Boxes that merely touch count as intersecting. This is a cheap filter before an exact cut, so it
// may let a near miss through but must not drop a real overlap.
bool BoxesIntersect(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Rect Encapsulate(Rect box, Vector2 p) {
    // The far edges must be taken before x and y move, since width and height are relative to
    // them. With x 0, width 2 and a point at -1, the far edge is 2, x becomes -1 and the width 3.
    const float x1 = std::max(box.x + box.width, p.x), y1 = std::max(box.y + box.height, p.y);
    box.x = std::min(box.x, p.x);
    box.y = std::min(box.y, p.y);
    box.width = x1 - box.x;
    box.height = y1 - box.y;
    return box;
}

// Tells on which side of the line a to b the point c lies: 1 left, -1 right, 0 on the line.
// Reducing the cross product to its sign lets ProperlyCross multiply two results without overflow.
cInt Orient(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    const cInt v = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Each segment must have its ends strictly on opposite sides of the other. From (0,0)-(4,0), the
// segment (2,-1)-(2,1) crosses, but (2,-1)-(2,0) only touches: one orientation is 0, the product
// is 0 and the answer is false. A cell sharing an edge or corner with the outline can thus still
// pass as inside.
bool ProperlyCross(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d) {
    const cInt o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    return o1 * o2 < 0 && o3 * o4 < 0;
}

// Whether a convex cell lies wholly inside the outline. Its corners being
// inside is not enough for a concave outline: a notch may cut through the
// cell between them, so outline corners inside the cell and outline edges
// crossing it count too.
bool CellInside(const Path& cell, const Path& outline) {
    for (const IntPoint& p : cell) {
        // PointInPolygon gives 0 for outside, 1 for inside and -1 for on the edge, so a corner
        // lying on the outline is accepted.
        if (ClipperLib::PointInPolygon(p, outline) == 0) {
            return false;
        }
    }
    // The inner side of a cell edge is its left for a counterclockwise cell and its right for a
    // clockwise one, so the winding decides which sign the test below expects.
    const bool ccw = ClipperLib::Orientation(cell);
    for (const IntPoint& p : outline) {
        bool strictlyInside = true;
        for (size_t i = 0; i < cell.size() && strictlyInside; ++i) {
            const cInt side = Orient(cell[i], cell[(i + 1) % cell.size()], p);
            strictlyInside = ccw ? side > 0 : side < 0;
        }
        // An outline corner within the cell means the outline bends there, so part of the cell is
        // outside. A corner on the cell's edge has side 0 and does not count.
        if (strictlyInside) {
            return false;
        }
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const IntPoint& a = outline[i];
        const IntPoint& b = outline[(i + 1) % outline.size()];
        for (size_t j = 0; j < cell.size(); ++j) {
            if (ProperlyCross(a, b, cell[j], cell[(j + 1) % cell.size()])) {
                return false;
            }
        }
    }
    return true;
}

// True when the two outlines share some area in world space. Touching along an edge leaves no
// polygon with area and gives false, as does a collider with fewer than three points.
bool OutlinesOverlap(const PolygonCollider& a, const PolygonCollider& b) {
    const Polygon pa = WorldPoints(a), pb = WorldPoints(b);
    if (pa.size() < 3 || pb.size() < 3 || !BoxesIntersect(PolyShatter::GetBounds(pa), PolyShatter::GetBounds(pb))) {
        return false;
    }
    return !Clip(ClipperLib::ctIntersection, ToClipper(pa), ToClipper(pb)).empty();
}

// The collider of the level object obj hangs under, if it hangs under one.
PolygonCollider* HolderCollider(const GameObject& obj) {
    GameObject* holder = obj.transform().parent();
    TouchIt* holderTi = holder != nullptr ? holder->GetComponent<TouchIt>() : nullptr;
    return holderTi != nullptr ? holderTi->Collider.get() : nullptr;
}

// The outline is in the collider object's local space. Friction and bounciness stay as they were
// when the material has no physics part.
void Reshape(PolygonCollider& collider, const Polygon& outline, const TouchItMaterial& material) {
    if (material.PhysicsMaterial) {
        collider.SetSharedMaterial(PhysicsMaterial{material.PhysicsMaterial->Friction, material.PhysicsMaterial->Bounciness});
    }
    collider.SetDensity(material.Density);
    collider.SetPoints(outline);
}

GameObject* LevelParent() { return PolyShatter::s_levelParent.get(); }

// Gives an object its own body again when it has none.
Rigidbody& EnsureBody(GameObject& obj) {
    Rigidbody* body = obj.GetComponent<Rigidbody>();
    if (body == nullptr) {
        body = obj.AddComponent<Rigidbody>();
    }
    return *body;
}

void ActivateFloat(GameObject& obj) {
    if (auto* floatForce = obj.GetComponent<FloatForce>()) {
        floatForce->SetEnabled(true);
        floatForce->Activate();
    }
}

// The blast's push on a piece or body, fading from the centre out.
Vector2 BlastForce(Vector2 at, Vector2 center, float radius, float mass) {
    const Vector2 d = at - center;
    return d.Normalized() * radius * PolyShatter::getBlastDissipation(radius, d.Magnitude()) *
           ShatterTuning::Game().BlastPush * std::max(mass, ShatterTuning::Game().BlastMinimumMass);
}

// Pieces without a body are passed over; createChipFromPolygon takes the body away from a piece
// that stays on a carrier.
void PushPieces(const std::vector<TouchItChip*>& pieces, Vector2 center, float radius) {
    for (TouchItChip* piece : pieces) {
        if (Rigidbody* body = piece->Body.get()) {
            body->AddForce(BlastForce(piece->transform().position2D(), center, radius, body->mass()));
        }
    }
}

// Shatter reads the collider, transform and material of the object, so Cleanup has to come after
// it. Cleanup runs even when no pieces came out.
std::vector<TouchItChip*> ShatterAndRemove(TouchIt& ti, GameObject* parent) {
    std::vector<TouchItChip*> pieces = PolyShatter::Shatter(ti.gameObject(), parent, true);
    ti.Cleanup();
    return pieces;
}

}  // namespace

// Draws fresh random sites and discards earlier diagrams, so a reference obtained from Template
// does not survive a second call. The diagrams themselves are not computed here.
void PolyShatter::Init() {
    s_voronoiEven.clear();
    s_voronoiPoint.clear();
    const ShatterTuning& tuning = ShatterTuning::Game();
    for (int k = 0; k < tuning.TemplateCount; ++k) {
        std::vector<Vector2> even;
        for (int i = 0; i < tuning.EvenSites; ++i) {
            even.emplace_back(Random::Range(s_voronoiRect.x, s_voronoiRect.x + s_voronoiRect.width),
                              Random::Range(s_voronoiRect.y, s_voronoiRect.y + s_voronoiRect.height));
        }
        s_voronoiEven.push_back({std::move(even), tuning.EvenRelaxations, std::nullopt});

        std::vector<Vector2> rings;
        for (const ShatterTuning::Ring& ring : tuning.PointRings) {
            // Each ring gets its own random turn, so sites on neighbouring rings do not line up.
            // With 4 sites and a start of 10 degrees they lie at 10, 100, 190 and 280.
            const float start = Random::Range(0.0f, 360.0f);
            const int n = ring.Sites;
            for (int i = 0; i < n; ++i) {
                rings.push_back(
                    Vector2(ring.Radius, 0.0f).Rotated(start + 360.0f * static_cast<float>(i) / static_cast<float>(n)));
            }
        }
        s_voronoiPoint.push_back({std::move(rings), tuning.PointRelaxations, std::nullopt});
    }
    s_clipper.Clear();
    s_clipperSolution.clear();
    s_clipper.Execute(ClipperLib::ctUnion, s_clipperSolution);
    s_initialised = true;
}

// Computes the diagrams ahead of time so that the first breaks do not pay for them. Calling it is
// optional, and before Init the lists are empty and it does nothing.
void PolyShatter::BuildTemplates() {
    for (int k = 0; k < static_cast<int>(s_voronoiEven.size()); ++k) {
        Template(true, k);
    }
    for (int k = 0; k < static_cast<int>(s_voronoiPoint.size()); ++k) {
        Template(false, k);
    }
}

// Builds the diagram on first request and keeps it with its sites. An index outside the list makes
// at() throw.
const VoronoiDiagram& PolyShatter::Template(bool even, int index) {
    TemplateSites& t = (even ? s_voronoiEven : s_voronoiPoint).at(static_cast<size_t>(index));
    if (!t.diagram) {
        t.diagram.emplace(t.sites, s_voronoiRect, t.relaxations);
    }
    return *t.diagram;
}

// Breaks the object around its own position instead of a separate impact point.
std::vector<TouchItChip*> PolyShatter::Shatter(GameObject& obj, GameObject* parent, bool even) {
    return Shatter(obj, obj.transform().position2D(), parent, even);
}

// Lays a random template over the outline, centred on the impact point, and makes a piece from the
// part of each cell that lies within the outline. An empty list means that collider, TouchIt, Init
// or a usable outline was lacking, or that no cell met the outline.
std::vector<TouchItChip*> PolyShatter::Shatter(GameObject& obj, Vector2 collisionPoint, GameObject* parent, bool even) {
    auto* collider = obj.GetComponent<PolygonCollider>();
    auto* ti = obj.GetComponent<TouchIt>();
    if (collider == nullptr || ti == nullptr || !s_initialised) {
        return {};
    }
    const Polygon outline = WorldPoints(*collider);
    if (outline.size() < 3) {
        return {};
    }
    const Rect outlineBox = GetBounds(outline);
    // The impact point may lie outside the outline. Stretching the box to include it guarantees
    // that no corner is further from the point along an axis than the box's longer side.
    const Rect box = Encapsulate(outlineBox, collisionPoint);
    // Child objects with a TouchIt go back to the level first, so they are not tied to an object
    // the caller is about to clean up.
    unparentChildren(obj);

    const VoronoiDiagram& diagram = Template(even, Random::Range(0, ShatterTuning::Game().TemplateCount));
    // The template must reach every corner of the box from the impact point:
    // the point kind's doubled side always does; the even kind's side grows
    // when the point lies off the box's centre.
    const float reach = std::max({collisionPoint.x - box.x, box.x + box.width - collisionPoint.x,
                                  collisionPoint.y - box.y, box.y + box.height - collisionPoint.y});
    const float side = std::max(box.width, box.height);
    // For a 4 by 4 box hit at its centre, reach is 2 and the even template spans 4. Hit at a
    // corner, reach is 4 and it spans 8. The point template spans 8 in both cases. Dividing by the
    // template's own size turns the span into a scale factor.
    const float c = (even ? std::max(side, 2.0f * reach) : 2.0f * side) / s_voronoiSize;
    const Path outlinePath = ToClipper(outline);

    std::vector<TouchItChip*> pieces;
    Polygon mapped;
    for (const Polygon& cell : diagram.cells()) {
        if (cell.size() < 3) {
            continue;
        }
        mapped.clear();
        for (Vector2 p : cell) {
            mapped.push_back(collisionPoint + p * c);
        }
        // Compared with the outline's box, not the stretched one, since a cell near an outside
        // impact point has nothing to cut.
        if (!BoxesIntersect(GetBounds(mapped), outlineBox)) {
            continue;
        }
        const Path cellPath = ToClipper(mapped);
        // A cell wholly inside needs no cut and keeps its unrounded points. The others go through
        // the clipper, where a concave outline can split one cell into several pieces.
        if (CellInside(cellPath, outlinePath)) {
            pieces.push_back(createChipFromPolygon(mapped, obj, *ti, collisionPoint, parent, true, true,
                                                   ShatterTuning::Game().PieceScale));
            continue;
        }
        for (const Polygon& part : Clip(ClipperLib::ctIntersection, cellPath, outlinePath)) {
            pieces.push_back(createChipFromPolygon(part, obj, *ti, collisionPoint, parent, true, true,
                                                   ShatterTuning::Game().PieceScale));
        }
    }
    Trace::Emit("shatter", {{"id", ti->Id}, {"pieces", pieces.size()}, {"even", even}});
    return pieces;
}

// Turns a world-space polygon into an object of the source's material. The result always carries a
// TouchItChip, plus either a TouchItFragment or a TouchIt depending on size. With allowFragments
// false it gets a TouchIt however small it is. The source must have a material, as it is
// dereferenced unchecked.
TouchItChip* PolyShatter::createChipFromPolygon(const Polygon& chipPoints, GameObject& sourceObj, TouchIt& sourceTi,
                                                Vector2 collisionCenter, GameObject* parent, bool withBody,
                                                bool allowFragments, float fragmentScale) {
    const TouchItMaterial& material = *sourceTi.Material;
    GameObject* piece = sourceObj.scene().CreateObject(sourceObj.name() + " piece", parent);
    piece->transform().SetLocalPosition(Vector3(0.0f, 0.0f, material.ZOffset));

    Polygon points = chipPoints;
    for (Vector2& p : points) {
        p -= collisionCenter;
    }
    // Centres the points on their average, which becomes the piece's position and the point it
    // scales about. With the impact at x 10 and points at 11 and 13, the offsets 1 and 3 average
    // to 2: the local points are -1 and 1 and the piece sits at 12.
    const Vector2 average = getCenter(points);
    Polygon uvs;
    uvs.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] -= average;
        // Taken from the untouched world points in the source's local space, so the texture
        // continues across the pieces as it lay on the source.
        uvs.push_back(sourceObj.transform().InverseTransformPoint(chipPoints[i]));
    }
    piece->transform().SetPose(average + collisionCenter, 0.0f);
    piece->transform().SetLocalScale({fragmentScale, fragmentScale});

    const PolyCreate::Mesh mesh = PolyCreate::CreateMesh(points, uvs, material.TextureSize);
    // The area of the bounding box, not of the polygon, and before fragmentScale. A thin diagonal
    // sliver therefore counts as larger than its surface.
    const float size = mesh.bounds.width * mesh.bounds.height;
    auto* renderer = piece->AddComponent<MeshRenderer>();
    PolyCreate::ApplyLook(*renderer, material.Material);
    PolyCreate::ApplyMesh(*renderer, mesh);
    const ShatterTuning& tuning = ShatterTuning::Game();
    // Three ways to get a border: the material forces it, the piece is of full size, or it lies
    // between the tiny and fragment limits and the material does not forbid it. A tiny piece gets
    // one only when forced.
    if (material.ForceFragmentBorder || size >= tuning.FragmentSize ||
        (size >= tuning.TinyFragmentSize && !material.NoFragmentBorder)) {
        PolyCreate::CreateBorder(*piece, points, material.MoveableBorderColor, tuning.PieceBorderWidth);
    }
    auto* chip = piece->AddComponent<TouchItChip>();
    Rigidbody* body = withBody ? piece->AddComponent<Rigidbody>() : nullptr;
    chip->Body = RefTo(body);

    auto* collider = piece->AddComponent<PolygonCollider>();
    Reshape(*collider, points, material);
    chip->Collider = RefTo(collider);

    // Small pieces end here without a TouchIt, so chip->TouchIt stays unset and the carrier check
    // below does not apply to them.
    if (allowFragments && size < tuning.FragmentSize) {
        chip->TouchItFragment = RefTo(piece->AddComponent<TouchItFragment>());
        piece->SetLayer(PhysicsLayers::NameToLayer("Fragment"));
        return chip;
    }
    auto* ti = piece->AddComponent<TouchIt>();
    ti->Material = sourceTi.Material;
    ti->Init();
    chip->TouchIt = RefTo(ti);
    piece->SetLayer(PhysicsLayers::NameToLayer("Object"));

    // A piece of an object merged into a carrier stays on the carrier where it still lies on it.
    PolygonCollider* holderCollider = HolderCollider(sourceObj);
    // On a carrier the piece moves with it and gives up its own body. Both handles are cleared so
    // that nothing goes on using the destroyed body.
    if (holderCollider != nullptr && OutlinesOverlap(*holderCollider, *collider)) {
        piece->transform().SetParent(&holderCollider->gameObject(), true);
        if (body != nullptr) {
            piece->DestroyComponent(body);
        }
        chip->Body.reset();
        ti->Body.reset();
    }
    return chip;
}

void PolyShatter::unparentChildren(GameObject& obj) {
    // A copy, because SetParent takes children out of the list during the walk. The loop runs from
    // the last child down to index 1; with three children it visits 2, then 1, and leaves child 0
    // in place.
    const std::vector<GameObject*> children = obj.transform().children();
    for (size_t i = children.size(); i-- > 1;) {
        GameObject* child = children[i];
        auto* ti = child->GetComponent<TouchIt>();
        if (ti == nullptr || child->isDestroyed()) {
            continue;
        }
        child->transform().SetParent(LevelParent(), true);
        // A child riding on another object may have no body, so it needs one before it can move by
        // itself in the level.
        ti->Body = RefTo(&EnsureBody(*child));
        ActivateFloat(*child);
        PolyCreate::UpdateBorderColor(*ti, ti->IsMovable(), true);
    }
}

// Detaches one object from its holder and makes it independent: component and collider enabled,
// own body, floating resumed. Unlike unparentChildren it also resets the depth and leaves the
// border colour alone.
void PolyShatter::unparentTouchIt(TouchIt& ti) {
    GameObject& obj = ti.gameObject();
    ti.SetEnabled(true);
    if (PolygonCollider* collider = ti.Collider.get()) {
        collider->SetEnabled(true);
    }
    obj.transform().SetParent(LevelParent(), true);
    // Read after the parent change, since the local position is relative to the new parent. The
    // depth then comes from the material, or stays as it is without one.
    const Vector3 local = obj.transform().localPosition();
    obj.transform().SetLocalPosition(Vector3(local.x, local.y, ti.Material ? ti.Material->ZOffset : local.z));
    ti.Body = RefTo(&EnsureBody(obj));
    ActivateFloat(obj);
}

// Gives an existing object a new world-space outline, reusing its collider, renderer and border.
// The material must be set. Depending on the new size, the object keeps its TouchIt or trades it
// for a TouchItFragment.
void PolyShatter::updateObjectFromPolygon(const Polygon& points, GameObject& obj, TouchIt& ti) {
    const TouchItMaterial& material = *ti.Material;
    struct Pose {
        GameObject* child;
        Vector2 position;
        float rotation;
    };
    // World poses are noted before the rotation is reset, because the children would otherwise
    // swing round with the object.
    std::vector<Pose> poses;
    for (GameObject* child : obj.transform().children()) {
        poses.push_back({child, child->transform().position2D(), child->transform().rotation()});
    }
    obj.transform().SetRotation(0.0f);
    const int borderLayer = PolyCreate::s_borderLayer();
    for (const Pose& pose : poses) {
        // Border children are left to turn with the object; their line is reshaped or removed
        // further down.
        if (pose.child->layer() != borderLayer) {
            pose.child->transform().SetPose(pose.position, pose.rotation);
        }
    }

    // Must follow the rotation reset, because the local points depend on the current transform.
    // Converted earlier, the outline would appear turned by the old angle.
    Polygon outline;
    outline.reserve(points.size());
    for (Vector2 p : points) {
        outline.push_back(obj.transform().InverseTransformPoint(p));
    }
    const PolyCreate::Mesh mesh = PolyCreate::CreateMesh(outline, outline, material.TextureSize);
    const float size = mesh.bounds.width * mesh.bounds.height;

    PolygonCollider* collider = ti.Collider.get();
    if (collider != nullptr) {
        Reshape(*collider, outline, material);
    }

    // Tested after Reshape, so it is the new outline that decides whether the object still rests
    // on its holder.
    PolygonCollider* holderCollider = HolderCollider(obj);
    if (holderCollider != nullptr && collider != nullptr && !OutlinesOverlap(*holderCollider, *collider)) {
        unparentTouchIt(ti);
    }

    if (size > ShatterTuning::Game().TinyFragmentSize) {
        PolyCreate::UpdateBorder(obj, outline);
        PolyCreate::UpdateBorderColor(ti, ti.IsMovable(), false);
    } else if (const auto lines = obj.GetComponentsInChildren<LineRenderer>(); !lines.empty()) {
        GameObject& lineObject = lines.front()->gameObject();
        // A line on a tagged child goes together with that child. Otherwise only the line
        // component is removed, since destroying its object could destroy obj itself.
        if (&lineObject != &obj && lineObject.CompareTag(PolyCreate::s_borderTag)) {
            lineObject.Destroy();
        } else {
            lineObject.DestroyComponent(lines.front());
        }
    }
    if (auto* renderer = obj.GetComponent<MeshRenderer>()) {
        PolyCreate::ApplyMesh(*renderer, mesh);
    }
    if (size < ShatterTuning::Game().FragmentSize) {
        obj.DestroyComponent(&ti);
        obj.AddComponent<TouchItFragment>();
    } else {
        ti.Init();
    }
}

// Bites the projectile's shape, scaled in its own local space, out of the target. The bitten part
// is shattered and returned. The remainder reshapes the target, and smaller leftovers become
// separate pieces under chippedParent that are not in the returned list.
std::vector<TouchItChip*> PolyShatter::Chip(TouchIt& targetTi, const Collision*, const Polygon& projectileShape,
                                            const Transform& projectileTransform, float chipScale,
                                            Vector2 collisionPoint, GameObject* chippedParent, GameObject* chipParent,
                                            bool even) {
    GameObject& target = targetTi.gameObject();
    // Reshaping may turn the target into a fragment and drop its TouchIt.
    const std::string id = targetTi.Id;
    PolygonCollider* collider = targetTi.Collider.get();
    if (collider == nullptr || !s_initialised) {
        return {};
    }
    const Polygon outline = WorldPoints(*collider);
    const Polygon projectile = WorldPoints(projectileShape, projectileTransform, chipScale);
    if (outline.size() < 3 || projectile.size() < 3) {
        return {};
    }
    const Path outlinePath = ToClipper(outline);
    const Path projectilePath = ToClipper(projectile);
    const std::vector<Polygon> cut = Clip(ClipperLib::ctIntersection, outlinePath, projectilePath);
    if (cut.empty()) {
        return {};
    }

    std::vector<TouchItChip*> pieces;
    for (const Polygon& part : cut) {
        // A temporary object that lets Shatter work on the cut part. It is made with
        // allowFragments false because both Shatter and the Cleanup below need its TouchIt, and at
        // scale 1 so its collider matches the cut.
        TouchItChip* whole = createChipFromPolygon(part, target, targetTi, collisionPoint, chipParent, true, false, 1.0f);
        const std::vector<TouchItChip*> broken = Shatter(whole->gameObject(), collisionPoint, chipParent, even);
        pieces.insert(pieces.end(), broken.begin(), broken.end());
        whole->TouchIt->Cleanup();
    }

    const std::vector<Polygon> rest = Clip(ClipperLib::ctDifference, outlinePath, projectilePath);
    bool kept = false;
    // A single remainder stays the target whatever its size; with several, a part needs at least
    // half the old area. Out of 100, parts of 60 and 30 leave the target as the 60 and turn the 30
    // into a piece. If nothing qualifies, or nothing is left, the target is removed at the end.
    if (rest.size() == 1) {
        updateObjectFromPolygon(rest.front(), target, targetTi);
        kept = true;
    } else {
        const float area = getAreaOfPolygon(outline);
        for (const Polygon& part : rest) {
            if (getAreaOfPolygon(part) >= area / 2.0f) {
                updateObjectFromPolygon(part, target, targetTi);
                kept = true;
            } else {
                createChipFromPolygon(part, target, targetTi, collisionPoint, chippedParent, true, true, 1.0f);
            }
        }
    }
    if (!kept) {
        // Marks the target at once, though Cleanup waits until the children have been checked;
        // Blast skips objects with this mark.
        targetTi.IsBeingDestroyed = true;
    }

    // Objects riding on the target fall off where the target no longer holds them.
    const std::vector<GameObject*> children = target.transform().children();
    // Works from a copy, since unparentTouchIt changes the child list, and stops at index 1 as in
    // unparentChildren. The overlap is measured against the collider as reshaped above.
    for (size_t i = children.size(); i-- > 1;) {
        auto* childCollider = children[i]->GetComponent<PolygonCollider>();
        auto* childTi = children[i]->GetComponent<TouchIt>();
        if (childCollider != nullptr && childTi != nullptr && !OutlinesOverlap(*collider, *childCollider)) {
            unparentTouchIt(*childTi);
        }
    }
    Trace::Emit("chip", {{"id", id}, {"pieces", pieces.size()}});
    if (!kept) {
        targetTi.Cleanup();
    }
    return pieces;
}

// Applies one explosion to what lies in its circle. The first matching case wins: chippable,
// explosive, shatterable but not collectable, then a plain push for a movable body. sourceTi is
// left out and may be null, and an empty shape or a radius of zero or less ends the call.
void PolyShatter::Blast(TouchIt* sourceTi, const PolygonCollider& shape, Vector2 center, float blastScale,
                        GameObject* parent, uint32_t mask, bool even, bool recursive) {
    const Polygon shapePoints = WorldPoints(shape);
    if (shapePoints.empty()) {
        return;
    }
    const Rect shapeBox = GetBounds(shapePoints);
    // A 2 by 1 shape at scale 3 searches a radius of 3, while blastBox below measures 6 by 3. The
    // circle selects targets; the box decides whether one is fully covered.
    const float radius = std::max(shapeBox.width, shapeBox.height) * 0.5f * blastScale;
    if (radius <= 0.0f) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Of(shape.gameObject().scene());
    std::vector<Collider*> hits = world.OverlapCircleAll(center, radius, mask);
    if (const auto limit = static_cast<size_t>(ShatterTuning::Game().BlastTargets); hits.size() > limit) {
        hits.resize(limit);
    }
    // Pieces made below may reuse a destroyed collider's memory: hold handles.
    std::vector<Ref<qw::Collider>> targets;
    for (Collider* hit : hits) {
        targets.push_back(RefTo(hit));
    }
    const Rect blastBox{center.x - shapeBox.width * blastScale * 0.5f, center.y - shapeBox.height * blastScale * 0.5f,
                        shapeBox.width * blastScale, shapeBox.height * blastScale};
    for (const Ref<qw::Collider>& handle : targets) {
        Collider* hit = handle.get();
        // An earlier target's break can destroy a later one, so each is checked again when its
        // turn comes.
        if (hit == nullptr || hit->isDestroyed() || hit->gameObject().isDestroyed()) {
            continue;
        }
        TouchIt* ti = hit->gameObject().GetComponent<TouchIt>();
        if (ti == nullptr || ti == sourceTi || ti->IsBeingDestroyed || !ti->Material) {
            continue;
        }
        const TouchItMaterial& material = *ti->Material;
        if (material.IsChippable) {
            const Polygon targetPoints = ti->Collider ? WorldPoints(*ti->Collider) : Polygon{};
            const Rect targetBox = GetBounds(targetPoints);
            // Containing the lowest and highest corner means containing the whole box. Such a
            // target breaks up completely with the even template; one that sticks out only loses
            // the part under the blast shape.
            const bool inside = !targetPoints.empty() && blastBox.Contains({targetBox.x, targetBox.y}) &&
                                blastBox.Contains({targetBox.x + targetBox.width, targetBox.y + targetBox.height});
            const std::vector<TouchItChip*> pieces =
                inside ? ShatterAndRemove(*ti, parent)
                       : Chip(*ti, nullptr, shape.pathCount() > 0 ? shape.GetPath(0) : Polygon{}, shape.transform(),
                              blastScale, center, LevelParent(), parent, even);
            PushPieces(pieces, center, radius);
        } else if (material.IsExplosive) {
            // The explosion is handed to the scene's routines instead of being run inside this
            // loop. The lambda holds a handle because the target may be gone when it runs.
            const Ref<TouchIt> later = RefTo(ti);
            shape.gameObject().scene().routines().After(
                0.0f,
                [later, recursive] {
                    if (TouchIt* target = later.get(); target != nullptr && !target->gameObject().isDestroyed()) {
                        target->Explode(recursive);
                    }
                },
                Routines::Clock::Scaled, &ti->gameObject());
        } else if (material.IsShatterable && !material.IsCollectable) {
            PushPieces(ShatterAndRemove(*ti, parent), center, radius);
        } else if (Rigidbody* body = ti->Body.get(); body != nullptr && ti->IsMovable()) {
            const ColliderDistance nearest = world.Distance(shape, *hit);
            // Pushing at the nearest point rather than the centre of mass lets the body spin.
            // Without a valid distance the object's position serves instead.
            const Vector2 at = nearest.isValid ? nearest.pointB : hit->transform().position2D();
            body->AddForceAtPosition(BlastForce(at, center, radius, body->mass()), at);
        }
    }
}

// Falls linearly from 1 at the centre to 0.4 at the radius and stays at 0.4 beyond. At radius 10
// and distance 5 it gives 0.5 * 0.6 + 0.4 = 0.7. The radius must not be 0; Blast returns before
// that can happen.
float PolyShatter::getBlastDissipation(float radius, float distance) {
    return (radius - std::min(distance, radius)) / radius * 0.6f + 0.4f;
}

Rect PolyShatter::GetBounds(const Polygon& points) {
    if (points.empty()) {
        return {};
    }
    // Starts as an empty box at the first point; starting from the origin would pull the origin
    // into the bounds.
    Rect box{points.front().x, points.front().y, 0.0f, 0.0f};
    for (Vector2 p : points) {
        box = Encapsulate(box, p);
    }
    return box;
}

// The mean of the corners, not the centre of area, so closely spaced corners draw it to their
// side. (0,0), (4,0), (4,2) and (0,2) give (2,1).
Vector2 PolyShatter::getCenter(const Polygon& points) {
    Vector2 sum;
    for (Vector2 p : points) {
        sum += p;
    }
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// The shoelace sum without the final halving, so a unit square gives 2. Chip compares two of these
// values, where the factor cancels. The absolute value makes the winding irrelevant.
float PolyShatter::getAreaOfPolygon(const Polygon& points) {
    float sum = 0.0f;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vector2 p = points[i], q = points[(i + 1) % n];
        sum += p.x * q.y - p.y * q.x;
    }
    return std::fabs(sum);
}

}  // namespace qw
