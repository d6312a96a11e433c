/*
 * Points an arrow from the resting character to a goal out of view and keeps it at the edge of a
 * screen panel. AddTo builds the arrow, Start collects its renderers, and Update turns, labels,
 * shows or hides and places it. Nothing appears until SetActive(true), because the component
 * starts disabled. The arrow lives in overlay pixels with y down while the goal and the character
 * live in the world, so Update converts between the two. Showing always begins with a fade, and
 * Hide cancels a running one.
 */
#include "player/PlayerGoalIndicator.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "player/PlayerHeightLine.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"

namespace qw {

namespace {

MeshRenderer& AddImage(GameObject& parent, const char* name, std::vector<Vector2> points, std::vector<int> indices) {
    GameObject* object = parent.scene().CreateObject(name, &parent);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->SetScreenSpace(true);
    mesh->SetMesh(std::move(points), std::move(indices));
    mesh->SetColor(PlayerGoalIndicator::s_arrowColor);
    return *mesh;
}

bool PointerHeld() { return Input::GetMouseButton(0) || Input::touchCount() > 0; }

}  // namespace

// The tip is the origin, so turning the arrow swings it around its tip and placing it puts the tip
// on the edge. The head runs from 0 back to -26, the shaft from there to -48, and the text sits at
// -92, clear of both.
PlayerGoalIndicator& PlayerGoalIndicator::AddTo(GameObject& host) {
    Scene& scene = host.scene();
    GameObject* visual = scene.CreateObject("Goal Indicator");
    const float neck = -s_headLength;
    AddImage(*visual, "Arrow Head", {{0.0f, 0.0f}, {neck, s_headHalfWidth}, {neck, -s_headHalfWidth}}, {0, 1, 2});
    const float tail = neck - s_shaftLength;
    AddImage(*visual, "Arrow Shaft",
             {{tail, -s_shaftHalfWidth}, {neck, -s_shaftHalfWidth}, {neck, s_shaftHalfWidth}, {tail, s_shaftHalfWidth}},
             {0, 1, 2, 0, 2, 3});
    GameObject* textObject = scene.CreateObject("Goal Distance", visual);
    textObject->transform().SetLocalPosition(Vector2(-s_textOffset, 0.0f));
    auto* text = textObject->AddComponent<TextRenderer>();
    text->SetScreenSpace(true);
    text->SetFont(PlayerHeightLine::s_labelFace);
    text->SetHeight(s_textHeight);
    text->SetColor(s_arrowColor);

    auto* indicator = host.AddComponent<PlayerGoalIndicator>();
    indicator->Visual = visual->ref();
    return *indicator;
}

std::optional<Vector2> PlayerGoalIndicator::EdgePoint(Vector2 from, Vector2 to, const Rect& box) {
    // The direction runs from `to` back to `from`, so a start inside the box finds the edge
    // towards `to` at a negative distance. From (0, 0) to (10, 0) in a box from -5 to 5, the
    // direction is (-1, 0), the x distances are -5 and 5, and `near` = -5 gives (5, 0).
    const Vector2 direction = (from - to).Normalized();
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    const float origin[2] = {from.x, from.y};
    const float step[2] = {direction.x, direction.y};
    const float low[2] = {box.x, box.y};
    const float high[2] = {box.x + box.width, box.y + box.height};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray almost parallel to this axis cannot cross its two edges at a usable distance. It
        // hits only if it already starts between them, and then the other axis decides alone.
        if (std::fabs(step[axis]) < 1e-6f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float a = (low[axis] - origin[axis]) / step[axis];
        float b = (high[axis] - origin[axis]) / step[axis];
        if (a > b) {
            std::swap(a, b);
        }
        // The ray is in the box only while it is between the edges on both axes, so the latest
        // entry and the earliest exit count.
        near = std::max(near, a);
        far = std::min(far, b);
    }
    // No overlap between the axes means a miss; a negative exit means the whole box lies behind
    // the ray.
    if (near > far || far < 0.0f) {
        return std::nullopt;
    }
    // Inside, `near` is negative: the point lies behind the ray, towards `to`.
    return from + direction * near;
}

bool PlayerGoalIndicator::IsShown() const {
    const GameObject* visual = Visual.get();
    return visual != nullptr && visual->activeSelf();
}

float PlayerGoalIndicator::Alpha() const {
    if (!m_fading) {
        return AlphaStart;
    }
    // Runs on unscaled time, so slow motion does not stretch the fade. Half a second in, with
    // AlphaStart at 0.5, the result is 0.25.
    return Lerp(0.0f, AlphaStart, Clamp01((Time::unscaledTime() - m_fadeStartTime) / s_fadeDuration));
}

// Hides in both cases: enabling only allows Update to show the arrow once its conditions hold,
// with a fresh fade.
void PlayerGoalIndicator::SetActive(bool active) {
    Hide();
    m_enabled = active;
}

void PlayerGoalIndicator::Start() {
    GameObject* visual = Visual.get();
    if (visual == nullptr) {
        return;
    }
    // Until this is set Update only hides, so the arrow cannot show before Start has run.
    m_rectTransform = &visual->transform();
    if (auto texts = visual->GetComponentsInChildren<TextRenderer>(); !texts.empty()) {
        m_text = RefTo(texts.front());
    }
    for (MeshRenderer* image : visual->GetComponentsInChildren<MeshRenderer>()) {
        m_images.push_back(RefTo<Renderer>(image));
    }
    if (!m_enabled) {
        Hide();
    }
}

void PlayerGoalIndicator::Update() {
    const LevelManager* levels = LevelManager::Instance();
    const GameObject* goal = levels != nullptr ? levels->GoalObject() : nullptr;
    if (goal == nullptr || !m_enabled || m_rectTransform == nullptr) {
        Hide();
        return;
    }
    const PlayerManager* players = PlayerManager::Instance();
    const PlayerController* player = players != nullptr ? players->Controller() : nullptr;
    const Camera* camera = Camera::Main();
    if (player == nullptr || camera == nullptr) {
        return;
    }
    const Vector2 from = player->transform().position2D();
    const Vector2 target = goal->transform().position2D();
    // The label gives the distance from the arrow to the goal, not from the character. The arrow
    // is moved at the end of Update, so this reads the place it got last time.
    const Vector2 arrow = camera->ScreenToWorldPoint(m_rectTransform->position2D());
    const Vector2 toGoal = target - from;
    float angle = std::atan2(toGoal.y, toGoal.x) * 180.0f / std::numbers::pi_v<float>;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // The overlay has y down, so a turn towards +y on screen is clockwise.
    m_rectTransform->SetLocalRotation(-angle);
    if (TextRenderer* text = m_text.get()) {
        text->SetText(PlayerHeightLine::MetresLabel(Vector2::Distance(arrow, target)));
        // The distance stays level, whichever way the arrow turns.
        text->transform().SetLocalRotation(angle);
    }

    const SlingshotProjectile* slingshot = player->Slingshot();
    const bool aiming = slingshot != nullptr && slingshot->TrajectoryVisible();
    // `levels` cannot be null here, since the goal found through it was checked above.
    const bool goalVisible = levels->GoalVisible();
    // A finger on the screen hides the arrow too: it never shows while one is down.
    const bool wanted = player->IsAtRest() && !goalVisible && !aiming && !PointerHeld();
    if (!IsShown() && !m_fading && wanted) {
        Visual->SetActive(true);
        m_fading = true;
        m_fadeStartTime = Time::unscaledTime();
    } else if (IsShown() && !wanted) {
        Hide();
    }
    if (m_fading && Time::unscaledTime() - m_fadeStartTime >= s_fadeDuration) {
        m_fading = false;
    }
    // Follows the change of state, so a newly shown arrow is drawn at alpha 0 first instead of
    // flashing at its last alpha.
    ApplyAlpha();

    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    const Vector2 a = camera->ScreenToWorldPoint({Panel.x * width, Panel.y * height});
    const Vector2 b = camera->ScreenToWorldPoint({(Panel.x + Panel.width) * width, (Panel.y + Panel.height) * height});
    // The panel is given with y down, so its corners may swap order in the world; min and fabs
    // make a proper box again. On a 1000 by 500 screen the default panel spans 50 to 950 and 30 to
    // 470 pixels.
    const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // With no edge point the arrow stays where it was.
    if (const std::optional<Vector2> edge = EdgePoint(from, target, box)) {
        const Vector3 at = m_rectTransform->localPosition();
        m_rectTransform->SetLocalPosition(Vector3(camera->WorldToScreenPoint(*edge), at.z));
    }
}

void PlayerGoalIndicator::Hide() {
    m_fading = false;
    if (GameObject* visual = Visual.get()) {
        visual->SetActive(false);
    }
}

void PlayerGoalIndicator::ApplyAlpha() {
    const float alpha = Alpha();
    for (const Ref<Renderer>& image : m_images) {
        if (Renderer* renderer = image.get()) {
            Color c = renderer->color();
            // Replaces the alpha instead of multiplying it, so repeated calls do not darken or
            // fade the colour further.
            c.a = alpha;
            renderer->SetColor(c);
        }
    }
    if (TextRenderer* text = m_text.get()) {
        Color c = text->color();
        c.a = alpha;
        text->SetColor(c);
    }
}

}  // namespace qw
