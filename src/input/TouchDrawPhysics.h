#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/FlowDrawing.h"
#include "level/LevelDrawnShapes.h"
#include "input/PointType.h"

namespace qw {

class GameObject;
class PhysicsWorld;
struct TouchItMaterial;

// Turns pointer strokes into solid shapes. While a stroke is drawn its
// pieces (a bar between each pair of points, a disc at each point) stand as
// fixed obstacles; when it ends they become one dynamic body whose outline
// is the union of the pieces. Strokes stay inside the drawing rectangle,
// stop at no-draw zones and slide along or around obstacles. The same
// pieces, without colliders, draw the hint sketches.
class TouchDrawPhysics : public SingletonComponent<TouchDrawPhysics>, public FlowDrawing, public LevelDrawnShapes {
public:
    static constexpr float s_minimumDistance = 0.75f;
    static constexpr float s_sharpAngle = 25.0f;
    static constexpr float s_subtleAngle = 20.0f;
    static constexpr float s_snapPadding = 0.2f;
    static constexpr float s_pointRadiusPadding = 0.025f;
    static constexpr int s_clipperPrecision = 256;
    // Routes around an obstacle longer than this many corners are not drawn.
    static constexpr int s_maxRouteSteps = 24;

    float ShapeScale = 2.5f;
    std::shared_ptr<const TouchItMaterial> ShapeMaterial;
    std::shared_ptr<const TouchItMaterial> HintMaterial;
    float OutlineThickness = 0.1f;
    bool HasOutline = true;
    std::shared_ptr<const TouchItMaterial> OutlineMaterial;
    Rect Boundary{-1000.0f, -1000.0f, 2000.0f, 2000.0f};
    Ref<GameObject> ShapesParent;
    bool TouchEnabled = true;
    // Finished shapes stay where they are drawn instead of falling (the
    // drawings behind the menu).
    bool StaticShapes = false;

    std::function<void()> OnStartDraw;
    // Every accepted point, in order; the recorder and the trace listen.
    std::vector<std::function<void(Vector2, PointType)>> OnRecordPoint;
    std::function<void(GameObject& shape, float mass)> OnDrawShape;

    int ShapeCount = 0;

    void Awake() override;
    void OnDestroy() override;
    // Input is read after every Update, so what switches drawing (the pen
    // button, the edge-press filter) has had its say this frame.
    void LateUpdate() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    void StartDrawObject(Vector2 position);
    void DrawObject(Vector2 position);
    // False when no stroke was open.
    bool EndDrawObject(Vector2 position, bool addLastPoint = true);

    GameObject& StartDrawHintObject(GameObject& hintsParent);
    void DrawHintObject(Vector2 position, Vector2 prevPosition);
    void ClearHint();

    // Also when the game reloads the level or leaves it.
    void ClearShapes() override;
    // A press in progress is ignored until it is released.
    void ResetInput();
    void SetBoundary(Vector2 bottomLeft, Vector2 topRight);
    // Thickness of later strokes.
    void SetShapeScale(float scale);
    void SetShapeMaterial(std::shared_ptr<const TouchItMaterial> material) { ShapeMaterial = std::move(material); }
    // Bullet mode for the bodies of later shapes.
    void SetCollisionMode(bool continuous) { m_continuous = continuous; }
    void ResetCounts() { ShapeCount = 0; }

    bool IsDrawShape(const GameObject& object) const;
    bool IsDrawnShape(const GameObject& object) const override { return IsDrawShape(object); }
    int GetAmountDrawingShapes() const;
    float GetDrawingShapesMass() const;
    int GetPointCount() const;
    float PointRadius() const { return m_pointRadius; }
    bool IsDrawing() const { return static_cast<bool>(m_rootObject) && !m_drawPoints.empty(); }

    // The stroke's outline: united pieces in drawing units times
    // s_clipperPrecision, outer boundaries and holes. Exposed for tests and
    // the benchmark.
    static ClipperLib::Paths OutlinePolygons(const std::vector<Vector2>& points, float radius);
    // The same region cut into pieces without holes, for a collider.
    static ClipperLib::Paths WithoutHoles(ClipperLib::Paths polygons);

    // Position checks, in world units.
    // Pulls a point within the edge tolerance onto the rectangle; false (and
    // the point unchanged) when it is farther out.
    bool ValidPosition(Vector2& point) const;
    // Whether no no-draw zone lies under a stroke disc at the point.
    bool Drawable(Vector2 point) const;
    // Moves `position` back to the surface of an obstacle between prev and
    // it; true when the move could not clear it.
    bool TestCollidePath(Vector2& position, Vector2 prev) const;

private:
    struct Hand {
        bool down = false;
        bool held = false;
        bool up = false;
        Vector2 screen;
    };
    Hand ReadHand();
    void HandleTouch(const Hand& hand);
    void RouteAround(Vector2 from, Vector2 world);
    Vector2 StrokeFrom() const;
    Vector2 ClampToRect(Vector2 point) const;
    PhysicsWorld& World() const;
    float Depth() const;
    GameObject& ShapesRoot();
    // A bar from q to p and a disc at p under the current root.
    void AddSegment(Vector2 q, Vector2 p, const TouchItMaterial& material, bool solid);
    GameObject& AddDisc(Vector2 p, const TouchItMaterial& material, bool solid);
    void AddShape();
    void RecordPoint(Vector2 position, PointType type);

    std::vector<Vector3> m_drawPoints;
    std::vector<Ref<GameObject>> m_drawShape;
    std::vector<Ref<GameObject>> m_shapeList;
    Ref<GameObject> m_rootObject;
    Ref<GameObject> m_hintRoot;
    Ref<GameObject> m_ownShapesParent;
    Vector3 m_lastDrawPoint;
    Vector3 m_lastlastDrawPoint;
    float m_pointRadius = 0.0f;
    float m_edgeTolerance = 0.0f;
    Vector2 m_prev2DPosition;
    bool m_startDrawValid = false;
    bool m_badInput = false;
    bool m_waitForMouseUp = false;
    bool m_mouseDown = false;
    bool m_overUI = false;
    bool m_continuous = false;
    Vector2 m_clampBottomLeft;
    Vector2 m_clampTopRight;
};

}  // namespace qw
