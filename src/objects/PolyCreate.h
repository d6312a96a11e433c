#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace qw {

class GameObject;
class LineRenderer;
class MeshRenderer;
class TouchIt;
struct TouchItMaterial;
struct TouchItMaterialLook;

// Turns an outline into what is drawn and simulated: a triangulated,
// textured mesh, a polygon collider and a border line; and makes the
// standard outlines (discs, stars, squares, spiked edges).
class PolyCreate {
public:
    using Points = std::vector<Vector2>;

    // Triangles over the outline's own points, in the outline's order.
    struct Mesh {
        std::vector<Vector2> vertices;
        std::vector<int> indices;  // three per triangle
        std::vector<Vector2> uvs;
        Rect bounds;
    };

    static constexpr const char* s_borderTag = "Border";
    static constexpr const char* s_borderName = "Border";
    // The layer named "Border".
    static int s_borderLayer();
    // Local z of a new border, just in front of its shape.
    static constexpr float s_borderZ = -0.25f;

    // Mesh, border (when the material has one) and collider (when it has a
    // physics material and a collider at all) on obj, reusing what obj
    // already carries. collisionVertices, when given, shape the collider
    // instead of the outline.
    static void CreatePolyMesh(GameObject& obj, const Points& vertices2D, const TouchItMaterial& material,
                               const std::optional<Points>& collisionVertices = std::nullopt);

    // Texture coordinates (point + offset) / textureSize. Empty triangles
    // when the outline is not a polygon the tessellator can fill.
    static Mesh CreateMesh(const Points& vertices2D, float textureSize, Vector2 textureOffset);
    // Texture coordinate i = textureCoords[i] / textureSize (one per point),
    // so pieces cut from an object keep its texture where it was.
    static Mesh CreateMesh(const Points& vertices2D, const Points& textureCoords, float textureSize);
    // Triangles filling several contours by the even-odd rule, so a contour
    // inside another is a hole; texture coordinate = point / textureSize.
    static Mesh CreateMesh(const std::vector<Points>& contours, float textureSize);
    // Puts the mesh on the renderer.
    static void ApplyMesh(MeshRenderer& renderer, const Mesh& mesh);

    // Draws the renderer with a material look (its shared generated
    // texture), or hides it when there is none.
    static void ApplyLook(MeshRenderer& renderer, const std::shared_ptr<const TouchItMaterialLook>& look);

    // The child "Border" of obj (created when missing) drawing the closed
    // outline, starting and ending mid-edge between the last and first point.
    static LineRenderer& CreateBorder(GameObject& obj, const Points& points, Color col, float width);
    // Re-shapes the first line under obj to the outline, at z 0; nothing
    // when obj has no line.
    static void UpdateBorder(GameObject& obj, const Points& points);
    // Border colour for a fixed or movable object; recursive reaches every
    // child object that carries a TouchIt.
    static void UpdateBorderColor(TouchIt& ti, bool moveable, bool recursive);
    // The n + 2 border positions of an n-point outline.
    static Points BorderPoints(const Points& points);

    static Points GetCirclePoints(int count, float radius);
    static Points GetStarPoints(int count, float outerRadius, float innerRadius);
    static Points GetSquarePoints(float size);
    static Points GetEdgedSquarePoints(float size, float cornerSize);
    // An open polyline of 2 * segments points, end excluded.
    static Points GetSpikeyLine(Vector2 start, Vector2 end, int segments, bool skipFirstAndLastSegment, bool inward,
                                float spikeHeight);
    static void rotatePoints(Points& vertices2D, float rotation);
    static void scalePoints(Points& vertices2D, Vector2 scale);
};

}  // namespace qw
