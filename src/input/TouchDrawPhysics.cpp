/*
 * Turns the pointer into drawn strokes and finished strokes into physics bodies. LateUpdate reads
 * the hand, HandleTouch checks the position against boundary, obstacles and no-draw zones, and
 * StartDrawObject, DrawObject and EndDrawObject build the stroke from bars and discs under
 * m_rootObject. At the end AddShape swaps those pieces for one body whose outline is the union of
 * the whole stroke. m_drawPoints holds the open stroke's path and m_drawShape its pieces; both are
 * emptied when it ends. Hints borrow m_rootObject and AddSegment but get no colliders, so a hint
 * and a stroke cannot be built at the same time.
 */
#include "input/TouchDrawPhysics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameStateManager.h"
#include "objects/FloatForce.h"
#include "objects/NoDrawTrigger.h"
#include "objects/PolyCreate.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"

namespace qw {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr float kRad2Deg = 180.0f / kPi;
// Strokes and hints never block the stroke being drawn: queries leave this layer out.
constexpr int kPieceLayer = PhysicsLayers::kIgnoreRaycast;
// Pieces are longer than the gap between their points, so neighbours overlap.
constexpr float kSegmentOverlap = 0.5f;
// Outlines sit just behind what they outline.
constexpr float kOutlineZ = 0.5f;

float DirectionAngle(Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg; }

// Shortest signed turn from a to b, in degrees.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its input and leaves a value between -360 and 360, so one correction
    // is enough: from 170 to -170 gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

IntPoint ToInt(Vector2 p) {
    return {static_cast<cInt>(p.x * TouchDrawPhysics::s_clipperPrecision),
            static_cast<cInt>(p.y * TouchDrawPhysics::s_clipperPrecision)};
}

std::vector<Vector2> FromInt(const Path& path, bool reversed) {
    constexpr float inverse = 1.0f / static_cast<float>(TouchDrawPhysics::s_clipperPrecision);
    std::vector<Vector2> out;
    out.reserve(path.size());
    for (const IntPoint& p : path) {
        out.emplace_back(static_cast<float>(p.X) * inverse, static_cast<float>(p.Y) * inverse);
    }
    if (reversed) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

// A rectangle centred on the origin, length along x.
std::vector<Vector2> Bar(float length, float height) {
    const float hx = length * 0.5f, hy = height * 0.5f;
    return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

// 13 points every 30 degrees from straight down, the first repeated at the end.
std::vector<Vector2> JointDisc(float radius) {
    std::vector<Vector2> out;
    for (int k = 0; k <= 12; ++k) {
        out.push_back(Vector2(0.0f, -radius).Rotated(static_cast<float>(k) * 30.0f));
    }
    return out;
}

void ShowMesh(GameObject& obj, const std::vector<Vector2>& outline, const TouchItMaterial& material, int order) {
    auto* renderer = obj.AddComponent<MeshRenderer>();
    PolyCreate::ApplyLook(*renderer, material.Material);
    PolyCreate::ApplyMesh(*renderer, PolyCreate::CreateMesh(outline, material.TextureSize, material.TextureOffset));
    renderer->SetSortingOrder(order);
}

void AddPieceCollider(GameObject& obj, const std::vector<Vector2>& outline, const TouchItMaterial& material) {
    auto* collider = obj.AddComponent<PolygonCollider>();
    if (material.PhysicsMaterial) {
        collider->SetSharedMaterial(
            PhysicsMaterial{material.PhysicsMaterial->Friction, material.PhysicsMaterial->Bounciness});
    }
    collider->SetPoints(outline);
}

void AddCircle(Paths& out, Vector2 centre, float radius, float step) {
    Path circle;
    const int count = static_cast<int>(std::floor(360.0f / step));
    // At a step of 5 the last of 73 points falls on the first; at 25 there are 15 points ending at
    // 350 degrees, and the closed path bridges the last 10. The points run clockwise like the bars
    // in OutlinePolygons: under the nonzero rule, overlapping pieces wound the other way would
    // cancel into holes.
    for (int k = 0; k <= count; ++k) {
        circle.push_back(ToInt(centre - Vector2(0.0f, -radius).Rotated(-static_cast<float>(k) * step)));
    }
    out.push_back(std::move(circle));
}

}  // namespace

// A second instance stops before connecting, so the level and the flow stay bound to the first.
// SetShapeScale and SetBoundary run on the fields' own values to fill in the radius, tolerance and
// clamp corners derived from them.
void TouchDrawPhysics::Awake() {
    SingletonComponent<TouchDrawPhysics>::Awake();
    if (Instance() != this) {
        return;
    }
    LevelDrawnShapes::Connect(this);
    GameStateManager::Connect<FlowDrawing>(&FlowSeams::Drawing, this);
    SetShapeScale(ShapeScale);
    SetBoundary({Boundary.x, Boundary.y}, {Boundary.x + Boundary.width, Boundary.y + Boundary.height});
    ShapeCount = 0;
}

// The brush radius and the edge tolerance follow from the scale, so a change has to go through
// here. AddShape uses the radius in force when the stroke ends; a change in mid-stroke gives the
// body another width than the pieces drawn before it.
void TouchDrawPhysics::SetShapeScale(float scale) {
    ShapeScale = scale;
    m_pointRadius = ShapeScale * 0.5f + s_pointRadiusPadding;
    m_edgeTolerance = 3.0f * m_pointRadius;
}

void TouchDrawPhysics::SetBoundary(Vector2 bottomLeft, Vector2 topRight) {
    m_clampBottomLeft = bottomLeft;
    m_clampTopRight = topRight;
}

PhysicsWorld& TouchDrawPhysics::World() const { return PhysicsWorld::Of(gameObject().scene()); }

GameObject& TouchDrawPhysics::ShapesRoot() {
    if (ShapesParent) {
        return *ShapesParent;
    }
    if (!m_ownShapesParent) {
        m_ownShapesParent = gameObject().scene().CreateObject("DrawnShapes")->ref();
    }
    return *m_ownShapesParent;
}

float TouchDrawPhysics::Depth() const {
    return ShapesParent ? ShapesParent->transform().position().z : 0.0f;
}

// ---- input ----------------------------------------------------------------

TouchDrawPhysics::Hand TouchDrawPhysics::ReadHand() {
    Hand hand;
    const int fingers = Input::touchCount();
    if (fingers == 0 && m_badInput) {
        m_badInput = false;
    }
    if (fingers >= 2) {
        // A second finger ends the stroke once and blocks drawing until all lift.
        hand.up = !m_badInput;
        m_badInput = true;
        hand.screen = Input::GetTouch(0).position;
        return hand;
    }
    hand.screen = Input::mousePosition();
    if (m_badInput) {
        return hand;
    }
    hand.down = Input::GetMouseButtonDown();
    hand.held = Input::GetMouseButton();
    hand.up = Input::GetMouseButtonUp();
    return hand;
}

// Runs after the Update calls, so TouchEnabled switched off there for a press already counts for
// that press. m_mouseDown is noted before the camera check, as ResetInput relies on it.
void TouchDrawPhysics::LateUpdate() {
    const Hand hand = ReadHand();
    m_mouseDown = hand.down || hand.held;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    HandleTouch(hand);
}

void TouchDrawPhysics::HandleTouch(const Hand& hand) {
    Vector2 world = Camera::Main()->ScreenToWorldPoint(hand.screen);
    // ValidPosition also moves world onto the boundary when it lies just outside, so the steps
    // below work with the corrected point.
    const bool valid = ValidPosition(world);
    if (hand.down && Input::IsPointerOverWidget(hand.screen)) {
        m_overUI = true;
    }
    bool release = false;
    if (hand.up) {
        release = !m_overUI;
        m_overUI = false;
    } else if (m_overUI) {
        return;
    }
    if (m_waitForMouseUp) {
        if (release) {
            m_waitForMouseUp = false;
        }
        return;
    }
    if (!TouchEnabled) {
        return;
    }
    if (release && valid) {
        if (GameStateManager* flow = GameStateManager::Instance();
            flow != nullptr && flow->State() == GameState::WaitForPlayerStart) {
            flow->SetState(GameState::Playing);
        }
    }
    if (valid && hand.down) {
        m_prev2DPosition = world;
        Vector2 start = world;
        // From and to are the same point here, so TestCollidePath comes down to asking whether the
        // brush circle overlaps an obstacle at the press.
        if (!TestCollidePath(start, world) && Drawable(start) && ValidPosition(start)) {
            StartDrawObject(start);
            m_startDrawValid = true;
        }
    }
    if (release) {
        Vector2 last = world;
        if (valid && !TestCollidePath(last, StrokeFrom()) && Drawable(last) && ValidPosition(last)) {
            DrawObject(last);
        }
        EndDrawObject(ClampToRect(world), false);
        m_startDrawValid = false;
    }
    if (!hand.held) {
        return;
    }
    // Once a held press has been inside, it goes on drawing outside the boundary: TestCollidePath
    // clamps its point, so the stroke follows the edge. A press that starts outside waits until
    // the finger comes in.
    if (valid || m_startDrawValid) {
        const Vector2 previous = m_startDrawValid ? m_prev2DPosition : world;
        if (!m_startDrawValid) {
            m_prev2DPosition = world;
        }
        m_startDrawValid = true;
        RouteAround(previous, world);
        Vector2 next = world;
        if (!TestCollidePath(next, StrokeFrom()) && Drawable(next) && ValidPosition(next)) {
            DrawObject(next);
        }
    }
    m_prev2DPosition = world;
}

// Tested from the stroke's last point, not the finger's last place: a finger
// dragged through a wall and out the far side must not draw through it.
Vector2 TouchDrawPhysics::StrokeFrom() const { return IsDrawing() ? m_lastDrawPoint.XY() : m_prev2DPosition; }

// Gaining focus ends the stroke just as losing it does. The origin is not added to the shape; it
// goes to the listeners as the End position.
void TouchDrawPhysics::OnApplicationFocus(bool) {
    if (TouchEnabled) {
        EndDrawObject({0.0f, 0.0f}, false);
    }
}

void TouchDrawPhysics::OnApplicationPause(bool) {
    if (TouchEnabled) {
        EndDrawObject({0.0f, 0.0f}, false);
    }
}

void TouchDrawPhysics::ResetInput() {
    // With no press running, the wait would swallow the whole next press, so it is set for a held
    // one alone.
    if (m_mouseDown && !m_overUI) {
        m_waitForMouseUp = true;
    }
}

// ---- position checks --------------------------------------------------------

Vector2 TouchDrawPhysics::ClampToRect(Vector2 point) const {
    return {Clamp(point.x, m_clampBottomLeft.x, m_clampTopRight.x),
            Clamp(point.y, m_clampBottomLeft.y, m_clampTopRight.y)};
}

// The axes are judged apart: with a tolerance of 0.75 and a right edge at 10, x = 10.5 is accepted
// and becomes 10, while 11 is refused and left as it was.
bool TouchDrawPhysics::ValidPosition(Vector2& point) const {
    const Vector2 clamped = ClampToRect(point);
    if (std::fabs(clamped.x - point.x) > m_edgeTolerance || std::fabs(clamped.y - point.y) > m_edgeTolerance) {
        return false;
    }
    point = clamped;
    return true;
}

// The queries in TestCollidePath pass over trigger zones, so no-draw zones have to be asked for
// here.
bool TouchDrawPhysics::Drawable(Vector2 point) const { return !NoDrawTrigger::Blocks(World(), point, m_pointRadius); }

// True means the way from prev is blocked. On false, position may still have been moved: a stroke
// running into a wall stops one brush radius plus a small gap in front of it instead of being
// refused.
bool TouchDrawPhysics::TestCollidePath(Vector2& position, Vector2 prev) const {
    const PhysicsWorld& world = World();
    constexpr uint32_t layers = PhysicsLayers::kDefaultRaycastLayers;
    // Zones (wind, timed, no-draw) are not obstacles: a stroke crosses them or stops by its own rule.
    const bool prevInside = world.OverlapPoint(prev, layers, false) != nullptr;
    const bool positionInside = world.OverlapPoint(position, layers, false) != nullptr;
    if (prevInside && positionInside) {
        position = prev;
        return true;
    }
    auto cast = [&](Vector2 from, Vector2 to) -> RaycastHit {
        const Vector2 delta = to - from;
        const float distance = delta.Magnitude();
        if (distance < 1e-5f) {
            RaycastHit hit;
            hit.collider = world.OverlapCircle(from, m_pointRadius, layers, false);
            hit.point = from;
            return hit;
        }
        return world.CircleCast(from, m_pointRadius, delta / distance, distance, layers, false);
    };
    // When prev lies inside an obstacle the cast runs backwards from the free end, so it meets the
    // surface on the side the finger came out of.
    const RaycastHit hit = prevInside ? cast(position, prev) : cast(prev, position);
    bool blocked = false;
    if (hit) {
        position = hit.point + hit.normal * (m_pointRadius + s_snapPadding);
        // Moving off the surface can push the point sideways into another obstacle, in an inner
        // corner for instance, so the new way is cast again.
        blocked = static_cast<bool>(cast(prev, position));
    }
    position = ClampToRect(position);
    return blocked;
}

// A fast finger can pass a corner between two frames, where a straight step would be blocked. For
// a polygon in the way this walks its outline vertices from the one nearest the hit towards the
// one nearest the finger, shifts them off the surface and draws those that pass the checks. A
// finger inside an obstacle gets no route.
void TouchDrawPhysics::RouteAround(Vector2 from, Vector2 world) {
    const PhysicsWorld& physics = World();
    constexpr uint32_t layers = PhysicsLayers::kDefaultRaycastLayers;
    const Vector2 delta = world - from;
    const float distance = delta.Magnitude();
    if (distance < 1e-5f || physics.OverlapPoint(world, layers, false) != nullptr) {
        return;
    }
    for (const RaycastHit& hit : physics.CircleCastAll(from, m_pointRadius, delta / distance, distance, layers, false)) {
        const auto* polygon = dynamic_cast<const PolygonCollider*>(hit.collider);
        if (polygon == nullptr) {
            continue;
        }
        std::vector<Vector2> outline;
        const Transform& t = polygon->transform();
        for (int i = 0; i < polygon->pathCount(); ++i) {
            for (Vector2 p : polygon->GetPath(i)) {
                outline.push_back(t.TransformPoint(p));
            }
        }
        if (outline.size() < 2) {
            continue;
        }
        auto nearest = [&](Vector2 to) {
            size_t best = 0;
            for (size_t i = 1; i < outline.size(); ++i) {
                if ((outline[i] - to).SqrMagnitude() < (outline[best] - to).SqrMagnitude()) {
                    best = i;
                }
            }
            return best;
        };
        const size_t a = nearest(hit.point);
        const size_t b = nearest(world);
        // A detour needs a finger that hugs the outline, within a brush radius of its nearest
        // vertex; one further off is left to the straight check in HandleTouch.
        if (a == b || Vector2::Distance(outline[b], world) > m_pointRadius) {
            continue;
        }
        const size_t n = outline.size();
        // Steps round the ring either way, with n added so the unsigned difference cannot wrap
        // below zero. With n = 8, a = 1 and b = 6, forward is 5 and backward 3, so the route is 1,
        // 0, 7; vertex b is left out, as the finger's own point follows.
        const size_t forward = (b + n - a) % n;
        const size_t backward = (a + n - b) % n;
        const bool goForward = forward < backward;
        const size_t steps = goForward ? forward : backward;
        if (steps > static_cast<size_t>(s_maxRouteSteps)) {
            continue;
        }
        std::vector<Vector2> route;
        for (size_t k = 0; k < steps; ++k) {
            route.push_back(outline[goForward ? (a + k) % n : (a + n - k) % n]);
        }
        Vector2 centre;
        for (Vector2 v : route) {
            centre += v;
        }
        centre = centre / static_cast<float>(route.size());
        for (Vector2& v : route) {
            // The ray starts a tenth further out than the vertex, to come at the surface from
            // outside and read its normal; if it hits nothing, the direction away from the centre
            // is used.
            const Vector2 origin = centre + (v - centre) * 1.1f;
            const Vector2 toCentre = centre - origin;
            const float length = toCentre.Magnitude();
            const RaycastHit surface =
                length > 1e-5f ? physics.Raycast(origin, toCentre / length, length, layers, false) : RaycastHit{};
            const Vector2 normal = surface ? surface.normal : (v - centre).Normalized();
            v = v + normal * (m_pointRadius + s_snapPadding);
        }
        Vector2 previous = StrokeFrom();
        for (Vector2 v : route) {
            if (!TestCollidePath(v, previous) && Drawable(v)) {
                DrawObject(v);
            }
            previous = v;
        }
        // StrokeFrom falls back on this when IsDrawing is false, so the finger's own point is then
        // tested from the end of the detour.
        m_prev2DPosition = ClampToRect(previous);
    }
}

// ---- strokes ------------------------------------------------------------------

void TouchDrawPhysics::RecordPoint(Vector2 position, PointType type) {
    for (const auto& listener : OnRecordPoint) {
        listener(position, type);
    }
}

void TouchDrawPhysics::StartDrawObject(Vector2 position) {
    if (OnStartDraw) {
        OnStartDraw();
    }
    // A stroke still open is turned into a shape first; its pieces would otherwise stay behind
    // under a root that this class no longer tracks.
    if (m_rootObject && !m_drawPoints.empty()) {
        EndDrawObject(position, false);
    }
    const Vector3 p(position, Depth());
    m_drawPoints.clear();
    m_drawShape.clear();
    GameObject* root = gameObject().scene().CreateObject("DrawnShape", &ShapesRoot());
    root->transform().SetPosition(p);
    m_rootObject = root->ref();
    m_drawPoints.push_back(p);
    m_lastDrawPoint = p;
    m_lastlastDrawPoint = p;
    if (ShapeMaterial) {
        m_drawShape.push_back(AddDisc(position, *ShapeMaterial, true).ref());
    }
    ++ShapeCount;
    RecordPoint(position, PointType::Begin);
}

void TouchDrawPhysics::DrawObject(Vector2 position) {
    // HandleTouch may bring the first accepted point of a press through here, after the press
    // itself fell on an obstacle; it then opens the stroke.
    if (m_drawPoints.empty()) {
        StartDrawObject(position);
        return;
    }
    const Vector3 p(position, Depth());
    if (Vector2::Distance(position, m_lastDrawPoint.XY()) <= s_minimumDistance) {
        return;
    }
    m_drawPoints.push_back(p);
    if (m_drawShape.size() > 1) {
        // Both angles point backwards along the stroke, so their difference is the turn at the
        // last point: going right and then up gives 90 degrees. On a slight turn the overlapping
        // bars cover the joint and its disc is dropped. The disc of the first point stays, as the
        // list has no more than that one entry until the first bar is in.
        const float turn = DeltaAngle(DirectionAngle(m_lastDrawPoint.XY(), m_lastlastDrawPoint.XY()),
                                      DirectionAngle(position, m_lastDrawPoint.XY()));
        if (std::fabs(turn) < s_subtleAngle) {
            if (GameObject* disc = m_drawShape.back().get()) {
                disc->SetActive(false);
                disc->Destroy();
            }
            m_drawShape.pop_back();
        }
    }
    if (ShapeMaterial) {
        AddSegment(m_lastDrawPoint.XY(), position, *ShapeMaterial, true);
    }
    m_lastlastDrawPoint = m_lastDrawPoint;
    m_lastDrawPoint = p;
    RecordPoint(position, PointType::Middle);
}

// Strokes and hints share this. With solid false the pieces get no collider or outline and stay
// out of m_drawShape, so IsDrawShape does not know them. m_rootObject has to be set beforehand.
void TouchDrawPhysics::AddSegment(Vector2 q, Vector2 p, const TouchItMaterial& material, bool solid) {
    GameObject& root = *m_rootObject;
    GameObject* segment = gameObject().scene().CreateObject("Segment", &root);
    segment->SetLayer(kPieceLayer);
    segment->transform().SetPosition(Vector3((q + p) * 0.5f, root.transform().position().z));
    segment->transform().SetRotation(DirectionAngle(q, p));
    // Centred between the points, the longer bar reaches 0.25 past both of them: a gap of 1 gives
    // a length of 1.5.
    const float length = Vector2::Distance(q, p) + kSegmentOverlap;
    const auto bar = Bar(length, 2.0f * m_pointRadius);
    const bool outlined = HasOutline && OutlineMaterial && solid;
    ShowMesh(*segment, bar, material, outlined ? -1 : 0);
    if (solid) {
        AddPieceCollider(*segment, bar, material);
    }
    if (outlined) {
        GameObject* rim = gameObject().scene().CreateObject("Outline", segment);
        rim->SetLayer(kPieceLayer);
        rim->transform().SetLocalPosition(Vector3(0.0f, 0.0f, kOutlineZ));
        ShowMesh(*rim, Bar(length, 2.0f * m_pointRadius + OutlineThickness), *OutlineMaterial, 0);
    }
    GameObject& disc = AddDisc(p, material, solid);
    if (solid) {
        // The disc goes in last because DrawObject removes the back entry when the next turn is
        // slight.
        m_drawShape.push_back(segment->ref());
        m_drawShape.push_back(disc.ref());
    }
}

GameObject& TouchDrawPhysics::AddDisc(Vector2 p, const TouchItMaterial& material, bool solid) {
    GameObject& root = *m_rootObject;
    GameObject* disc = gameObject().scene().CreateObject("Joint", &root);
    disc->SetLayer(kPieceLayer);
    disc->transform().SetPosition(Vector3(p, root.transform().position().z));
    const auto outline = JointDisc(m_pointRadius);
    const bool outlined = HasOutline && OutlineMaterial && solid;
    ShowMesh(*disc, outline, material, outlined ? -1 : 0);
    if (solid) {
        AddPieceCollider(*disc, outline, material);
    }
    if (outlined) {
        GameObject* rim = gameObject().scene().CreateObject("Outline", disc);
        rim->SetLayer(kPieceLayer);
        rim->transform().SetLocalPosition(Vector3(0.0f, 0.0f, kOutlineZ));
        // Half the thickness on the radius matches the whole thickness on the bar's height in
        // AddSegment: with radius 0.25 and thickness 0.1 both reach 0.3 from the line.
        ShowMesh(*rim, JointDisc(m_pointRadius + OutlineThickness * 0.5f), *OutlineMaterial, 0);
    }
    return *disc;
}

// Returns false and does nothing when no stroke is open, so HandleTouch can call it on releases
// that drew nothing.
bool TouchDrawPhysics::EndDrawObject(Vector2 position, bool addLastPoint) {
    if (m_drawPoints.empty() || !m_rootObject) {
        return false;
    }
    const Vector3 p(position, Depth());
    if (addLastPoint && Vector2::Distance(position, m_lastDrawPoint.XY()) > s_minimumDistance) {
        m_drawPoints.push_back(p);
    }
    AddShape();
    GameObject& shape = *m_rootObject;
    // These behaviours come after AddShape, once the body and collider exist. A material marked
    // both floating and explosive gets the floating one alone.
    if (ShapeMaterial && ShapeMaterial->IsFloating) {
        shape.AddComponent<FloatForce>()->Activate();
    } else if (ShapeMaterial && ShapeMaterial->IsExplosive) {
        auto* touchIt = shape.AddComponent<TouchIt>();
        touchIt->Material = ShapeMaterial;
        touchIt->Init();
    }
    m_drawShape.clear();
    m_drawPoints.clear();
    m_rootObject.reset();
    RecordPoint(position, PointType::End);
    return true;
}

// Lays a four-cornered bar along each step and circles at the ends and at sharp turns, then lets
// Clipper unite them. A stroke that closes a loop yields a hole, as a path of the opposite
// winding.
ClipperLib::Paths TouchDrawPhysics::OutlinePolygons(const std::vector<Vector2>& points, float r) {
    Paths pieces;
    const size_t n = points.size();
    const float circleStep = n == 1 ? 5.0f : 25.0f;
    auto angleAt = [&](size_t i) { return i + 1 < n ? DirectionAngle(points[i], points[i + 1]) : 0.0f; };
    for (size_t i = 0; i < n; ++i) {
        const float angle = angleAt(i);
        const float previous = i == 0 ? angleAt(0) : angleAt(i - 1);
        const bool sharp = std::fabs(DeltaAngle(previous, angle)) > s_sharpAngle;
        if (i + 1 < n) {
            const Vector2 c = Vector2(0.0f, -r).Rotated(angle);
            // On a gentle turn the bar starts with the corners the previous bar ended on, so they
            // join without a gap. On a sharp turn that would skew the bar, so it starts square and
            // a circle fills the wedge.
            const Vector2 s = sharp ? c : Vector2(0.0f, -r).Rotated(previous);
            pieces.push_back({ToInt(points[i] - s), ToInt(points[i + 1] - c), ToInt(points[i + 1] + c),
                              ToInt(points[i] + s)});
        }
        if (sharp || i == 0 || i + 1 == n) {
            AddCircle(pieces, points[i], r, circleStep);
        }
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(pieces, ClipperLib::ptSubject, true);
    Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return united;
}

ClipperLib::Paths TouchDrawPhysics::WithoutHoles(ClipperLib::Paths polygons) {
    // Each cut's two sides are cut on alone: cutting them together would
    // join them again along the earlier cut and close its hole once more.
    Paths pieces;
    std::vector<Paths> regions{std::move(polygons)};
    while (!regions.empty()) {
        Paths region = std::move(regions.back());
        regions.pop_back();
        // Clipper winds holes against outer paths, so orientation tells them apart. A region
        // without holes is finished; one with a hole is cut or filled, and the result goes back on
        // the list because other holes may remain.
        const auto hole = std::find_if(region.begin(), region.end(),
                                       [](const Path& p) { return !ClipperLib::Orientation(p); });
        if (hole == region.end()) {
            pieces.insert(pieces.end(), region.begin(), region.end());
            continue;
        }
        // A cut along the hole's own corners can leave it a hole touching the
        // cut, so the cut runs between two of them, across the widest gap.
        std::vector<cInt> xs;
        for (const IntPoint& p : *hole) {
            xs.push_back(p.X);
        }
        std::sort(xs.begin(), xs.end());
        cInt gapLeft = 0, gapRight = 0;
        // Corner positions 0, 10, 40 and 50 have their widest gap from 10 to 40, so the cut falls
        // at 25.
        for (size_t i = 1; i < xs.size(); ++i) {
            if (xs[i] - xs[i - 1] > gapRight - gapLeft) {
                gapLeft = xs[i - 1];
                gapRight = xs[i];
            }
        }
        // With a gap of 1 the midpoint rounds down onto a corner: 7 and 8 give 7 + 1 / 2 = 7.
        if (gapRight - gapLeft < 2) {
            // Narrower than the grid: nothing a body could fall through, so it is filled.
            region.erase(hole);
            regions.push_back(std::move(region));
            continue;
        }
        ClipperLib::Clipper bounds;
        bounds.AddPaths(region, ClipperLib::ptSubject, true);
        // In Clipper's bounds, bottom is the larger y and top the smaller. The sides reach one
        // unit past the box, so they trim the region along the cut and nowhere else.
        const ClipperLib::IntRect box = bounds.GetBounds();
        // A vertical cut through the hole opens it on both sides.
        const cInt cut = gapLeft + (gapRight - gapLeft) / 2;
        const Path left{{box.left - 1, box.bottom + 1}, {cut, box.bottom + 1}, {cut, box.top - 1}, {box.left - 1, box.top - 1}};
        const Path right{{cut, box.bottom + 1}, {box.right + 1, box.bottom + 1}, {box.right + 1, box.top - 1}, {cut, box.top - 1}};
        for (const Path& side : {left, right}) {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(region, ClipperLib::ptSubject, true);
            clipper.AddPath(side, ClipperLib::ptClip, true);
            Paths part;
            clipper.Execute(ClipperLib::ctIntersection, part, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            regions.push_back(std::move(part));
        }
    }
    return pieces;
}

// Swaps the open stroke's pieces for one finished body and reports it. The collider gets the
// outline cut into parts without holes, while the mesh gets the uncut outline, so the cuts do not
// show.
void TouchDrawPhysics::AddShape() {
    GameObject& shape = *m_rootObject;
    const Vector2 origin = shape.transform().position2D();
    std::vector<Vector2> local;
    local.reserve(m_drawPoints.size());
    for (const Vector3& p : m_drawPoints) {
        local.push_back(p.XY() - origin);
    }
    const Paths outline = OutlinePolygons(local, m_pointRadius);

    // Pieces leave the world before the body forms, so none of them joins it.
    const std::vector<GameObject*> pieces = shape.transform().children();
    for (GameObject* child : pieces) {
        child->SetActive(false);
        child->Destroy();
    }

    // A finished shape is a level object to the character: it stands on it and launches from it.
    shape.SetLayer(PhysicsLayers::NameToLayer("Object"));
    auto* body = shape.AddComponent<Rigidbody>();
    body->SetBullet(m_continuous);
    if (StaticShapes) {
        body->SetBodyType(Rigidbody::BodyType::Static);
    }
    const TouchItMaterial* material = ShapeMaterial.get();
    std::optional<PhysicsMaterial> surface;
    if (material != nullptr && material->PhysicsMaterial) {
        surface = PhysicsMaterial{material->PhysicsMaterial->Friction, material->PhysicsMaterial->Bounciness};
    }
    Collider* collider = nullptr;
    if (m_drawPoints.size() == 1) {
        auto* circle = shape.AddComponent<CircleCollider>();
        circle->SetSharedMaterial(surface);
        circle->SetRadius(m_pointRadius);
        collider = circle;
    } else {
        auto* polygon = shape.AddComponent<PolygonCollider>();
        polygon->SetSharedMaterial(surface);
        const Paths solid = WithoutHoles(outline);
        polygon->SetPathCount(static_cast<int>(solid.size()));
        for (size_t i = 0; i < solid.size(); ++i) {
            polygon->SetPath(static_cast<int>(i), FromInt(solid[i], false));
        }
        collider = polygon;
    }
    if (material != nullptr) {
        collider->SetDensity(material->Density);
        std::vector<std::vector<Vector2>> contours;
        contours.reserve(outline.size());
        for (const Path& path : outline) {
            contours.push_back(FromInt(path, true));
        }
        auto* renderer = shape.AddComponent<MeshRenderer>();
        PolyCreate::ApplyLook(*renderer, material->Material);
        PolyCreate::ApplyMesh(*renderer, PolyCreate::CreateMesh(contours, material->TextureSize));
        if (HasOutline && OutlineMaterial && OutlineMaterial->Material) {
            for (const Path& path : outline) {
                if (ClipperLib::Orientation(path)) {
                    GameObject* rim = gameObject().scene().CreateObject("Outline", &shape);
                    rim->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
                    PolyCreate::CreateBorder(*rim, FromInt(path, false), OutlineMaterial->Material->BaseColor,
                                             OutlineThickness * 2.0f);
                }
            }
        }
    }
    m_shapeList.push_back(shape.ref());
    const float mass = body->mass();
    Trace::Emit("stroke", {{"points", m_drawPoints.size()},
                           {"shape", m_drawPoints.size() == 1 ? "circle" : "polygon"},
                           {"area", collider->ShapeArea()},
                           {"mass", mass}});
    if (OnDrawShape) {
        OnDrawShape(shape, mass);
    }
}

// ---- hints --------------------------------------------------------------------

GameObject& TouchDrawPhysics::StartDrawHintObject(GameObject& hintsParent) {
    GameObject* root = gameObject().scene().CreateObject("Hint", &hintsParent);
    root->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    // AddSegment attaches to m_rootObject, so starting a hint during a stroke would send the
    // stroke's further pieces to the hint. m_hintRoot remembers which root is the hint's.
    m_rootObject = root->ref();
    m_hintRoot = root->ref();
    return *root;
}

void TouchDrawPhysics::DrawHintObject(Vector2 position, Vector2 prevPosition) {
    if (!m_rootObject || !HintMaterial) {
        return;
    }
    AddSegment(prevPosition, position, *HintMaterial, false);
}

void TouchDrawPhysics::ClearHint() {
    if (GameObject* hint = m_hintRoot.get()) {
        hint->Destroy();
    }
    // A stroke begun since the hint has put its own root here, and that one must stay.
    if (m_rootObject == m_hintRoot) {
        m_rootObject.reset();
    }
    m_hintRoot.reset();
}

// ---- housekeeping ---------------------------------------------------------------

void TouchDrawPhysics::ClearShapes() {
    for (const Ref<GameObject>& shape : m_shapeList) {
        if (GameObject* obj = shape.get()) {
            obj->Destroy();
        }
    }
    for (const Ref<GameObject>& piece : m_drawShape) {
        if (GameObject* obj = piece.get()) {
            obj->Destroy();
        }
    }
    // A hint's root survives the clearing. An open stroke is dropped without becoming a shape, and
    // the listeners get no End for it.
    if (m_rootObject && m_rootObject != m_hintRoot) {
        m_rootObject->Destroy();
        m_rootObject.reset();
    }
    m_shapeList.clear();
    m_drawShape.clear();
    m_drawPoints.clear();
}

void TouchDrawPhysics::OnDestroy() {
    // Mirrors Awake: a second instance was not connected and must leave the first one's links
    // alone.
    if (Instance() == this) {
        LevelDrawnShapes::Disconnect(this);
        GameStateManager::Disconnect<FlowDrawing>(&FlowSeams::Drawing, this);
    }
    SingletonComponent<TouchDrawPhysics>::OnDestroy();
}

// True just for pieces of the open stroke; the list is emptied when the stroke becomes a shape.
bool TouchDrawPhysics::IsDrawShape(const GameObject& object) const {
    return std::any_of(m_drawShape.begin(), m_drawShape.end(),
                       [&](const Ref<GameObject>& piece) { return piece.get() == &object; });
}

// Counts list entries without asking whether their objects still exist, unlike
// GetDrawingShapesMass.
int TouchDrawPhysics::GetAmountDrawingShapes() const { return static_cast<int>(m_shapeList.size()); }

float TouchDrawPhysics::GetDrawingShapesMass() const {
    float mass = 0.0f;
    for (const Ref<GameObject>& shape : m_shapeList) {
        if (GameObject* obj = shape.get(); obj != nullptr && !obj->isDestroyed()) {
            if (const auto* body = obj->GetComponent<Rigidbody>()) {
                mass += body->mass();
            }
        }
    }
    return mass;
}

// Counts objects rather than stroke points: the open stroke's pieces plus the children of the
// finished shapes.
int TouchDrawPhysics::GetPointCount() const {
    int count = static_cast<int>(m_drawShape.size());
    for (const Ref<GameObject>& shape : m_shapeList) {
        if (GameObject* obj = shape.get()) {
            count += static_cast<int>(obj->transform().children().size());
        }
    }
    return count;
}

}  // namespace qw
