#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "objects/VoronoiDiagram.h"

namespace qw {

class GameObject;
class PolygonCollider;
class TouchIt;
class TouchItChip;
class Transform;
struct Collision;

// Breaks polygon objects apart: whole-object Voronoi shattering, chipping a
// projectile's shape out of an object, and area blasts. Cells come from
// template diagrams whose sites Init draws; play only maps and clips them.
// Main thread only: the cuts share one clipper.
class PolyShatter {
public:
    using Polygon = std::vector<Vector2>;

    // World coordinates are scaled by this and rounded for clipping.
    static constexpr int s_clipperPrecision = 256;
    static constexpr float s_voronoiSize = 100.0f;
    static constexpr Rect s_voronoiRect{-50.0f, -50.0f, 100.0f, 100.0f};

    // Where released objects go (the level's parent object); the scene
    // root when unset.
    static inline Ref<GameObject> s_levelParent;

    // Draws the template diagrams' sites from the shared random generator;
    // once when the level manager starts (again only to re-roll them). The
    // cells, most of the cost, are built when a template is first used, so a
    // level that breaks nothing never builds them.
    static void Init();
    static bool IsInitialised() { return s_initialised; }
    // Builds every template's cells now (before forking copies of a game
    // that would each build their own).
    static void BuildTemplates();

    // The template diagrams, in template coordinates (s_voronoiRect).
    static const VoronoiDiagram& EvenTemplate(int index) { return Template(true, index); }
    static const VoronoiDiagram& PointTemplate(int index) { return Template(false, index); }

    // Cuts the object into Voronoi cells about its own position, or about
    // an impact point (which need not lie on it). Pieces go under `parent`;
    // the object itself stays for the caller to remove. Empty without a
    // polygon collider or a TouchIt.
    static std::vector<TouchItChip*> Shatter(GameObject& obj, GameObject* parent, bool even);
    static std::vector<TouchItChip*> Shatter(GameObject& obj, Vector2 collisionPoint, GameObject* parent, bool even);

    // Cuts the projectile's shape (its points scaled by chipScale, then
    // placed by projectileTransform) out of the target. The cut-out part is
    // shattered into pieces under chipParent, which are returned; what is
    // left keeps its larger part, smaller islands fall off under
    // chippedParent. A projectile that misses changes nothing.
    static std::vector<TouchItChip*> Chip(TouchIt& targetTi, const Collision* contact, const Polygon& projectileShape,
                                          const Transform& projectileTransform, float chipScale, Vector2 collisionPoint,
                                          GameObject* chippedParent, GameObject* chipParent, bool even);

    // Chips, shatters, sets off or pushes every level object within the
    // shape's reach of `center` (at most the tuning's BlastTargets colliders).
    static void Blast(TouchIt* sourceTi, const PolygonCollider& shape, Vector2 center, float blastScale,
                      GameObject* parent, uint32_t mask, bool even, bool recursive);

    // 1 at the centre, falling linearly to 0.4 at the radius and beyond.
    static float getBlastDissipation(float radius, float distance);
    // The box from the first point, grown to hold every point.
    static Rect GetBounds(const Polygon& points);
    static Vector2 getCenter(const Polygon& points);
    // Twice the enclosed area; only compared with other values of itself.
    static float getAreaOfPolygon(const Polygon& points);

    // One piece from a world-space polygon cut from sourceObj.
    static TouchItChip* createChipFromPolygon(const Polygon& chipPoints, GameObject& sourceObj, TouchIt& sourceTi,
                                              Vector2 collisionCenter, GameObject* parent, bool withBody,
                                              bool allowFragments, float fragmentScale);
    // Releases the objects attached under obj to the level parent.
    static void unparentChildren(GameObject& obj);
    // Reshapes obj in place to a world-space polygon.
    static void updateObjectFromPolygon(const Polygon& points, GameObject& obj, TouchIt& ti);
    // Detaches one object into the level parent as a free body.
    static void unparentTouchIt(TouchIt& ti);

private:
    // A template's sites and relaxations, and its diagram once built.
    struct TemplateSites {
        std::vector<Vector2> sites;
        int relaxations = 0;
        std::optional<VoronoiDiagram> diagram;
    };

    static const VoronoiDiagram& Template(bool even, int index);

    static bool s_initialised;
    static std::vector<TemplateSites> s_voronoiEven;
    static std::vector<TemplateSites> s_voronoiPoint;
};

}  // namespace qw
