/*
 * Builds the player's character and runs it. SetupPlayer adds the body, shape, powers, trail and
 * face and must come before anything else. From then on Update turns presses into taps, holds and
 * aiming, while FixedUpdate tracks ground, safe height and rest. The sticky power decides which
 * body counts: Body answers with the carrier's while attached and the character's own otherwise.
 * The velocity and position each physics step records let the next step undo a collision that
 * granted a double jump.
 */
#include "player/PlayerController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsManager.h"
#include "input/CameraTargeter.h"
#include "level/LevelManager.h"
#include "objects/MovementPath.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"
#include "persist/PlayerAppearance.h"
#include "player/CharacterPowerBlast.h"
#include "player/CharacterPowerFloat.h"
#include "player/CharacterPowerResize.h"
#include "player/CharacterPowerSticky.h"
#include "player/PlayerDeadzone.h"
#include "player/PlayerDeath.h"
#include "player/PlayerFace.h"
#include "player/PlayerHeightLine.h"
#include "player/PlayerImpacts.h"
#include "player/SlingshotProjectile.h"

namespace qw {

namespace {

// Horizontal extent only; the height of the outline plays no part.
float WidthOf(const std::vector<Vector2>& points) {
    if (points.empty()) {
        return 0.0f;
    }
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](Vector2 a, Vector2 b) { return a.x < b.x; });
    return high->x - low->x;
}

// Without a main camera the screen point comes back unchanged.
Vector2 ToWorld(Vector2 screen) {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

void ResumeSlowTime() {
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->ResumeTime();
    }
}

// Null without a level manager. Callers test for that first and then compare pointers, so only
// this very material object counts as zero-G.
std::shared_ptr<const TouchItMaterial> ZeroGMaterial() {
    const LevelManager* levels = LevelManager::Instance();
    return levels != nullptr ? levels->MaterialList.ZeroGMaterial : nullptr;
}

}  // namespace

// The level manager's parent comes first; the one PolyShatter holds is used when there is no
// manager or it has none.
GameObject* PlayerController::LevelParent() {
    const LevelManager* levels = LevelManager::Instance();
    GameObject* parent = levels != nullptr ? levels->LevelParent.get() : nullptr;
    return parent != nullptr ? parent : PolyShatter::s_levelParent.get();
}

// Invalid stands for no flow at all, which also keeps FixedUpdate from judging whether the player
// is at rest.
GameState PlayerController::FlowState() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr ? flow->State() : GameState::Invalid;
}

// The order of steps matters, as later ones read what earlier ones stored. The material must not
// be null, since the shape is built from it.
void PlayerController::SetupPlayer(const PlayerAppearance& appearance,
                                   std::shared_ptr<const TouchItMaterial> playerMaterial,
                                   const CharacterTuning& tuning) {
    // Stored first because the trail, the jump type and the shape below all read it.
    m_tuning = tuning;
    m_jumpType = tuning.JumpType;
    GameObject& obj = gameObject();
    obj.SetLayer(PhysicsLayers::NameToLayer("Characters"));
    // Contacts reach the impacts in the order they always had: before the
    // object behaviour's own handlers.
    m_impacts = obj.AddComponent<PlayerImpacts>();
    m_death = obj.AddComponent<PlayerDeath>();
    obj.AddComponent<SlingshotProjectile>();
    CameraTargeter::SetTarget(obj.transform());
    CameraTargeter::MoveCameraInstantlyToPosition(obj.transform().position2D());
    m_playerMaterial = std::move(playerMaterial);
    MakeTrail(appearance.PlayerColor);
    // Comes after the SlingshotProjectile is added, since the jump count is kept there.
    SetJumpType(m_jumpType);

    Rigidbody* body = obj.GetComponent<Rigidbody>();
    // A body already on the object keeps its own mass and gravity settings.
    if (body == nullptr) {
        body = obj.AddComponent<Rigidbody>();
        body->SetUseAutoMass(true);
        body->SetGravityScale(m_playerMaterial->GravityScale);
    }
    TouchIt* ti = obj.GetComponent<TouchIt>();
    if (ti == nullptr) {
        ti = obj.AddComponent<TouchIt>();
        ti->Material = m_playerMaterial;
        ti->Id = obj.name();
        ti->Init();
    }
    // The own body is held here once; the sticky power replaces it on a detach.
    body->SetBullet(true);
    ti->Body = RefTo(body);
    // Must be set before RestoreShape, which hands the new collider and renderer on to it. The
    // renderer is coloured after that, once the mesh has been built.
    m_touchIt = RefTo(ti);
    RestoreShape();
    if (MeshRenderer* renderer = obj.GetComponent<MeshRenderer>()) {
        renderer->SetColor(appearance.PlayerColor);
        // The outline is anchored to the body and follows it up.
        renderer->SetSortingLayer(s_drawLayer);
    }

    m_powerSticky = RefTo(obj.AddComponent<CharacterPowerSticky>());
    m_powerResize = RefTo(obj.AddComponent<CharacterPowerResize>());
    m_powerBlast = RefTo(obj.AddComponent<CharacterPowerBlast>());
    m_powerFloat = RefTo(obj.AddComponent<CharacterPowerFloat>());
    // All four are disabled alike, and then only the sticky and resize powers are enabled.
    for (CharacterPower* power : Powers()) {
        power->Disable(nullptr);
    }
    m_powerSticky->SetEnabled(true);
    m_powerResize->SetEnabled(true);

    if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
        deadzone->ResetHeight(transform().position2D().y);
    }
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->ResetHeight();
    }
    if (GameObject* leftover = PlayerDeath::s_deathPositionObject.get()) {
        leftover->Destroy();
    }
    // Rest is counted from here, so a new character is not at rest until RestTime has gone by.
    m_lastActiveTime = Time::unscaledTime();
    MoveTo(transform().position2D());
    m_face = RefTo(PlayerFace::Create(obj, appearance));
    // Done after the shape, whose radius it uses, and before sticking, so that the search for
    // ground starts from the surface.
    PlaceOnSurfaceBelow();

    m_powerSticky->Activate();
    m_powerSticky->StickOnGround();
    // The activation made by setup is wiped from the history, so HasActivatedSticky reports only
    // later ones.
    m_powerSticky->ClearHasActivated();
    // Set last, so an attach made during setup does not reach OnStick.
    m_powerSticky->OnAttach = [this] { OnStick(); };
}

// The look keeps its built-in defaults when there is no data manager.
void PlayerController::MakeTrail(Color playerColor) {
    GameplayData::TrailLook look;
    if (const DataManager* data = DataManager::Instance()) {
        look = data->GameplayData().Trail;
    }
    GameObject* trailObject = gameObject().scene().CreateObject("Trail", &gameObject());
    trailObject->transform().SetLocalPosition(Vector3(0, 0, 1));
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    // The tuning multiplies both ends, so a wide trail keeps the same taper. The time below is
    // twice the length: a TrailLength of 0.5 gives 1.
    trail->SetWidth(m_tuning.TrailWidth * look.StartWidth, m_tuning.TrailWidth * look.EndWidth);
    trail->SetColors(playerColor.WithAlpha(look.StartAlpha), playerColor.WithAlpha(look.EndAlpha));
    trail->SetTime(m_tuning.TrailLength * 2.0f);
    m_trail = RefTo(trail);
}

// Moves the centre one radius off the surface along its normal, so the circle touches the point
// hit, on slopes too. A hit at (3, 2) with normal (0, 1) and radius 1 puts the centre at (3, 3).
// With nothing in reach the character stays where it is.
void PlayerController::PlaceOnSurfaceBelow() {
    const PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    const RaycastHit hit = world.Raycast(transform().position2D(), {0.0f, -1.0f}, s_spawnRayDistance,
                                         PhysicsLayers::GetMask({"Object"}), false);
    if (hit) {
        MoveTo(hit.point + hit.normal * ScaledRadius());
    }
}

// An entry is null when that power does not exist, as before SetupPlayer.
std::vector<CharacterPower*> PlayerController::Powers() const {
    return {m_powerResize.get(), m_powerBlast.get(), m_powerSticky.get(), m_powerFloat.get()};
}

// These queries may be asked without a sticky or resize power: they then answer false, null or a
// zero vector, and 1 for a scale, which changes nothing when multiplied. A zero position is
// therefore no proof of an attachment; ask IsAttached for that.
bool PlayerController::IsSticky() const { return m_powerSticky && m_powerSticky->IsActivated(); }
bool PlayerController::IsAttached() const { return m_powerSticky && m_powerSticky->IsAttached(); }
GameObject* PlayerController::AttachedObject() const {
    return m_powerSticky ? m_powerSticky->AttachedObject() : nullptr;
}
TouchIt* PlayerController::AttachedTouchIt() const {
    return m_powerSticky ? m_powerSticky->AttachedTouchIt() : nullptr;
}
Collider* PlayerController::AttachedCollider() const {
    return m_powerSticky ? m_powerSticky->AttachedCollider() : nullptr;
}
Vector2 PlayerController::AttachedPosition() const {
    return m_powerSticky ? m_powerSticky->AttachedPosition() : Vector2();
}
Vector2 PlayerController::AttachedLocalContactPoint() const {
    return m_powerSticky ? m_powerSticky->AttachedLocalContactPoint() : Vector2();
}
float PlayerController::AttachedScale() const { return m_powerSticky ? m_powerSticky->AttachedScale() : 1.0f; }
float PlayerController::Scale() const { return m_powerResize ? m_powerResize->Scale() : 1.0f; }
bool PlayerController::HasActivatedSticky() const { return m_powerSticky && m_powerSticky->HasActivated(); }
// One activation is not enough here: a count of 1 still answers false, and 2 is the first to
// answer true.
bool PlayerController::HasActivatedResize() const { return m_powerResize && m_powerResize->ActivatedCount() > 1; }
float PlayerController::GravityScale() const { return m_playerMaterial ? m_playerMaterial->GravityScale : 1.0f; }
SlingshotProjectile* PlayerController::Slingshot() const { return gameObject().GetComponent<SlingshotProjectile>(); }

// Frees the character from its carrier and returns the body to launch. That is the one Detach
// hands back, when it gives one, since detaching replaces the body; otherwise it is whatever Body
// answers.
Rigidbody* PlayerController::PreLaunch() {
    CharacterPowerSticky* sticky = m_powerSticky.get();
    if (sticky != nullptr && sticky->enabled() && sticky->IsActivated()) {
        const auto zeroG = ZeroGMaterial();
        // Leaving a zero-G carrier gives the character its own material back, while the spiked
        // outline stays.
        if (zeroG && m_touchIt && m_touchIt->Material == zeroG) {
            SetSpikey(m_playerMaterial, false);
        }
        m_isLaunching = true;
        // UpdateTapsAndHolds counts this down and clears the flag below zero. From 1 the next
        // update reaches 0 and keeps the flag, and the one after reaches -1 and clears it.
        m_isLaunchingDelay = 1;
        if (Rigidbody* freed = sticky->Detach(false)) {
            return freed;
        }
    }
    return Body();
}

void PlayerController::SetJumpType(PlayerJumpType jumpType) {
    m_jumpType = jumpType;
    if (SlingshotProjectile* slingshot = Slingshot()) {
        // Jumps already used are forgotten before the new limit is set: 2 for Double and 1 for
        // anything else.
        slingshot->ResetJumpCount();
        slingshot->JumpCount = jumpType == PlayerJumpType::Double ? 2 : 1;
    }
}

// The flag marks a double jump granted during play. One that comes from the tuning does not set
// it, so OnStick leaves that alone.
void PlayerController::EnableDoubleJump() {
    SetJumpType(PlayerJumpType::Double);
    m_doubleJumpEnabled = true;
}

// Gives a second jump and slows time. The flag set first makes the next FixedUpdate put back the
// velocity and position recorded before the collision and turn the trail on again.
void PlayerController::GrantDoubleJump() {
    m_adjustTrail = true;
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->SlowTime(m_tuning.Feel.DoubleJumpSlow, 0.0f, nullptr);
    }
    // The trail keeps no point of the step about to be undone.
    if (TrailRenderer* trail = m_trail.get()) {
        trail->SetEmitting(false);
    }
    EnableDoubleJump();
}

// Sticking ends a granted double jump and the slow time that came with it. Ordinary attaches
// return at once.
void PlayerController::OnStick() {
    if (!m_doubleJumpEnabled) {
        return;
    }
    m_doubleJumpEnabled = false;
    SetJumpType(PlayerJumpType::Single);
    ResumeSlowTime();
}

// Goes by the tuning, so a shape modifier takes effect here.
void PlayerController::RestoreShape() {
    switch (m_tuning.Shape) {
        case PlayerShape::Square:
            SetSquare();
            break;
        case PlayerShape::Pentagon:
            SetPentagon();
            break;
        case PlayerShape::Triangle:
            SetTriangle();
            break;
        case PlayerShape::Circle:
            SetCircle();
            break;
    }
}

// The outline is kept because SetMaterial rebuilds the mesh from it. The collider is looked up
// only after the mesh is made, and the TouchIt gets the same references so that both agree.
void PlayerController::SetShape(const Points& outline) {
    m_shapePoints = outline;
    PolyCreate::CreatePolyMesh(gameObject(), m_shapePoints, *m_playerMaterial);
    m_size = WidthOf(m_shapePoints);
    m_collider = RefTo(gameObject().GetComponent<PolygonCollider>());
    if (TouchIt* ti = m_touchIt.get()) {
        ti->Collider = m_collider;
        ti->Renderer = RefTo(gameObject().GetComponent<MeshRenderer>());
    }
}

// The radius must be set before the points are made from it. ClimbHeight relies on it later.
void PlayerController::SetCircle() {
    m_radius = 1.0f;
    SetShape(PolyCreate::GetCirclePoints(32, m_radius));
}

// This and the next three change the outline and m_size but leave m_radius at its last value.
void PlayerController::SetSquare() { SetShape(PolyCreate::GetEdgedSquarePoints(2.0f, 0.1f)); }
void PlayerController::SetPentagon() { SetShape(PolyCreate::GetCirclePoints(5, 1.5f)); }
void PlayerController::SetTriangle() { SetShape(PolyCreate::GetCirclePoints(3, 1.5f)); }
void PlayerController::SetStar() { SetShape(PolyCreate::GetStarPoints(18, 1.3f, 0.9f)); }

void PlayerController::SetSpikey(bool spikeyCollision) { SetSpikey(m_playerMaterial, spikeyCollision); }

// Draws twelve spikes but normally collides as a plain circle of radius 1.1, so that the spikes do
// not catch. m_shapePoints is left alone, which is why a later SetMaterial brings the earlier
// outline back.
void PlayerController::SetSpikey(std::shared_ptr<const TouchItMaterial> material, bool spikeyCollision) {
    constexpr int kSpikes = 12;
    m_radius = 1.1f;
    const Points ring = PolyCreate::GetCirclePoints(kSpikes, 1.1f);
    Points outline;
    for (int i = 0; i < kSpikes; ++i) {
        // The ring is scaled once more, from 1.1 to 1.21. The remainder closes it: for i = 11 the
        // edge runs from point 11 to point 0.
        const Points edge = PolyCreate::GetSpikeyLine(ring[static_cast<size_t>(i)] * 1.1f,
                                                      ring[static_cast<size_t>((i + 1) % kSpikes)] * 1.1f, 1, false,
                                                      true, 0.5f);
        outline.insert(outline.end(), edge.begin(), edge.end());
    }
    const Points collision = spikeyCollision ? outline : PolyCreate::GetCirclePoints(32, 1.1f);
    PolyCreate::CreatePolyMesh(gameObject(), outline, *material, collision);
    if (TouchIt* ti = m_touchIt.get()) {
        ti->Material = material;
    }
    // Measured on the collision outline, so the size leaves out spikes that are only drawn.
    m_size = WidthOf(collision);
    m_collider = RefTo(gameObject().GetComponent<PolygonCollider>());
}

// Rebuilds the last outline set by SetShape in the new material, which must not be null.
void PlayerController::SetMaterial(std::shared_ptr<const TouchItMaterial> material) {
    PolyCreate::CreatePolyMesh(gameObject(), m_shapePoints, *material);
    if (TouchIt* ti = m_touchIt.get()) {
        ti->Material = material;
    }
    if (Rigidbody* body = Body()) {
        body->SetGravityScale(material->GravityScale);
        // Density matters only when the body works its mass out from its colliders; a mass set by
        // hand is left alone.
        if (PolygonCollider* collider = m_collider.get(); collider != nullptr && body->useAutoMass()) {
            collider->SetDensity(material->Density);
        }
    }
}

void PlayerController::RestoreMaterial() { SetMaterial(m_playerMaterial); }

// While attached, callers that read velocity from this body see the carrier's motion.
Rigidbody* PlayerController::Body() const {
    if (IsAttached()) {
        // Attached to a carrier with no body, the own body is the one going
        // at the end of the frame.
        Rigidbody* carrier = m_powerSticky->AttachedBody();
        return carrier != nullptr ? carrier : gameObject().GetComponent<Rigidbody>();
    }
    const TouchIt* ti = m_touchIt.get();
    return ti != nullptr ? ti->Body.get() : nullptr;
}

// Takes on the look of a zero-G carrier: spikes in its material with a round collision shape.
// Other carriers change nothing. PreLaunch gives the character's own material back.
void PlayerController::MatchZeroGCarrier(const TouchIt& carrier) {
    const auto zeroG = ZeroGMaterial();
    if (!zeroG || carrier.Material != zeroG) {
        return;
    }
    SetSpikey(zeroG, false);
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition(Vector3(p.x, p.y, p.z + s_zeroGDepthOffset));
}

// Puts the depth back to 0 as well.
void PlayerController::MoveTo(Vector2 position) { transform().SetPosition(Vector3(position, 0.0f)); }

void PlayerController::Stick() {
    if (CharacterPowerSticky* sticky = m_powerSticky.get()) {
        sticky->StickOnGround();
    }
}

// Detaching with remainSticky leaves the power on; otherwise Toggle switches it off. The test for
// an active power is needed because Toggle would switch an inactive one on.
void PlayerController::Detach(bool remainSticky) {
    CharacterPowerSticky* sticky = m_powerSticky.get();
    if (sticky == nullptr || !sticky->IsActivated()) {
        return;
    }
    if (remainSticky) {
        sticky->Detach(true);
    } else {
        sticky->Toggle();
    }
}

// The tap flag and the power's own record are two separate histories, and both must be cleared
// together.
void PlayerController::ClearStickyActivatedHistory() {
    m_hasTappedSticky = false;
    if (m_powerSticky) {
        m_powerSticky->ClearHasActivated();
    }
}

void PlayerController::ClearResizeActivatedHistory() {
    if (m_powerResize) {
        m_powerResize->ClearHasActivated();
    }
}

// Opens or closes the overview of the whole level. Closing undoes the opening step by step, except
// that the dead zone's camera limit returns after a delay.
void PlayerController::ZoomOnLevel(bool onLevel) {
    Routines& routines = gameObject().scene().routines();
    // The camera limit comes back only after the last view has closed.
    routines.Cancel(m_deadzoneCameraRoutine);
    if (onLevel) {
        // The game is paused while the overview shows: physics steps do not run.
        CameraTargeter::SetUpdateType(CameraUpdateType::LateUpdate);
        // Stored before the level's extents are added, so that closing brings back the earlier
        // targets without them.
        CameraTargeter::CacheTargets();
        CameraTargeter::DisableInfluences();
        if (const LevelManager* levels = LevelManager::Instance();
            levels != nullptr && levels->LevelExtentMin() != nullptr && levels->LevelExtentMax() != nullptr) {
            CameraTargeter::AddTarget(*levels->LevelExtentMin());
            CameraTargeter::AddTarget(*levels->LevelExtentMax());
        }
        m_isZoomOnLevel = true;
        if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
            deadzone->SetCameraActive(false);
        }
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->GreyScale(0.5f);
        }
        return;
    }
    CameraTargeter::SetUpdateType(CameraUpdateType::FixedUpdate);
    CameraTargeter::RestoreTargets();
    CameraTargeter::EnableInfluences();
    m_isZoomOnLevel = false;
    // The handle is kept so that reopening the overview within the delay can cancel this. The
    // manager and the dead zone are looked up when it fires, as either may have gone by then. The
    // scaled clock stretches the delay while time is slowed.
    m_deadzoneCameraRoutine = routines.After(
        s_deadzoneCameraDelay,
        [] {
            const GameStateManager* flow = GameStateManager::Instance();
            PlayerDeadzone* deadzone = PlayerDeadzone::Instance();
            // Without a game flow the limit comes back as in a normal game; only Sandbox keeps it
            // off.
            if (deadzone != nullptr && (flow == nullptr || flow->Mode != GameMode::Sandbox)) {
                deadzone->SetCameraActive(true);
            }
        },
        Routines::Clock::Scaled, &gameObject());
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->GreyScale(0.0f);
    }
}

void PlayerController::Update() {
    UpdateTapsAndHolds();
}

// Shifts the view along the aim, limited so that the character itself stays in sight inside the
// margin. With a half height of 10, an aspect of 2, a margin of 0.2 and a radius of 1, the limits
// are 20 * 0.8 - 1 = 15 across and 7 up, so an offset of (18, 5) becomes (15, 5).
Vector2 PlayerController::LookAhead(Vector2 aim) const {
    Vector2 offset = aim * m_tuning.Feel.LookAhead;
    const Camera* camera = Camera::Main();
    // A height of zero would divide by zero below, so the offset is returned without a limit.
    if (camera == nullptr || camera->pixelHeight() <= 0) {
        return offset;
    }
    const float keep = 1.0f - DataManager::CameraFraming().AimMargin;
    const float halfHeight = camera->orthographicSize();
    const float halfWidth = halfHeight * static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight());
    // Never below zero, since clamp needs its lower bound not to exceed the upper one. A character
    // too big for the view gets no shift on that axis.
    const float reachX = std::max(0.0f, halfWidth * keep - ScaledRadius());
    const float reachY = std::max(0.0f, halfHeight * keep - ScaledRadius());
    return {std::clamp(offset.x, -reachX, reachX), std::clamp(offset.y, -reachY, reachY)};
}

// Acts only when the preview appears or goes: m_slowTargeting remembers that time was slowed, so
// it is slowed once and resumed once for each aim.
void PlayerController::UpdateSlowTargeting(bool previewVisible) {
    if (m_tuning.TargettingSpeed != PlayerTargettingSpeed::Slow) {
        return;
    }
    if (previewVisible && !m_slowTargeting) {
        m_slowTargeting = true;
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->SlowTime(m_tuning.Feel.SlowTargeting, 0.0f, nullptr);
        }
    } else if (!previewVisible && m_slowTargeting) {
        m_slowTargeting = false;
        ResumeSlowTime();
    }
}

// Sorts each press into one of three: a drag or aim, a hold that resizes, or a tap that toggles
// the sticky power. m_mouseInterrupted rules out the last two, and m_mouseHolding rules out the
// tap.
void PlayerController::UpdateTapsAndHolds() {
    GameStateManager* flow = GameStateManager::Instance();
    // The ready flag is set at the end of an earlier update, so play starts on the update after
    // the player first does something.
    if (flow != nullptr && flow->State() == GameState::WaitForPlayerStart && m_readyPlayerStart) {
        flow->SetState(GameState::Playing);
    }
    SlingshotProjectile* slingshot = Slingshot();
    const bool previewVisible = slingshot != nullptr && slingshot->TrajectoryVisible();
    UpdateSlowTargeting(previewVisible);
    switch (m_inputGate.Read()) {
        case PlayerInputGate::Phase::Began:
            if (m_isZoomOnLevel) {
                ZoomOnLevel(false);
            }
            // Cleared only by a new press. A drag that comes back to its starting point therefore
            // still counts as a drag.
            m_mouseInterrupted = false;
            break;
        case PlayerInputGate::Phase::Held: {
            if (previewVisible || (slingshot != nullptr && slingshot->ValidMouseDrag())) {
                m_mouseInterrupted = true;
            }
            // With several targets the framing is left alone. The preview being visible already
            // means that the slingshot exists.
            if (previewVisible && !CameraTargeter::HasMultipleTargets()) {
                CameraTargeter::SetOffset(LookAhead(slingshot->LaunchVelocity()));
            }
            // In world units as a script gave them, else under the camera now.
            const Vector2 press = m_inputGate.PressWorld().value_or(ToWorld(m_inputGate.PressPosition()));
            // When no world position is given, both ends are converted with the camera as it is
            // now, so a camera that moved since the press does not look like a drag.
            const Vector2 d = press - Input::mouseWorldPosition().value_or(ToWorld(Input::mousePosition()));
            if (d.Magnitude() > m_tuning.Feel.HoldTolerance) {
                m_mouseInterrupted = true;
            } else if (!m_mouseInterrupted && Time::unscaledTime() - m_inputGate.PressTime() > m_tuning.Feel.HoldDelay &&
                       !m_mouseHolding) {
                // Set before activating, so the resize power starts once per hold and not on every
                // update.
                m_mouseHolding = true;
                if (m_powerResize) {
                    m_powerResize->Activate();
                }
            }
            break;
        }
        case PlayerInputGate::Phase::Ended:
            // Letting go of an aimed shot uses up the granted double jump, so normal time returns
            // without waiting for OnStick.
            if (previewVisible && m_doubleJumpEnabled) {
                m_doubleJumpEnabled = false;
                ResumeSlowTime();
            }
            // Tested before m_mouseHolding is cleared below; otherwise the end of a hold would
            // also count as a tap.
            if (!previewVisible && !m_mouseInterrupted && !m_mouseHolding) {
                OnTap();
            }
            CameraTargeter::ClearOffset();
            if (m_powerResize) {
                m_powerResize->Deactivate(nullptr);
            }
            m_mouseHolding = false;
            break;
        case PlayerInputGate::Phase::Cancelled:
            m_mouseHolding = false;
            break;
        case PlayerInputGate::Phase::Idle:
            break;
    }
    // Aiming, resizing or letting go of the surface each count as the player's start. Once set,
    // the flag is not cleared here.
    if (!m_readyPlayerStart &&
        (previewVisible || (m_powerResize && m_powerResize->HasActivated()) || !IsSticky())) {
        m_readyPlayerStart = true;
    }
    if (m_isLaunching && --m_isLaunchingDelay < 0) {
        m_isLaunching = false;
    }
}

// The carrier is asked for after the toggle, so it is found only when the tap has just attached
// the character; after letting go there is none.
void PlayerController::OnTap() {
    if (!m_powerSticky) {
        return;
    }
    m_powerSticky->Toggle();
    m_hasTappedSticky = true;
    if (const TouchIt* carrier = AttachedTouchIt()) {
        MatchZeroGCarrier(*carrier);
    }
}

// Restores first, then records. Reading the velocity before the restore would store the slowed
// value as the one to go back to.
void PlayerController::FixedUpdate() {
    Rigidbody* body = Body();
    if (m_adjustTrail) {
        // Undo the step in which a shattering object slowed the character.
        if (body != nullptr) {
            // If the character flew at 12 and breaking an object cut that to 5, the 12 recorded in
            // the step before is set again here.
            body->SetVelocity(m_prevVelocity);
            body->SetPosition(m_prevPos);
        }
        // Emission resumes only once the position is back, so the trail shows no kink.
        if (TrailRenderer* trail = m_trail.get()) {
            trail->SetEmitting(true);
        }
        m_adjustTrail = false;
    }
    const MovementPath* path = m_powerSticky ? m_powerSticky->AttachedPath() : nullptr;
    // On a carrier that follows a path, the speed is taken from the path and not from the body.
    if (path != nullptr) {
        m_prevVelocity = path->Velocity();
    } else {
        m_prevVelocity = body != nullptr ? body->velocity() : Vector2();
    }

    const bool was = m_isOnGround;
    m_isOnGround = CheckGround();
    if (m_isOnGround != was) {
        // The time of landing, which the safe-ground test below measures from. It is read only
        // while on the ground, so the zero is not used.
        m_onGroundTime = m_isOnGround ? Time::unscaledTime() : 0.0f;
        Trace::Emit("ground", {{"onGround", m_isOnGround}, {"kinematic", m_groundIsKinematic}, {"object", m_groundName},
                               {"y", transform().position2D().y}});
    }
    // Standing must last longer than SafeGroundTime to count, so brushing past a ledge records
    // nothing.
    if (m_isOnGround && m_groundIsKinematic && Time::unscaledTime() - m_onGroundTime > m_tuning.Feel.SafeGroundTime) {
        RecordSafeHeight();
    }
    // Being attached counts at once, with no waiting time, but not on a carrier that follows a
    // path or has a dynamic body.
    if (IsAttached() && path == nullptr) {
        const Rigidbody* carrier = m_powerSticky->AttachedBody();
        if (carrier == nullptr || carrier->bodyType() != Rigidbody::BodyType::Dynamic) {
            RecordSafeHeight();
        }
    }
    // Stored after the restore and the ground checks; this is the place the next step goes back to
    // if a double jump is granted before it.
    m_prevPos = transform().position2D();
    const GameState state = FlowState();
    // In other states the last answer about rest stays as it was.
    if (state == GameState::Playing || state == GameState::WaitForPlayerStart) {
        CheckIfPlayerAtRest();
    }
}

// Casts the character's circle along gravity, so with gravity reversed the ground is what lies
// above.
bool PlayerController::CheckGround() {
    // Cleared first, because the loop below only ever sets it.
    m_groundIsKinematic = false;
    const PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    const Vector2 down = world.gravity().Normalized();
    const auto hits = world.CircleCastAll(transform().position2D(), ScaledRadius(), down, s_groundCheckDistance,
                                          PhysicsLayers::GetMask({"Object"}), false);
    // Taken from the first hit and used only for the trace.
    m_groundName = hits.empty() ? std::string() : hits.front().collider->gameObject().name();
    // One hit that is not dynamic is enough, even among dynamic ones. A collider with no body
    // counts as fixed ground.
    for (const RaycastHit& hit : hits) {
        const Rigidbody* body = hit.collider->attachedRigidbody();
        if (body == nullptr || body->bodyType() != Rigidbody::BodyType::Dynamic) {
            m_groundIsKinematic = true;
        }
    }
    return !hits.empty();
}

// Takes out the height gained by growing. On a surface at 3, a radius of 1 puts the centre at 4
// and a scaled radius of 2 puts it at 5, but both give 4.
float PlayerController::ClimbHeight() const { return transform().position2D().y - (ScaledRadius() - m_radius); }

// The safe height only rises: after 8, a 6 is ignored and a 9 is passed on to the height line and
// the dead zone.
void PlayerController::RecordSafeHeight() {
    const float y = ClimbHeight();
    if (y > m_safeHeight) {
        m_safeHeight = y;
        Trace::Emit("safeHeight", {{"y", y}});
        if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
            line->SetHeight(y, true);
        }
        if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
            deadzone->SetHeight(y);
        }
    }
}

// At rest means that the speed has stayed at or below SlowMovement for longer than RestTime.
// Aiming always counts as not at rest.
void PlayerController::CheckIfPlayerAtRest() {
    const bool was = m_playerAtRest;
    const SlingshotProjectile* slingshot = Slingshot();
    if (slingshot != nullptr && slingshot->TrajectoryVisible()) {
        m_playerAtRest = false;
    } else if (const Rigidbody* body = Body()) {
        const float now = Time::unscaledTime();
        // The speed is taken at the character's own position, so riding on a turning carrier
        // counts as movement even when its centre stands still.
        if (body->GetPointVelocity(transform().position2D()).Magnitude() > m_tuning.Feel.SlowMovement) {
            m_lastActiveTime = now;
        }
        m_playerAtRest = now - m_lastActiveTime > m_tuning.Feel.RestTime;
    }
    if (m_playerAtRest != was) {
        Trace::Emit("rest", {{"atRest", m_playerAtRest}, {"pos", {transform().position2D().x, transform().position2D().y}}});
    }
}

// Does nothing once the face is gone, so callers need not check.
void PlayerController::ChangeFace(PlayerFaceExpression expression) {
    if (PlayerFace* face = m_face.get()) {
        face->ChangeFace(expression);
    }
}

}  // namespace qw
