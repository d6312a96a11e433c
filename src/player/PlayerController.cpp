#include "player/PlayerController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "flow/DataManager.h"
#include "flow/FlowCloud.h"
#include "flow/FlowPlayerAids.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsManager.h"
#include "input/CameraTargeter.h"
#include "level/LevelManager.h"
#include "level/LevelSavePoint.h"
#include "level/MovementPath.h"
#include "objects/FloatForce.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItEffects.h"
#include "objects/TouchItMaterial.h"
#include "persist/DataStore.h"
#include "persist/PlayerAppearance.h"
#include "player/CharacterPowerBlast.h"
#include "player/CharacterPowerFloat.h"
#include "player/CharacterPowerResize.h"
#include "player/CharacterPowerSticky.h"
#include "player/PlayerDeadzone.h"
#include "player/PlayerFace.h"
#include "player/PlayerHeightLine.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"
#include "player/VectorAngle.h"

namespace qw {

namespace {

float WidthOf(const std::vector<Vector2>& points) {
    if (points.empty()) {
        return 0.0f;
    }
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](Vector2 a, Vector2 b) { return a.x < b.x; });
    return high->x - low->x;
}

Vector2 ToWorld(Vector2 screen) {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

bool PressInBottomBand() {
    const Camera* camera = Camera::Main();
    const float height = camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 0.0f;
    return Input::GetMouseButtonDown() &&
           Input::mousePosition().y > height * (1.0f - PlayerController::s_bottomIgnoreInputPercent);
}

void ResumeSlowTime() {
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->ResumeTime();
    }
}

std::shared_ptr<const TouchItMaterial> ZeroGMaterial() {
    const LevelManager* levels = LevelManager::Instance();
    return levels != nullptr ? levels->MaterialList.ZeroGMaterial : nullptr;
}

GameObject* LevelParent() {
    const LevelManager* levels = LevelManager::Instance();
    GameObject* parent = levels != nullptr ? levels->LevelParent.get() : nullptr;
    return parent != nullptr ? parent : PolyShatter::s_levelParent.get();
}

// Head-on blows count fully, glancing ones a fifth.
float ImpactAngleFactor(float angleDegrees) { return Clamp(1.0f - angleDegrees / 90.0f, 0.2f, 1.0f); }

// Cracks take the colour of the object's outline, white without one.
Color OutlineColor(const TouchIt& ti) {
    const LineRenderer* outline = ti.Outline.get();
    return outline != nullptr ? outline->startColor() : Color::White();
}

// The score display is not built yet; its count goes to the trace.
void ShowScore(int from, int to) { Trace::Emit("score", {{"from", from}, {"to", to}}); }

GameState FlowState() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr ? flow->State() : GameState::Invalid;
}

}  // namespace

void PlayerController::SetupPlayer(const PlayerAppearance& appearance,
                                   std::shared_ptr<const TouchItMaterial> playerMaterial) {
    GameObject& obj = gameObject();
    obj.SetLayer(PhysicsLayers::NameToLayer("Characters"));
    obj.AddComponent<SlingshotProjectile>();
    CameraTargeter::SetTarget(obj.transform());
    CameraTargeter::MoveCameraInstantlyToPosition(obj.transform().position2D());
    m_playerMaterial = std::move(playerMaterial);
    MakeTrail(appearance.PlayerColor);
    SetJumpType(m_jumpType);

    Rigidbody* body = obj.GetComponent<Rigidbody>();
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
    m_touchIt = RefTo(ti);
    RestoreShape();
    if (MeshRenderer* renderer = obj.GetComponent<MeshRenderer>()) {
        renderer->SetColor(appearance.PlayerColor);
    }

    m_powerSticky = RefTo(obj.AddComponent<CharacterPowerSticky>());
    m_powerResize = RefTo(obj.AddComponent<CharacterPowerResize>());
    m_powerBlast = RefTo(obj.AddComponent<CharacterPowerBlast>());
    m_powerFloat = RefTo(obj.AddComponent<CharacterPowerFloat>());
    for (CharacterPower* power : Powers()) {
        power->Disable(nullptr);
    }
    m_powerSticky->SetEnabled(true);
    m_powerResize->SetEnabled(true);

    if (GameStateManager* flow = GameStateManager::Instance(); flow != nullptr && flow->Seams().PlayerAids != nullptr) {
        flow->Seams().PlayerAids->ResetDeadzoneHeight(transform().position2D().y);
    }
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->ResetHeight();
    }
    if (GameObject* leftover = m_deathPositionObject.get()) {
        leftover->Destroy();
    }
    m_lastActiveTime = Time::unscaledTime();
    MoveTo(transform().position2D());
    m_face = RefTo(PlayerFace::Create(obj, appearance));
    UpdateBody(nullptr);
    PlaceOnSurfaceBelow();

    m_powerSticky->Activate();
    m_powerSticky->StickOnGround();
    m_powerSticky->ClearHasActivated();
    m_powerSticky->OnAttach = [this] { OnStick(); };
}

void PlayerController::MakeTrail(Color playerColor) {
    GameplayData::TrailLook look;
    if (const DataManager* data = DataManager::Instance()) {
        look = data->GameplayData().Trail;
    }
    GameObject* trailObject = gameObject().scene().CreateObject("Trail", &gameObject());
    trailObject->transform().SetLocalPosition(Vector3(0, 0, 1));
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->SetWidth(m_trailWidth * look.StartWidth, m_trailWidth * look.EndWidth);
    trail->SetColors(playerColor.WithAlpha(look.StartAlpha), playerColor.WithAlpha(look.EndAlpha));
    trail->SetTime(m_trailLength * 2.0f);
    m_trail = RefTo(trail);
}

void PlayerController::PlaceOnSurfaceBelow() {
    const PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    const RaycastHit hit = world.Raycast(transform().position2D(), {0.0f, -1.0f}, s_spawnRayDistance,
                                         PhysicsLayers::GetMask({"Object"}), false);
    if (hit) {
        MoveTo(hit.point + hit.normal * ScaledRadius());
    }
}

std::vector<CharacterPower*> PlayerController::Powers() const {
    return {m_powerResize.get(), m_powerBlast.get(), m_powerSticky.get(), m_powerFloat.get()};
}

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
bool PlayerController::HasActivatedResize() const { return m_powerResize && m_powerResize->ActivatedCount() > 1; }
float PlayerController::GravityScale() const { return m_playerMaterial ? m_playerMaterial->GravityScale : 1.0f; }
SlingshotProjectile* PlayerController::Slingshot() const { return gameObject().GetComponent<SlingshotProjectile>(); }

Rigidbody* PlayerController::PreLaunch() {
    CharacterPowerSticky* sticky = m_powerSticky.get();
    if (sticky != nullptr && sticky->enabled() && sticky->IsActivated()) {
        const auto zeroG = ZeroGMaterial();
        if (zeroG && m_touchIt && m_touchIt->Material == zeroG) {
            SetSpikey(m_playerMaterial, false);
        }
        m_isLaunching = true;
        m_isLaunchingDelay = 1;
        sticky->Detach(false);
    }
    return m_body.get();
}

void PlayerController::SetJumpType(PlayerJumpType jumpType) {
    m_jumpType = jumpType;
    if (SlingshotProjectile* slingshot = Slingshot()) {
        slingshot->ResetJumpCount();
        slingshot->JumpCount = jumpType == PlayerJumpType::Double ? 2 : 1;
    }
}

void PlayerController::EnableDoubleJump() {
    SetJumpType(PlayerJumpType::Double);
    m_doubleJumpEnabled = true;
}

void PlayerController::GrantDoubleJump() {
    m_adjustTrail = true;
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->SlowTime(s_doubleJumpSlowDuration, 0.0f, nullptr);
    }
    // The trail keeps no point of the step about to be undone.
    if (TrailRenderer* trail = m_trail.get()) {
        trail->SetEmitting(false);
    }
    EnableDoubleJump();
}

void PlayerController::OnStick() {
    if (!m_doubleJumpEnabled) {
        return;
    }
    m_doubleJumpEnabled = false;
    SetJumpType(PlayerJumpType::Single);
    ResumeSlowTime();
}

void PlayerController::RestoreShape() {
    switch (Shape) {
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

void PlayerController::SetCircle() {
    Radius = 1.0f;
    SetShape(PolyCreate::GetCirclePoints(32, Radius));
}

void PlayerController::SetSquare() { SetShape(PolyCreate::GetEdgedSquarePoints(2.0f, 0.1f)); }
void PlayerController::SetPentagon() { SetShape(PolyCreate::GetCirclePoints(5, 1.5f)); }
void PlayerController::SetTriangle() { SetShape(PolyCreate::GetCirclePoints(3, 1.5f)); }
void PlayerController::SetStar() { SetShape(PolyCreate::GetStarPoints(18, 1.3f, 0.9f)); }

void PlayerController::SetSpikey(bool spikeyCollision) { SetSpikey(m_playerMaterial, spikeyCollision); }

void PlayerController::SetSpikey(std::shared_ptr<const TouchItMaterial> material, bool spikeyCollision) {
    constexpr int kSpikes = 12;
    Radius = 1.1f;
    const Points ring = PolyCreate::GetCirclePoints(kSpikes, 1.1f);
    Points outline;
    for (int i = 0; i < kSpikes; ++i) {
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
    m_size = WidthOf(collision);
    m_collider = RefTo(gameObject().GetComponent<PolygonCollider>());
}

void PlayerController::SetMaterial(std::shared_ptr<const TouchItMaterial> material) {
    PolyCreate::CreatePolyMesh(gameObject(), m_shapePoints, *material);
    if (TouchIt* ti = m_touchIt.get()) {
        ti->Material = material;
    }
    if (Rigidbody* body = m_body.get()) {
        body->SetGravityScale(material->GravityScale);
        if (PolygonCollider* collider = m_collider.get(); collider != nullptr && body->useAutoMass()) {
            collider->SetDensity(material->Density);
        }
    }
}

void PlayerController::RestoreMaterial() { SetMaterial(m_playerMaterial); }

void PlayerController::UpdateBody(Rigidbody* body) {
    m_body = RefTo(body != nullptr ? body : gameObject().GetComponent<Rigidbody>());
    m_collider = RefTo(gameObject().GetComponent<PolygonCollider>());
    if (Rigidbody* own = m_body.get(); own != nullptr && !IsAttached()) {
        own->SetBullet(true);
    }
}

void PlayerController::MoveTo(Vector2 position) { transform().SetPosition(Vector3(position, 0.0f)); }

void PlayerController::Stick() {
    if (CharacterPowerSticky* sticky = m_powerSticky.get()) {
        sticky->StickOnGround();
    }
}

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

void PlayerController::ClearStickyActivatedHistory() {
    if (m_powerSticky) {
        m_powerSticky->ClearHasActivated();
    }
}

void PlayerController::ClearResizeActivatedHistory() {
    if (m_powerResize) {
        m_powerResize->ClearHasActivated();
    }
}

void PlayerController::ZoomOnLevel(bool onLevel) {
    Routines& routines = gameObject().scene().routines();
    // The camera limit comes back only after the last view has closed.
    routines.Cancel(m_deadzoneCameraRoutine);
    if (onLevel) {
        // The game is paused while the overview shows: physics steps do not run.
        CameraTargeter::SetUpdateType(CameraUpdateType::LateUpdate);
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
    m_deadzoneCameraRoutine = routines.After(
        s_deadzoneCameraDelay,
        [] {
            const GameStateManager* flow = GameStateManager::Instance();
            PlayerDeadzone* deadzone = PlayerDeadzone::Instance();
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

void PlayerController::UpdateTapsAndHolds() {
    GameStateManager* flow = GameStateManager::Instance();
    if (flow != nullptr && flow->State() == GameState::WaitForPlayerStart && m_readyPlayerStart) {
        flow->SetState(GameState::Playing);
    }
    if (Input::touchCount() > 1) {
        m_mouseDown = false;
        m_mouseHolding = false;
        return;
    }
    if (Input::IsPointerOverWidget(Input::mousePosition()) || PressInBottomBand()) {
        return;
    }
    if (Input::GetMouseButtonDown() && m_isZoomOnLevel) {
        ZoomOnLevel(false);
    }
    SlingshotProjectile* slingshot = Slingshot();
    const bool previewVisible = slingshot != nullptr && slingshot->TrajectoryVisible();
    const float now = Time::unscaledTime();
    if (Input::GetMouseButtonDown()) {
        m_mouseDownStartTime = now;
        m_mouseInterrupted = false;
        m_mouseDown = true;
        m_mouseDownPosition = Input::mousePosition();
    } else if (Input::GetMouseButton() && m_mouseDown) {
        if (previewVisible || (slingshot != nullptr && slingshot->ValidMouseDrag())) {
            m_mouseInterrupted = true;
        }
        if (previewVisible && !CameraTargeter::HasMultipleTargets()) {
            CameraTargeter::SetOffset(slingshot->LaunchVelocity() * s_lookAheadPercent);
        }
        const Vector2 d = ToWorld(m_mouseDownPosition) - ToWorld(Input::mousePosition());
        if (d.Magnitude() > s_holdMouseMovementTolerance) {
            m_mouseInterrupted = true;
        } else if (!m_mouseInterrupted && now - m_mouseDownStartTime > s_holdMouseDelay && !m_mouseHolding) {
            m_mouseHolding = true;
            if (m_powerResize) {
                m_powerResize->Activate();
            }
        }
    } else if (Input::GetMouseButtonUp() && m_mouseDown) {
        if (previewVisible && m_doubleJumpEnabled) {
            m_doubleJumpEnabled = false;
            ResumeSlowTime();
        }
        if (!previewVisible && !m_mouseInterrupted && !m_mouseHolding) {
            OnTap();
        }
        CameraTargeter::ClearOffset();
        if (m_powerResize) {
            m_powerResize->Deactivate(nullptr);
        }
        m_mouseHolding = false;
        m_mouseDown = false;
    }
    if (!m_readyPlayerStart &&
        (previewVisible || (m_powerResize && m_powerResize->HasActivated()) || !IsSticky())) {
        m_readyPlayerStart = true;
    }
    if (m_isLaunching && --m_isLaunchingDelay < 0) {
        m_isLaunching = false;
    }
}

void PlayerController::OnTap() {
    if (!m_powerSticky) {
        return;
    }
    m_powerSticky->Toggle();
    const auto zeroG = ZeroGMaterial();
    if (const TouchIt* carrier = AttachedTouchIt(); zeroG && carrier != nullptr && carrier->Material == zeroG) {
        SetSpikey(zeroG, false);
        const Vector3 p = transform().localPosition();
        transform().SetLocalPosition(Vector3(p.x, p.y, p.z + s_zeroGDepthOffset));
    }
}

void PlayerController::FixedUpdate() {
    Rigidbody* body = m_body.get();
    if (m_adjustTrail) {
        // Undo the step in which a shattering object slowed the character.
        if (body != nullptr) {
            body->SetVelocity(m_prevVelocity);
            body->SetPosition(m_prevPos);
        }
        if (TrailRenderer* trail = m_trail.get()) {
            trail->SetEmitting(true);
        }
        m_adjustTrail = false;
    }
    const MovementPath* path = m_powerSticky ? m_powerSticky->AttachedPath() : nullptr;
    if (path != nullptr) {
        m_prevVelocity = path->Velocity();
    } else {
        m_prevVelocity = body != nullptr ? body->velocity() : Vector2();
    }

    const bool was = m_isOnGround;
    m_isOnGround = CheckGround();
    if (m_isOnGround != was) {
        m_onGroundTime = m_isOnGround ? Time::unscaledTime() : 0.0f;
        Trace::Emit("ground", {{"onGround", m_isOnGround}, {"kinematic", m_groundIsKinematic},
                               {"y", transform().position2D().y}});
    }
    if (m_isOnGround && m_groundIsKinematic && Time::unscaledTime() - m_onGroundTime > s_safeGroundTime) {
        RecordSafeHeight();
    }
    if (IsAttached() && path == nullptr) {
        const Rigidbody* carrier = m_powerSticky->AttachedBody();
        if (carrier == nullptr || carrier->bodyType() != Rigidbody::BodyType::Dynamic) {
            RecordSafeHeight();
        }
    }
    m_prevPos = transform().position2D();
    const GameState state = FlowState();
    if (state == GameState::Playing || state == GameState::WaitForPlayerStart) {
        CheckIfPlayerAtRest();
    }
}

bool PlayerController::CheckGround() {
    m_groundIsKinematic = false;
    const PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    const Vector2 down = world.gravity().Normalized();
    const auto hits = world.CircleCastAll(transform().position2D(), ScaledRadius(), down, s_groundCheckDistance,
                                          PhysicsLayers::GetMask({"Object"}), false);
    for (const RaycastHit& hit : hits) {
        const Rigidbody* body = hit.collider->attachedRigidbody();
        if (body == nullptr || body->bodyType() != Rigidbody::BodyType::Dynamic) {
            m_groundIsKinematic = true;
        }
    }
    return !hits.empty();
}

void PlayerController::RecordSafeHeight() {
    const float y = transform().position2D().y;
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

void PlayerController::CheckIfPlayerAtRest() {
    const bool was = m_playerAtRest;
    const SlingshotProjectile* slingshot = Slingshot();
    if (slingshot != nullptr && slingshot->TrajectoryVisible()) {
        m_playerAtRest = false;
    } else if (const Rigidbody* body = m_body.get()) {
        const float now = Time::unscaledTime();
        if (body->GetPointVelocity(transform().position2D()).Magnitude() > s_slowMovement) {
            m_lastActiveTime = now;
        }
        m_playerAtRest = now - m_lastActiveTime > s_restTime;
    }
    if (m_playerAtRest != was) {
        Trace::Emit("rest", {{"atRest", m_playerAtRest}, {"pos", {transform().position2D().x, transform().position2D().y}}});
    }
}

void PlayerController::OnCollisionEnter(const Collision& collision) {
    if (m_dead || collision.collider == nullptr || collision.contacts.empty()) {
        return;
    }
    TouchIt* ti = collision.collider->gameObject().GetComponent<TouchIt>();
    if (ti == nullptr || !ti->Material) {
        return;
    }
    // The object may be destroyed below; keep it and its material alive here.
    const auto keepObject = ti->gameObject().shared_from_this();
    const auto material = ti->Material;
    const float speed = collision.relativeVelocity.Magnitude();
    const Vector2 point = collision.contacts.front().point;
    if (speed >= s_playerHitVelocity) {
        ChangeFace(PlayerFaceExpression::Hit);
    }
    const Impact impact = BreakOnContact(*ti, collision, speed);
    const Rigidbody* body = m_body.get();
    const Vector2 after = body != nullptr ? body->velocity() : Vector2();
    Trace::Emit("impact", {{"object", ti->gameObject().name()}, {"speed", speed}, {"result", ImpactName(impact)},
                           {"before", {m_prevVelocity.x, m_prevVelocity.y}}, {"after", {after.x, after.y}}});
    const bool shattered = impact == Impact::Shatter;
    ShowImpactEffects(*ti, collision, speed);
    if (material->IsCollectable) {
        PickUp(*ti, point);
    }
    if (shattered && material->EnableDoubleJump) {
        GrantDoubleJump();
    }
    if (material->IsToggleButton && !IsLaunching()) {
        ti->ActivateToggle();
    }
    if (material->IsDontTouchIt) {
        TouchItEffects::PlaySound("EffectGong", TouchIt::GetVolumeByVelocity(collision.relativeVelocity));
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->ImpactRing(*ti, Vector3(point, 0.0f), Vector3(1, 1, 1), Vector3(10, 10, 1), 1.5f, false, nullptr);
        }
        Kill(&collision);
    } else if (material->IsGoal && FlowState() == GameState::Playing) {
        ReachGoal(point);
    }
}

void PlayerController::OnTriggerEnter(qw::Collider& other) {
    TouchIt* ti = other.gameObject().GetComponent<TouchIt>();
    if (m_dead || ti == nullptr || !ti->Material || ti->gameObject().isDestroyed()) {
        return;
    }
    const auto keepObject = ti->gameObject().shared_from_this();
    const Vector2 point = transform().position2D();
    if (ti->Material->IsCollectable) {
        PickUp(*ti, point);
    } else if (ti->Material->IsGoal && FlowState() == GameState::Playing) {
        ReachGoal(point);
    }
}

const char* PlayerController::ImpactName(Impact impact) {
    switch (impact) {
        case Impact::Explode:
            return "explode";
        case Impact::Chip:
            return "chip";
        case Impact::Crack:
            return "crack";
        case Impact::Shatter:
            return "shatter";
        case Impact::Stick:
            return "stick";
        case Impact::Touch:
            break;
    }
    return "touch";
}

PlayerController::Impact PlayerController::BreakOnContact(TouchIt& ti, const Collision& collision, float speed) {
    const TouchItMaterial& material = *ti.Material;
    const Vector2 point = collision.contacts.front().point;
    if (material.IsExplosive && speed > material.ShatterForce) {
        ti.Explode(true);
        ChangeFace(PlayerFaceExpression::Yell);
        return Impact::Explode;
    }
    if (material.IsChippable && speed >= PolyShatter::s_chipVelocity) {
        PolyShatter::Chip(ti, &collision, m_shapePoints, transform(), s_maxCrackScale, point, LevelParent(),
                          TouchIt::s_fragmentParent.get(), false);
        return Impact::Chip;
    }
    if (material.IsShatterable) {
        const float angle = VectorAngle::Between(collision.contacts.front().normal, collision.relativeVelocity);
        const float strength = ImpactAngleFactor(angle) * speed;
        const float threshold = IsSticky() ? material.ShatterForce * 0.5f : material.ShatterForce;
        if (strength < threshold && !material.IsCollectable) {
            if (EffectsManager* fx = EffectsManager::Instance()) {
                fx->ImpactCrack(ti, Vector3(point, 0.0f), std::min(s_maxCrackScale, strength / threshold * 2.5f + 0.5f),
                                OutlineColor(ti));
            }
            return Impact::Crack;
        }
        const std::vector<TouchItChip*> chips =
            PolyShatter::Shatter(ti.gameObject(), point, TouchIt::s_fragmentParent.get(), false);
        TouchIt::PlayShatterAudio(material, TouchIt::GetVolumeByVelocity(collision.relativeVelocity));
        ti.Cleanup();
        // Breaking through costs the character no speed.
        if (Rigidbody* body = m_body.get()) {
            body->SetVelocity(m_prevVelocity);
        }
        for (TouchItChip* chip : chips) {
            if (Rigidbody* body = chip->Body.get()) {
                body->SetVelocity(ti.PreviousVelocity);
                if (material.IsCollectable && chip->gameObject().GetComponent<FloatForce>() == nullptr) {
                    chip->gameObject().AddComponent<FloatForce>();
                }
            }
        }
        return Impact::Shatter;
    }
    return StickOnContact(ti, collision) ? Impact::Stick : Impact::Touch;
}

bool PlayerController::StickOnContact(TouchIt& ti, const Collision& collision) {
    if (!ti.Material->IsStickable || !IsSticky() || !m_powerSticky->StickOnCollision(&collision)) {
        return false;
    }
    const Rigidbody* carrier = m_powerSticky->AttachedBody();
    if (!ti.MovementPath && (carrier == nullptr || carrier->isKinematic() || carrier->IsSleeping())) {
        RecordSafeHeight();
    }
    if (const auto zeroG = ZeroGMaterial(); zeroG && ti.Material == zeroG) {
        SetSpikey(zeroG, false);
        const Vector3 p = transform().localPosition();
        transform().SetLocalPosition(Vector3(p.x, p.y, p.z + s_zeroGDepthOffset));
    }
    return true;
}

void PlayerController::ShowImpactEffects(TouchIt& ti, const Collision& collision, float speed) {
    EffectsManager* fx = EffectsManager::Instance();
    if (fx == nullptr) {
        return;
    }
    const TouchItMaterial& material = *ti.Material;
    const Vector3 point(collision.contacts.front().point, 0.0f);
    if (material.IsChippable && speed < PolyShatter::s_chipVelocity) {
        fx->ImpactCrack(ti, point, std::min(s_maxCrackScale, speed / PolyShatter::s_chipVelocity * 2.5f + 0.5f),
                        OutlineColor(ti));
    }
    if (material.ImpactParticles) {
        const Rigidbody* body = ti.Body.get();
        fx->ImpactParticles(point, Vector3(m_prevVelocity, 0.0f), material, body != nullptr ? body->gravityScale() : 1.0f);
    }
    if (material.ImpactSparks) {
        const float pointSpeed = collision.contacts.front().relativeVelocity.Magnitude();
        fx->ShowSparkParticles(point, ColorGradient(material.MoveableBorderColor, material.MoveableBorderColor),
                               std::max(0.25f, std::min(pointSpeed / 30.0f, 2.0f)), material.GravityScale);
    }
}

void PlayerController::PickUp(TouchIt& ti, Vector2 point) {
    PlayerManager* players = PlayerManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    const std::string id = LevelManager::GetCollectableId(levels != nullptr ? levels->GetLevelKey() : std::string(), ti);
    GameStateManager* flow = GameStateManager::Instance();
    const bool sandbox = flow != nullptr && flow->Mode == GameMode::Sandbox;
    if (players != nullptr) {
        players->AddCollectable(id);
        if (sandbox) {
            players->ApplyCollectables();
            DataStore::Save();
            if (FlowCloud* cloud = flow->Seams().Cloud) {
                cloud->CloudSave();
            }
        }
    }
    Trace::Emit("pickup", {{"id", id}});
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->ScreenFlash(ti.Material->MoveableBorderColor, EffectsManager::c_screenFlashDuration);
    }
    if (!ti.gameObject().isDestroyed()) {
        ti.Cleanup();
    }
    if (players != nullptr) {
        const int total = players->GetTotalCollectableCount();
        ShowScore(total - 1, total);
    }
    ChangeFace(PlayerFaceExpression::Smile);
    if (!sandbox) {
        return;
    }
    // Only the sandbox counts what is left of its collectables: the last one
    // found gets fireworks and a short slow beat, which then ends by itself
    // (slow time with nothing to call would hold the game at a crawl).
    MainThreadQueue::Post([point] {
        const LevelManager* level = LevelManager::Instance();
        if (level == nullptr || level->GetCollectablesRemaining() != 0) {
            return;
        }
        if (EffectsManager* fx = EffectsManager::Instance()) {
            for (const Vector2 offset : {Vector2(-7, 5), Vector2(0, 10), Vector2(7, 5)}) {
                fx->ShowFireworksParticles(Vector3(point + offset, 0.0f), s_fireworksSpeed);
            }
            fx->SlowTime(0.5f, 1.0f, [] {});
        }
    });
}

void PlayerController::ReachGoal(Vector2 point) {
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->SetHeight(transform().position2D().y, false);
    }
    ChangeFace(PlayerFaceExpression::Smile);
    LevelSavePoint::SaveProgress();
    GameStateManager* flow = GameStateManager::Instance();
    Trace::Emit("goal", {{"x", point.x}, {"y", point.y}});
    flow->SetState(GameState::CapturePlaytime);
    const auto solve = [] {
        if (GameStateManager* current = GameStateManager::Instance()) {
            current->SetState(GameState::Solved);
        }
    };
    EffectsManager* fx = EffectsManager::Instance();
    if (fx == nullptr) {
        solve();
        return;
    }
    fx->SlowTime(0.5f, 1.25f, solve);
    for (const Vector2 offset : {Vector2(-7, 5), Vector2(0, 10), Vector2(7, 5), Vector2(-4, 12), Vector2(0, 17),
                                 Vector2(4, 12), Vector2(-12, 20), Vector2(0, 26), Vector2(12, 20)}) {
        fx->ShowFireworksParticles(Vector3(point + offset, 0.0f), s_fireworksSpeed);
    }
}

void PlayerController::ChangeFace(PlayerFaceExpression expression) {
    if (PlayerFace* face = m_face.get()) {
        face->ChangeFace(expression);
    }
}

void PlayerController::Kill(const Collision* collision) {
    if (KillHandler) {
        KillHandler(*this, collision);
        return;
    }
    // Once the goal is reached the win stands: a hazard touched in the same
    // moment would replace the solve with a retry the flow no longer takes.
    const GameState state = FlowState();
    if (m_dead || state == GameState::CapturePlaytime || state == GameState::Solved) {
        return;
    }
    m_dead = true;
    GameObject& obj = gameObject();
    const auto keepObject = obj.shared_from_this();
    Trace::Emit("death", {{"cause", collision != nullptr ? "hazard" : "killed"},
                          {"object", collision != nullptr && collision->gameObject != nullptr
                                         ? collision->gameObject->name() : std::string()},
                          {"x", transform().position2D().x}, {"y", transform().position2D().y}});
    if (const PlayerManager* players = PlayerManager::Instance(); players != nullptr &&
                                                                   players->GetUnsavedCollectableCount() > 0) {
        // What was picked up since the last checkpoint is lost.
        ShowScore(players->GetTotalCollectableCount(), players->GetSavedCollectableCount());
    }
    if (m_powerSticky) {
        m_powerSticky->Detach(true);
        if (m_powerSticky->IsActivated()) {
            SetSpikey(m_playerMaterial, true);
        }
    }
    m_deathPosition = transform().position();
    if (GameObject* previous = m_deathPositionObject.get()) {
        previous->Destroy();
    }
    GameObject* marker = obj.scene().CreateObject("DeathPosition");
    marker->transform().SetPosition(m_deathPosition);
    m_deathPositionObject = marker->ref();
    if (TrailRenderer* trail = m_trail.get()) {
        trail->gameObject().transform().SetParent(marker, true);
    }
    if (PlayerFace* face = m_face.get()) {
        DropDecoration(face->Hat);
        DropDecoration(face->Glasses);
    }
    shatterPlayer(collision);
    if (TouchIt* ti = m_touchIt.get()) {
        ti->Cleanup();
    } else {
        obj.Destroy();
    }
    if (!m_isZoomOnLevel) {
        CameraTargeter::SetTarget(marker->transform());
    }
    const auto retry = [] {
        GameStateManager* flow = GameStateManager::Instance();
        if (flow != nullptr && flow->State() != GameState::Failed) {
            flow->SetState(GameState::Retry);
        }
        if (GameObject* left = m_deathPositionObject.get()) {
            left->Destroy();
        }
    };
    EffectsManager* fx = EffectsManager::Instance();
    if (fx == nullptr) {
        retry();
        return;
    }
    fx->StopTrailParticles();
    fx->ScreenFlash(Color::White(), EffectsManager::c_screenFlashDuration);
    if (collision != nullptr) {
        fx->CameraShake(nullptr);
    }
    fx->SlowTime(0.5f, 0.5f, retry);
}

void PlayerController::DropDecoration(const Ref<GameObject>& decoration) {
    const GameObject* source = decoration.get();
    const SpriteRenderer* sprite = source != nullptr ? source->GetComponent<SpriteRenderer>() : nullptr;
    GameObject* parent = LevelParent();
    if (sprite == nullptr || parent == nullptr) {
        return;
    }
    GameObject* loose = gameObject().scene().CreateObject(source->name(), parent);
    const Vector2 at = transform().position2D();
    loose->transform().SetPosition(Vector3(at, s_droppedDecorationDepth));
    loose->transform().SetRotation(transform().rotation());
    loose->transform().SetLocalScale(m_face ? m_face->gameObject().transform().lossyScale() : Vector2(1, 1));
    auto* copy = loose->AddComponent<SpriteRenderer>();
    copy->SetTexture(sprite->texture());
    copy->SetSize(sprite->size());
    copy->SetPivot(sprite->pivot());
    copy->SetColor(sprite->color());
    auto* body = loose->AddComponent<Rigidbody>();
    body->SetUseAutoMass(true);
    auto* collider = loose->AddComponent<PolygonCollider>();
    const Vector2 size = copy->size();
    const Vector2 low(-copy->pivot().x * size.x, -copy->pivot().y * size.y);
    collider->SetPoints({low, {low.x + size.x, low.y}, low + size, {low.x, low.y + size.y}});
    body->SetVelocity(m_body ? m_body->velocity() : m_prevVelocity);
}

std::vector<TouchItChip*> PlayerController::shatterPlayer(const Collision* collision) {
    const std::vector<TouchItChip*> chips = PolyShatter::Shatter(gameObject(), TouchIt::s_fragmentParent.get(), true);
    const TouchIt* ti = m_touchIt.get();
    const Vector2 previous = ti != nullptr ? ti->PreviousVelocity : m_prevVelocity;
    const Rigidbody* own = ti != nullptr ? ti->Body.get() : m_body.get();
    for (TouchItChip* chip : chips) {
        Rigidbody* body = chip->Body.get();
        if (body == nullptr) {
            continue;
        }
        const Vector2 at = chip->gameObject().transform().position2D();
        Vector2 v = previous;
        if (own != nullptr && collision != nullptr) {
            v = (own->GetPointVelocity(at) + previous) / 2.0f;
        } else if (own != nullptr) {
            v = own->GetPointVelocity(at) + Vector2(Random::Range(0.0f, 2.0f), Random::Range(0.0f, 2.0f));
        }
        // Reaches v within one physics step.
        body->AddForce(v * (body->mass() / Time::fixedDeltaTime()));
    }
    return chips;
}

}  // namespace qw
