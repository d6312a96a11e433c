/*
 * Builds the geometry of flat objects: textured fill meshes, border lines, colliders and the
 * outlines of stock shapes. CreatePolyMesh runs the whole path: CreateMesh turns an outline into
 * triangles and texture coordinates, ApplyLook and ApplyMesh hand them to the renderer, and a
 * border and a collider follow if the material asks for them. Convex outlines are split as a fan;
 * the rest go through one shared GLU tessellator, whose callbacks write into a Tessellation. Later
 * changes to a border find its line again among the object's children.
 */
#include "objects/PolyCreate.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "objects/TouchIt.h"
#include "objects/TouchItLookTextures.h"
#include "objects/TouchItMaterial.h"

namespace qw {

namespace {

// A vertex the tessellator made where edges cross: a blend of up to four
// outline points.
struct Combined {
    // Indices into Tessellation::points, which may themselves be combined points made earlier.
    // Unused slots have weight 0.
    std::array<int, 4> from{};
    std::array<float, 4> weight{};
};

struct Tessellation {
    std::vector<Vector2> points;  // outline points, then combined ones
    std::vector<int> indices;
    std::vector<Combined> combined;
    // The outline as GLU takes it, filled before the first vertex is passed and left alone until
    // the polygon ends.
    std::vector<std::array<GLdouble, 3>> coords;
    // Storage for the indices the tessellator hands back as vertex data.
    std::vector<int> ids;
    // Set by a GLU error or a refused combine; RunTessellator then drops all the triangles.
    bool failed = false;
};

// The vertex data is a pointer into ids, so each call adds one index and three calls make a
// triangle.
void TessVertex(void* vertexData, void* polygonData) {
    auto* t = static_cast<Tessellation*>(polygonData);
    t->indices.push_back(*static_cast<int*>(vertexData));
}

// Registering an edge-flag callback makes the tessellator emit plain triangles only.
void TessEdgeFlag(GLboolean, void*) {}

void TessCombine(GLdouble coords[3], void* vertexData[4], GLfloat weight[4], void** outData, void* polygonData) {
    auto* t = static_cast<Tessellation*>(polygonData);
    Combined c;
    for (int i = 0; i < 4; ++i) {
        // GLU may leave slots null. They become point 0 with weight 0, so that MeshOf can sum all
        // four without a check.
        c.from[static_cast<size_t>(i)] = vertexData[i] != nullptr ? *static_cast<int*>(vertexData[i]) : 0;
        c.weight[static_cast<size_t>(i)] = vertexData[i] != nullptr ? weight[i] : 0.0f;
    }
    // Ids must stay put while the tessellator runs: they live in a list
    // reserved for the worst case, and a combine beyond it is refused.
    if (t->ids.size() == t->ids.capacity()) {
        t->failed = true;
        *outData = vertexData[0];
        // The tessellator still needs a vertex to go on with, so it gets the first one; the failed
        // flag discards the result later.
        return;
    }
    // Points and ids both number n when the tessellator starts and grow together here, so the id
    // is also the index of the new point: n for the first combined one, n + 1 for the next.
    const int id = static_cast<int>(t->points.size());
    t->ids.push_back(id);
    t->points.emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]));
    t->combined.push_back(c);
    *outData = &t->ids.back();
}

void TessError(GLenum, void* polygonData) { static_cast<Tessellation*>(polygonData)->failed = true; }

// One tessellator for the whole game: making one costs more than using it.
GLUtesselator* Tessellator() {
    static GLUtesselator* tess = [] {
        GLUtesselator* t = gluNewTess();
        using Callback = void (*)();
        // The callbacks are registered once for all runs. What belongs to a single run reaches
        // them through the polygon data pointer, hence the _DATA variants.
        gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&TessVertex));
        gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&TessEdgeFlag));
        gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&TessCombine));
        gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&TessError));
        // Areas enclosed an odd number of times are filled, so a contour inside another cuts a
        // hole whichever way either of them winds.
        gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
        // A given normal spares GLU working out the plane and keeps the triangles facing +z for
        // outlines of either winding.
        gluTessNormal(t, 0, 0, 1);
        return t;
    }();
    return tess;
}

// Strictly convex in one winding (collinear runs allowed), so a fan fills it.
bool IsConvex(const PolyCreate::Points& outline) {
    const size_t n = outline.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % n];
        const Vector2 c = outline[(i + 2) % n];
        const float turn = Vector2::Cross(b - a, c - b);
        // A point on a straight edge has no turn and says nothing about the winding.
        if (turn == 0.0f) {
            continue;
        }
        const int s = turn > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) {
            return false;
        }
        sign = s;
    }
    // One full turn, not a star that winds round twice.
    float winding = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 d0 = outline[(i + 1) % n] - outline[i];
        const Vector2 d1 = outline[(i + 2) % n] - outline[(i + 1) % n];
        // Sums the signed turning angles. A square gives 4 * 90 = 360 degrees, while a
        // five-pointed star drawn in one stroke gives 5 * 144 = 720 although its turns all share a
        // sign.
        winding += std::atan2(Vector2::Cross(d0, d1), Vector2::Dot(d0, d1));
    }
    // If sign is still 0 no corner turned at all, so the outline has no area for a fan to fill.
    return sign != 0 && std::fabs(std::fabs(winding) - 2.0f * kPi) < 0.1f;
}

// Feeds t.points to the tessellator as contours of the given lengths, in order.
void RunTessellator(Tessellation& t, const std::vector<size_t>& contourLengths) {
    const size_t n = t.points.size();
    t.coords.resize(n);
    // Room for every outline point and a generous number of crossings.
    t.ids.reserve(n * 4);
    for (size_t i = 0; i < n; ++i) {
        t.ids.push_back(static_cast<int>(i));
        t.coords[i] = {t.points[i].x, t.points[i].y, 0.0};
    }
    GLUtesselator* tess = Tessellator();
    gluTessBeginPolygon(tess, &t);
    // Contours lie end to end in t.points: lengths 4 and 3 take the points 0 to 3 and then 4 to 6.
    size_t next = 0;
    for (size_t length : contourLengths) {
        gluTessBeginContour(tess);
        for (size_t i = next; i < next + length; ++i) {
            gluTessVertex(tess, t.coords[i].data(), &t.ids[i]);
        }
        gluTessEndContour(tess);
        next += length;
    }
    gluTessEndPolygon(tess);
    // After a failure the points are cut back to the outline, so that they match the texture
    // coordinates in number again. The mesh then has vertices but no triangles.
    if (t.failed || t.indices.size() % 3 != 0) {
        t.indices.clear();
        t.points.resize(n);
        t.combined.clear();
    }
}

Tessellation Tessellate(const PolyCreate::Points& outline) {
    Tessellation t;
    t.points = outline;
    const size_t n = outline.size();
    // Fewer than three points enclose nothing: they are kept as vertices, without indices.
    if (n < 3) {
        return t;
    }
    // Most level outlines are convex: a fan is exact and far cheaper than the tessellator.
    if (IsConvex(outline)) {
        t.indices.reserve((n - 2) * 3);
        // The triangles share point 0: a square gives 0 1 2 and 0 2 3, which is (4 - 2) * 3 = 6
        // indices.
        for (size_t i = 1; i + 1 < n; ++i) {
            t.indices.insert(t.indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        }
        return t;
    }
    RunTessellator(t, {n});
    return t;
}

Rect BoundsOf(const std::vector<Vector2>& points) {
    if (points.empty()) {
        return {};
    }
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Expects one texture coordinate per outline point, in the order of t.points. Those of the
// combined points are appended in the order they were made, so vertex i and uv i belong together.
PolyCreate::Mesh MeshOf(Tessellation t, const std::vector<Vector2>& outlineUvs) {
    PolyCreate::Mesh mesh;
    mesh.uvs = outlineUvs;
    for (const Combined& c : t.combined) {
        Vector2 uv;
        for (size_t i = 0; i < 4; ++i) {
            // A combined point can refer to an earlier one; its coordinate is already in the list
            // because they are worked through in order.
            uv += mesh.uvs[static_cast<size_t>(c.from[i])] * c.weight[i];
        }
        mesh.uvs.push_back(uv);
    }
    mesh.bounds = BoundsOf(t.points);
    mesh.vertices = std::move(t.points);
    mesh.indices = std::move(t.indices);
    return mesh;
}

}  // namespace

int PolyCreate::s_borderLayer() {
    // The name is looked up on the first call and the number is kept from then on.
    static const int layer = PhysicsLayers::NameToLayer("Border");
    return layer;
}

// Can be called again on the same object: the renderer, the border and the collider are looked for
// first and added only when absent.
void PolyCreate::CreatePolyMesh(GameObject& obj, const Points& vertices2D, const TouchItMaterial& material,
                                const std::optional<Points>& collisionVertices) {
    const Mesh mesh = CreateMesh(vertices2D, material.TextureSize, material.TextureOffset);
    auto* renderer = obj.GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        renderer = obj.AddComponent<MeshRenderer>();
    }
    ApplyLook(*renderer, material.Material);
    ApplyMesh(*renderer, mesh);
    if (material.HasBorder) {
        CreateBorder(obj, vertices2D, material.IsMovable ? material.MoveableBorderColor : material.BorderColor,
                     material.BorderWidth);
    }
    // Without a physics material the shape is only drawn; a collider the object already has is
    // left as it is.
    if (!material.PhysicsMaterial || material.NoCollider) {
        return;
    }
    auto* collider = obj.GetComponent<PolygonCollider>();
    if (collider == nullptr) {
        collider = obj.AddComponent<PolygonCollider>();
    }
    // Shape last: each change rebuilds the fixtures, and only the shape's build is needed.
    collider->SetSharedMaterial(
        PhysicsMaterial{material.PhysicsMaterial->Friction, material.PhysicsMaterial->Bounciness});
    collider->SetDensity(material.Density);
    // Separate collision points change the collider alone; the fill and the border still follow
    // vertices2D.
    collider->SetPoints(collisionVertices.value_or(vertices2D));
}

PolyCreate::Mesh PolyCreate::CreateMesh(const Points& vertices2D, float textureSize, Vector2 textureOffset) {
    std::vector<Vector2> uvs;
    uvs.reserve(vertices2D.size());
    for (const Vector2& p : vertices2D) {
        // One unit of texture space covers textureSize units of the object: with size 4 and offset
        // (1, 0), the point (3, 2) maps to (1, 0.5).
        uvs.push_back((p + textureOffset) / textureSize);
    }
    return MeshOf(Tessellate(vertices2D), uvs);
}

PolyCreate::Mesh PolyCreate::CreateMesh(const Points& vertices2D, const Points& textureCoords, float textureSize) {
    std::vector<Vector2> uvs;
    uvs.reserve(vertices2D.size());
    for (size_t i = 0; i < vertices2D.size(); ++i) {
        // There must be a texture coordinate for each vertex; at throws when the list is shorter.
        uvs.push_back(textureCoords.at(i) / textureSize);
    }
    return MeshOf(Tessellate(vertices2D), uvs);
}

// Takes several contours as one shape, where a contour inside another becomes a hole. That is why
// it goes straight to the tessellator: a fan can fill only a single outline.
PolyCreate::Mesh PolyCreate::CreateMesh(const std::vector<Points>& contours, float textureSize) {
    Tessellation t;
    std::vector<size_t> lengths;
    for (const Points& contour : contours) {
        t.points.insert(t.points.end(), contour.begin(), contour.end());
        lengths.push_back(contour.size());
    }
    std::vector<Vector2> uvs;
    uvs.reserve(t.points.size());
    for (const Vector2& p : t.points) {
        uvs.push_back(p / textureSize);
    }
    if (!t.points.empty()) {
        RunTessellator(t, lengths);
    }
    return MeshOf(std::move(t), uvs);
}

void PolyCreate::ApplyMesh(MeshRenderer& renderer, const Mesh& mesh) {
    renderer.SetMesh(mesh.vertices, mesh.indices, mesh.uvs);
}

// A null look hides the renderer but does not touch its mesh, so a later call with a look shows it
// again.
void PolyCreate::ApplyLook(MeshRenderer& renderer, const std::shared_ptr<const TouchItMaterialLook>& look) {
    renderer.SetTexture(look ? TouchItLookTextures::Get(*look) : nullptr);
    renderer.SetVisible(look != nullptr);
}

// Starts and ends the line in the middle of the edge between the last and the first point, so its
// ends meet on a straight stretch and not at a corner. The square (-1,-1), (1,-1), (1,1), (-1,1)
// gets (-1,0) at both ends, six points in all.
PolyCreate::Points PolyCreate::BorderPoints(const Points& points) {
    Points out;
    if (points.empty()) {
        return out;
    }
    out.reserve(points.size() + 2);
    const Vector2 mid = (points.front() + points.back()) * 0.5f;
    out.push_back(mid);
    out.insert(out.end(), points.begin(), points.end());
    out.push_back(mid);
    return out;
}

LineRenderer& PolyCreate::CreateBorder(GameObject& obj, const Points& points, Color col, float width) {
    LineRenderer* line = nullptr;
    for (GameObject* child : obj.transform().children()) {
        // A border made earlier is used again, so repeated calls restyle it instead of stacking
        // lines. Children marked as destroyed can still be listed and are passed over.
        if (child->name() == s_borderName && !child->isDestroyed()) {
            if (auto* found = child->GetComponent<LineRenderer>()) {
                line = found;
            }
        }
    }
    if (line == nullptr) {
        GameObject* border = obj.scene().CreateObject(s_borderName, &obj);
        border->SetTag(s_borderTag);
        border->SetLayer(s_borderLayer());
        border->transform().SetLocalPosition(Vector3(0, 0, s_borderZ));
        border->transform().SetLocalRotation(0);
        border->transform().SetLocalScale({1, 1});
        line = border->AddComponent<LineRenderer>();
    }
    // Drawn with the object's fill, so whatever covers the object covers its
    // outline too; the outline, lying over the fill's edge, is what smooths it.
    MeshRenderer* fill = obj.GetComponent<MeshRenderer>();
    line->SetSortAnchor(fill);
    if (fill != nullptr) {
        fill->SetSmoothEdges(false);
    }
    // The points are in the object's own space, so the line follows when the object moves or
    // turns.
    line->SetUseWorldSpace(false);
    line->SetPoints(BorderPoints(points));
    line->SetWidth(width);
    line->SetColors(col, col);
    line->SetLoop(true);
    return *line;
}

// Gives the first line at or under the object a new shape and leaves its width and colours alone.
// It does not create a line when there is none.
void PolyCreate::UpdateBorder(GameObject& obj, const Points& points) {
    const auto lines = obj.GetComponentsInChildren<LineRenderer>();
    if (lines.empty()) {
        return;
    }
    LineRenderer& line = *lines.front();
    line.transform().SetLocalPosition(Vector3(0, 0, 0));
    line.SetPoints(BorderPoints(points));
}

void PolyCreate::UpdateBorderColor(TouchIt& ti, bool moveable, bool recursive) {
    const auto lines = ti.gameObject().GetComponentsInChildren<LineRenderer>();
    // The tag tells a border from a line that serves another purpose.
    if (!lines.empty() && lines.front()->gameObject().CompareTag(s_borderTag) && ti.Material) {
        const Color c = moveable ? ti.Material->MoveableBorderColor : ti.Material->BorderColor;
        lines.front()->SetColors(c, c);
    }
    if (!recursive) {
        return;
    }
    // The children get the same moveable value, each with the colours of its own material. A child
    // without a TouchIt ends the descent there, even if something below it has one.
    for (GameObject* child : ti.transform().children()) {
        if (auto* childTi = child->GetComponent<TouchIt>()) {
            UpdateBorderColor(*childTi, moveable, true);
        }
    }
}

PolyCreate::Points PolyCreate::GetCirclePoints(int count, float radius) {
    return GetStarPoints(count, radius, radius);
}

// Counts points, not tips: 10 points lie 36 degrees apart and alternate between the radii, which
// makes five tips. An odd count puts two outer points side by side where the outline closes. Zero
// or less gives an empty list.
PolyCreate::Points PolyCreate::GetStarPoints(int count, float outerRadius, float innerRadius) {
    Points points;
    points.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        points.push_back(Vector2(r, 0).Rotated(static_cast<float>(i) * 360.0f / static_cast<float>(count)));
    }
    return points;
}

PolyCreate::Points PolyCreate::GetSquarePoints(float size) {
    const float h = size / 2;
    return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
}

// Cuts each corner of the square with a slanted edge. Size 4 and corner 1 give h = 2, a = -1 and b
// = 1, so the lower left corner becomes the edge from (-2,-1) to (-1,-2).
PolyCreate::Points PolyCreate::GetEdgedSquarePoints(float size, float cornerSize) {
    const float h = size / 2;
    const float a = cornerSize - h;
    const float b = h - cornerSize;
    return {{-h, a}, {a, -h}, {b, -h}, {h, a}, {h, b}, {b, h}, {a, h}, {-h, b}};
}

PolyCreate::Points PolyCreate::GetSpikeyLine(Vector2 start, Vector2 end, int segments, bool skipFirstAndLastSegment,
                                             bool inward, float spikeHeight) {
    Points points;
    if (segments <= 0) {
        return points;
    }
    const float n = static_cast<float>(segments);
    const Vector2 step = (end - start) / n;
    const Vector2 d = start - end;
    // At right angles to the line, and spikeHeight times one segment long. From (0,0) to (4,0)
    // with 2 segments and height 0.5 it is (0,-1), so the points are (0,0), (1,-1), (2,0) and
    // (3,-1); inward turns the spikes to the other side.
    Vector2 spike = Vector2(-d.y, d.x) / n * spikeHeight;
    if (inward) {
        spike = -spike;
    }
    for (int i = 0; i < segments; ++i) {
        const Vector2 segmentStart = start + step * static_cast<float>(i);
        points.push_back(segmentStart);
        // A flat segment still adds its middle point, so the result has 2 * segments points either
        // way. The end point is left out, which lets the next line start there without a double
        // point.
        const bool flat = skipFirstAndLastSegment && (i == 0 || i == segments - 1);
        points.push_back(segmentStart + step / 2 + (flat ? Vector2() : spike));
    }
    return points;
}

// Turns the points in place around the origin, not around their centre.
void PolyCreate::rotatePoints(Points& vertices2D, float rotation) {
    for (Vector2& p : vertices2D) {
        p = p.Rotated(rotation);
    }
}

// Also works from the origin. A negative factor on one axis mirrors the outline and reverses its
// winding, which IsConvex accepts.
void PolyCreate::scalePoints(Points& vertices2D, Vector2 scale) {
    for (Vector2& p : vertices2D) {
        p = {p.x * scale.x, p.y * scale.y};
    }
}

}  // namespace qw
