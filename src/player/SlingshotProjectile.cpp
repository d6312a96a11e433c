/*
 * Turns a press, pull and release into a launch of the character. Awake builds the band, two path
 * lines and a contact ring as hidden children; Update then reads the input gate each frame and
 * sends a held press to Aim and its end to ReleaseAim. Aim keeps the clamped launch velocity in a
 * member, which the preview draws and the release applies. The predicted points and contact are
 * kept too, so the fade after a launch redraws them without predicting again.
 */
#include "player/SlingshotProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "flow/PhysicsTime.h"
#include "engine/render/LineCaps.h"
#include "objects/TrajectoryDots.h"
#include "player/PlayerController.h"
#include "player/PlayerFace.h"

namespace qw {

namespace {

nlohmann::json Pair(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }

// The world point under a screen point, through the main camera.
Vector2 ToWorld(Vector2 screen) {
    // With no main camera the screen point is returned unchanged, so pixels then count as world
    // units.
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

// Where the finger is in the world. A script's world point is used as it
// stands, so its launches do not depend on the window's size.
Vector2 PointerWorld() { return Input::mouseWorldPosition().value_or(ToWorld(Input::mousePosition())); }

}  // namespace

std::shared_ptr<Texture> SlingshotProjectile::RingTexture() {
    // Built on the first call and shared by every slingshot after that.
    static const std::shared_ptr<Texture> texture = [] {
        // A ring with a dot in its middle, edges softened over a pixel.
        constexpr int kSize = 64;
        PixelBuffer pixels(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples pixel centres, so the shape is symmetric: columns 31 and 32 lie at -0.5
                // and +0.5 from the middle.
                const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
                const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Opaque for radii 23.5 to 28.5, fading to nothing at 22.5 and 29.5, which stays
                // inside the 32 pixel half width.
                const float ring = Clamp01(3.5f - std::fabs(r - 26.0f));
                // Opaque up to radius 7 and gone at 8, so it never meets the ring and the larger
                // alpha can simply be taken.
                const float dot = Clamp01(8.0f - r);
                pixels.SetPixel(x, y, Color::White().WithAlpha(std::max(ring, dot)));
            }
        }
        return Texture::Create(pixels, "TrajectoryContact");
    }();
    return texture;
}

void SlingshotProjectile::Awake() {
    s_instance = this;
    // drawTrajectory reads a point at the contact index even when there is no contact, so this
    // buffer must not be empty.
    m_points.assign(s_pointCount, Vector3());
    m_obstaclesLayerMask = PhysicsLayers::GetMask({"Object", "Fragment"});
    m_triggerLayerMask = PhysicsLayers::GetMask({"Trigger"});
    // Without a data manager both looks keep their default values.
    GameplayData::LineLook bandLook;
    if (const DataManager* data = DataManager::Instance()) {
        bandLook = data->GameplayData().SlingshotLine;
        m_trajectoryLook = data->GameplayData().TrajectoryLine;
    }
    LineRenderer* band = MakeLine("Slingshot", s_slingshotZDepth, bandLook);
    m_slingshotLine = RefTo(band);
    LineRenderer* path = MakeLine("Trajectory", s_slingshotZDepth, m_trajectoryLook);
    path->SetTexture(TrajectoryDots::Dots());
    path->SetSortingOrder(1);
    m_trajectoryLine = RefTo(path);
    // Just behind the visible part, so the path beyond the contact shows faintly.
    LineRenderer* occluded = MakeLine("TrajectoryOccluded", s_slingshotOccludedZDepth + 0.1f, m_trajectoryLook);
    occluded->SetTexture(TrajectoryDots::Dots());
    occluded->SetSortingOrder(1);
    m_trajectoryOccludedLine = RefTo(occluded);
    GameObject* marker = gameObject().scene().CreateObject("TrajectoryContact", &gameObject());
    marker->transform().SetLocalPosition(Vector3(0, 0, s_slingshotZDepth));
    auto* ring = marker->AddComponent<SpriteRenderer>();
    ring->SetTexture(RingTexture());
    ring->SetSize(Vector2(m_trajectoryLook.ContactSize, m_trajectoryLook.ContactSize));
    ring->SetPivot(Vector2(0.5f, 0.5f));
    // Above the two path lines, which use order 1.
    ring->SetSortingOrder(2);
    ring->SetVisible(false);
    m_contactMarker = RefTo(ring);
}

void SlingshotProjectile::OnDestroy() {
    // A newer slingshot may have taken the instance over; destroying the older one must not clear
    // it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

// Makes a hidden child line whose points are world positions, so it does not move along with the
// character. The colours set here last for the band only, since drawTrajectory sets those of the
// path lines at each draw.
LineRenderer* SlingshotProjectile::MakeLine(const char* name, float z, const GameplayData::LineLook& look) {
    GameObject* child = gameObject().scene().CreateObject(name, &gameObject());
    child->transform().SetLocalPosition(Vector3(0, 0, z));
    auto* line = child->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetWidth(look.Width, look.EndWidth);
    line->SetColors(look.LineColor, look.EndColor);
    line->SetVisible(false);
    if (look.CapVertices > 0) {
        child->AddComponent<LineCaps>()->CapVertices = look.CapVertices;
    }
    return line;
}

// Null when the object has no controller. Update returns early in that case, and Aim, ReleaseAim
// and PressWorld rely on that check.
PlayerController* SlingshotProjectile::Controller() const { return gameObject().GetComponent<PlayerController>(); }

// A count of 1 stands for a launch already made, so a Double character can air jump without first
// leaving the ground by slingshot. A count of 0 rules the air jump out.
void SlingshotProjectile::ResetJumpCount() {
    const PlayerController* controller = Controller();
    m_jumpCount = controller != nullptr && controller->JumpType() == PlayerJumpType::Double ? 1 : 0;
}

void SlingshotProjectile::Launch(Rigidbody& body, Vector2 velocity) {
    body.AddForce(velocity * body.mass(), Rigidbody::ForceMode::Impulse);
    ++m_launchCount;
}

void SlingshotProjectile::drawSlingshot(Vector2 start, Vector2 end) {
    if (LineRenderer* band = m_slingshotLine.get()) {
        band->SetPoints({start, end});
        band->SetVisible(true);
    }
}

void SlingshotProjectile::hideSlingshot() {
    if (LineRenderer* band = m_slingshotLine.get()) {
        band->SetVisible(false);
    }
}

// With updatePoints the flight is predicted again and stored. Without it the stored points are
// drawn as they are: source is then unused, and velocity only affects the spacing of the dots.
void SlingshotProjectile::drawTrajectory(Vector2 source, Vector2 velocity, float alpha, bool updatePoints) {
    LineRenderer* path = m_trajectoryLine.get();
    LineRenderer* occluded = m_trajectoryOccludedLine.get();
    if (path == nullptr || occluded == nullptr) {
        return;
    }
    if (updatePoints) {
        TrajectoryPrediction prediction(PhysicsWorld::Of(gameObject().scene()));
        // The prediction takes over the character's present gravity, scale and attached collider,
        // so that the path shown fits the launch that would follow.
        if (const PlayerController* controller = Controller()) {
            prediction.GravityScale = controller->GravityScale();
            prediction.Scale = controller->Scale();
            prediction.AttachedCollider = controller->AttachedCollider();
        }
        prediction.ObstaclesMask = m_obstaclesLayerMask;
        prediction.TriggerMask = m_triggerLayerMask;
        prediction.GetTrajectoryPoints(m_points, source, velocity, s_slingshotZDepth);
        m_contactIndex = prediction.FindContactPoint(m_points, m_contactPoint, m_hasContact);
    }
    std::vector<Vector2> visible;
    // Holds the points before the contact index plus one end point. With a contact at index 3 that
    // is points 0, 1 and 2, then the exact contact point.
    visible.reserve(static_cast<size_t>(m_contactIndex) + 1);
    for (int i = 0; i < m_contactIndex; ++i) {
        visible.push_back(m_points[static_cast<size_t>(i)].XY());
    }
    visible.push_back(m_hasContact ? m_contactPoint.XY() : m_points[static_cast<size_t>(m_contactIndex)].XY());
    const float speed = velocity.Magnitude();
    // Faster shots repeat the dots less per length, within 0.5 and 2: speed 5 gives 4, cut to 2;
    // speed 16 gives 1.25; speed 50 gives 0.4, raised to 0.5. Speed 0 takes 2 and avoids the
    // division.
    const float repeats = std::min(2.0f, std::max(speed > 0.0f ? 20.0f / speed : 2.0f, 0.5f));
    // Scales the colour's own alpha, so a look with alpha 0.5 is drawn at 0.25 halfway through the
    // fade.
    const auto faded = [alpha](Color c) { return c.WithAlpha(c.a * alpha); };
    path->SetPoints(std::move(visible));
    path->SetTextureScale(repeats);
    path->SetColors(faded(m_trajectoryLook.LineColor), faded(m_trajectoryLook.EndColor));
    path->SetVisible(true);
    SpriteRenderer* marker = m_contactMarker.get();
    if (m_hasContact) {
        // Beyond the contact the path is only a guess: it goes on from there,
        // in its own dark colour, so it never reads as the path that counts.
        std::vector<Vector2> beyond{m_contactPoint.XY()};
        beyond.reserve(m_points.size() - static_cast<size_t>(m_contactIndex) + 1);
        for (size_t i = static_cast<size_t>(m_contactIndex); i < m_points.size(); ++i) {
            beyond.push_back(m_points[i].XY());
        }
        occluded->SetPoints(std::move(beyond));
        occluded->SetTextureScale(repeats);
        occluded->SetColors(faded(m_trajectoryLook.OccludedColor), faded(m_trajectoryLook.OccludedEndColor));
        occluded->SetVisible(true);
        if (marker != nullptr) {
            marker->transform().SetPosition(Vector3(m_contactPoint.XY(), marker->transform().position().z));
            marker->SetColor(faded(m_trajectoryLook.ContactColor));
            marker->SetVisible(true);
        }
    } else {
        occluded->SetVisible(false);
        if (marker != nullptr) {
            marker->SetVisible(false);
        }
    }
}

void SlingshotProjectile::hideTrajectory() {
    if (m_trajectoryFading) {
        return;
    }
    if (LineRenderer* path = m_trajectoryLine.get()) {
        path->SetVisible(false);
    }
    if (LineRenderer* occluded = m_trajectoryOccludedLine.get()) {
        occluded->SetVisible(false);
    }
    if (SpriteRenderer* marker = m_contactMarker.get()) {
        marker->SetVisible(false);
    }
    m_trajectoryVisible = false;
}

// Starting a fade resets the alpha to 1 and notes the time. Stopping one only clears the flag, so
// the caller must set the alpha or hide the lines itself.
void SlingshotProjectile::fadeTrajectory(bool fade) {
    m_trajectoryFading = fade;
    if (fade) {
        m_trajectoryFadeStart = Time::unscaledTime();
        m_trajectoryAlpha = 1.0f;
    }
}

void SlingshotProjectile::Update() {
    PlayerController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    // Comes before the pause check, so a fade is still drawn while the game is paused.
    if (m_trajectoryFading) {
        const float fade = controller->Tuning().Feel.TrajectoryFade;
        // With a fade of 0.5 seconds, 0.2 seconds in gives 0.6. The lower bound yields exactly 0,
        // which the comparison below depends on.
        m_trajectoryAlpha = std::max(0.0f, (m_trajectoryFadeStart + fade - Time::unscaledTime()) / fade);
        drawTrajectory(transform().position2D(), m_launchVelocity, m_trajectoryAlpha, false);
        if (m_trajectoryAlpha == 0.0f) {
            // The flag must be cleared first, because hideTrajectory returns at once while it is
            // set.
            fadeTrajectory(false);
            hideTrajectory();
        }
    }
    if (PhysicsTime::IsPaused()) {
        return;
    }
    const bool attached = controller->IsAttached();
    m_isOnGround = controller->IsOnGround();
    // With JumpCount 2, a ground launch sets the count to 1 and allows an air jump; that one makes
    // it 2 and rules out another. With JumpCount 1 this never holds.
    const bool airJump = m_jumpCount > 0 && m_jumpCount < JumpCount;
    if (!airJump && controller->JumpType() == PlayerJumpType::Double) {
        // The type changes before the reset because ResetJumpCount reads it: a type still Double
        // would put the count back to 1.
        controller->SetJumpType(PlayerJumpType::Single);
        ResetJumpCount();
    }
    switch (controller->InputGate().Read()) {
        case PlayerInputGate::Phase::Began:
            m_startPosition = controller->InputGate().PressPosition();
            m_validMouseDrag = false;
            m_launchVelocity = {};
            m_aiming = true;
            break;
        case PlayerInputGate::Phase::Held:
            if (m_aiming) {
                Aim(attached, airJump, PressWorld());
            }
            break;
        case PlayerInputGate::Phase::Ended:
            m_aiming = false;
            // The preview is visible only after Aim has accepted the drag, so a short pull or one
            // made in mid-air without a jump ends here with no launch.
            if (m_trajectoryVisible && !m_trajectoryFading) {
                ReleaseAim(attached, airJump, PressWorld());
            }
            hideSlingshot();
            m_validMouseDrag = false;
            break;
        case PlayerInputGate::Phase::Cancelled:
            m_aiming = false;
            hideSlingshot();
            hideTrajectory();
            break;
        case PlayerInputGate::Phase::Idle:
            break;
    }
}

Vector2 SlingshotProjectile::PressWorld() {
    PlayerController* controller = Controller();
    // Projected again at each call, so the press and the pointer go through the same camera view
    // even if the camera moves during the drag.
    return controller->InputGate().PressWorld().value_or(ToWorld(m_startPosition));
}

void SlingshotProjectile::Aim(bool attached, bool airJump, Vector2 start) {
    m_currentPosition = PointerWorld();
    // Points from the finger back to the press, so pulling left and down launches right and up.
    const Vector2 d = start - m_currentPosition;
    const CharacterTuning::FeelValues& feel = Controller()->Tuning().Feel;
    m_validMouseDrag = d.Magnitude() > feel.MinimumDrag;
    m_launchVelocity = d * feel.LaunchScale;
    const float maxVelocity = Controller()->Tuning().MaxLaunchSpeed;
    // Shortens the velocity but keeps its direction: (30, 40) with a maximum of 25 becomes (15,
    // 20).
    if (m_launchVelocity.Magnitude() > maxVelocity) {
        m_launchVelocity = m_launchVelocity.Normalized() * maxVelocity;
    }
    if ((m_isOnGround || attached || airJump) && m_validMouseDrag) {
        // First frame of a new preview. It also ends a fade left from the previous launch, which
        // would otherwise keep changing the alpha.
        if (!m_trajectoryVisible) {
            m_trajectoryVisible = true;
            m_trajectoryAlpha = 1.0f;
            fadeTrajectory(false);
        }
        // Worked back from the clamped velocity, so the band stops stretching at full power: with
        // a scale of 5 and a maximum of 25 it is at most 5 units long.
        drawSlingshot(start, start - m_launchVelocity * (1.0f / feel.LaunchScale));
        drawTrajectory(transform().position2D(), m_launchVelocity, m_trajectoryAlpha, true);
        if (PlayerFace* face = Controller()->Face()) {
            // Screen pixels run down; the face wants the drag with y up.
            const Vector2 drag = m_startPosition - Input::mousePosition();
            face->MoveFace(Vector2(drag.x, -drag.y).Normalized());
        }
    } else if (m_trajectoryVisible) {
        // The drag became too short or the footing was lost. Hiding the preview also keeps a
        // release from launching.
        hideSlingshot();
        hideTrajectory();
    }
}

void SlingshotProjectile::ReleaseAim(bool attached, bool airJump, Vector2 start) {
    PlayerController* controller = Controller();
    // Measured to the position of the last Aim, the one the launch velocity came from, not to
    // where the finger is now.
    m_validMouseDrag = (m_currentPosition - start).Magnitude() > controller->Tuning().Feel.MinimumDrag;
    if (!((attached || airJump || m_isOnGround) && m_validMouseDrag)) {
        hideTrajectory();
        return;
    }
    const Vector2 from = transform().position2D();
    // One last prediction at full alpha; the fade goes on drawing these stored points while the
    // character flies away.
    drawTrajectory(from, m_launchVelocity, 1.0f, true);
    m_trajectoryVisible = false;
    fadeTrajectory(true);
    Rigidbody* body = controller->PreLaunch();
    if (body == nullptr) {
        return;
    }
    // Takes off the speed the body already has, so the sum is the aim itself: moving at (2, 0)
    // with an aim of (10, 5), it adds (8, 5).
    Launch(*body, m_launchVelocity - body->velocity());
    // Uses the attached state read before PreLaunch. A launch from a surface or the ground starts
    // the count at 1; an air jump adds to it.
    m_jumpCount = attached || m_isOnGround ? 1 : m_jumpCount + 1;
    Trace::Emit("launch", {{"pos", Pair(from)},
                           {"aim", Pair(m_launchVelocity)},
                           {"velocity", Pair(body->velocity())},
                           {"launches", m_launchCount},
                           {"jumps", m_jumpCount},
                           {"contact", Pair(m_contactPoint.XY())},
                           {"hasContact", m_hasContact}});
}

}  // namespace qw
