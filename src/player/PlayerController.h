#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/PlayerFaceExpression.h"
#include "player/PlayerJumpType.h"
#include "player/PlayerShape.h"
#include "player/PlayerTargettingSpeed.h"

namespace qw {

class CharacterPower;
class CharacterPowerBlast;
class CharacterPowerFloat;
class CharacterPowerResize;
class CharacterPowerSticky;
class Collider;
class GameObject;
class PlayerFace;
class PolygonCollider;
class Rigidbody;
class SlingshotProjectile;
class TouchIt;
class TouchItChip;
class TrailRenderer;
struct Collision;
struct PlayerAppearance;
struct TouchItMaterial;

// The character: its shape and material, taps and holds, ground and rest
// checks, safe heights, launch preparation and the zoom-to-level view. The
// slingshot aims and launches; the powers stick, grow, blast and float.
class PlayerController : public Component {
public:
    using Points = std::vector<Vector2>;

    // Defaults for a new character; the modifiers overwrite them before one is made.
    static inline PlayerShape DefaultShape = PlayerShape::Circle;
    static inline float DefaultTrailLength = 1.0f;
    static inline float DefaultTrailWidth = 3.0f;
    static inline PlayerJumpType DefaultJumpType = PlayerJumpType::Single;
    static inline PlayerTargettingSpeed DefaultTargettingSpeed = PlayerTargettingSpeed::Normal;
    // Circle radius at scale 1: 1 for the plain circle, 1.1 with spikes.
    static inline float Radius = 1.0f;

    static constexpr float s_holdMouseDelay = 0.3f;
    static constexpr float s_holdMouseMovementTolerance = 2.0f;
    static constexpr float s_slowMovement = 3.0f;
    static constexpr float s_restTime = 0.75f;
    static constexpr float s_lookAheadPercent = 0.75f;
    static constexpr float s_playerHitVelocity = 20.0f;
    static constexpr float s_maxCrackScale = 3.0f;
    static constexpr float s_groundCheckDistance = 0.5f;
    static constexpr float s_spawnRayDistance = 10.0f;
    // Time on still ground after which its height counts as safe.
    static constexpr float s_safeGroundTime = 2.0f;
    // Presses this close to the bottom of the screen (a fraction of its height) are ignored.
    static constexpr float s_bottomIgnoreInputPercent = 0.05f;
    static constexpr float s_slowTargetDuration = 0.4f;
    static constexpr float s_doubleJumpSlowDuration = 0.3f;
    static constexpr float s_zeroGDepthOffset = 0.5f;

    // Replaces the death for scenes that only count deaths; empty in the game.
    static inline std::function<void(PlayerController&, const Collision*)> KillHandler;
    // Left where the character last died; holds the trail and the camera
    // until the retry. Destroyed then, or by the next character's setup.
    static inline Ref<GameObject> m_deathPositionObject;
    // Scheduling after ZoomOnLevel(false).
    static constexpr float s_deadzoneCameraDelay = 4.0f;
    static constexpr float s_fireworksSpeed = 1.5f;
    static constexpr float s_droppedDecorationDepth = -5.0f;
    PlayerShape Shape = DefaultShape;

    // One-time set-up after creation, with the appearance of the saved record.
    void SetupPlayer(const PlayerAppearance& appearance, std::shared_ptr<const TouchItMaterial> playerMaterial);

    // What the rest of the game reads.
    bool IsSticky() const;
    bool IsAttached() const;
    GameObject* AttachedObject() const;
    TouchIt* AttachedTouchIt() const;
    qw::Collider* AttachedCollider() const;
    Vector2 AttachedPosition() const;
    Vector2 AttachedLocalContactPoint() const;
    float AttachedScale() const;
    bool IsLaunching() const { return m_isLaunching; }
    float Scale() const;
    float Size() const { return m_size; }
    float ScaledSize() const { return Scale() * m_size; }
    float ScaledRadius() const { return Scale() * Radius; }
    Rigidbody* Body() const { return m_body.get(); }
    PolygonCollider* Collider() const { return m_collider.get(); }
    bool IsAtRest() const { return m_playerAtRest; }
    bool IsOnGround() const { return m_isOnGround; }
    bool IsGroundKinematic() const { return m_groundIsKinematic; }
    bool IsZoomOnLevel() const { return m_isZoomOnLevel; }
    bool ReadyPlayerStart() const { return m_readyPlayerStart; }
    PlayerJumpType JumpType() const { return m_jumpType; }
    GameObject& PlayerObject() const { return gameObject(); }
    PlayerFace* Face() const { return m_face.get(); }
    // The highest safe height recorded for this character.
    float SafeHeight() const { return m_safeHeight; }
    bool HasActivatedSticky() const;
    bool HasActivatedResize() const;
    Vector2 PreviousVelocity() const { return m_prevVelocity; }
    Vector2 PreviousPosition() const { return m_prevPos; }
    float GravityScale() const;
    const Points& ShapePoints() const { return m_shapePoints; }
    TouchIt* TouchItBehaviour() const { return m_touchIt.get(); }
    const std::shared_ptr<const TouchItMaterial>& PlayerMaterial() const { return m_playerMaterial; }
    SlingshotProjectile* Slingshot() const;
    CharacterPowerSticky* Sticky() const { return m_powerSticky.get(); }
    CharacterPowerResize* Resize() const { return m_powerResize.get(); }
    CharacterPowerBlast* Blast() const { return m_powerBlast.get(); }
    CharacterPowerFloat* Float() const { return m_powerFloat.get(); }
    // In the order resize, blast, sticky, float.
    std::vector<CharacterPower*> Powers() const;

    // Detaches a sticky character for a launch and gives the body to launch.
    Rigidbody* PreLaunch();
    void SetJumpType(PlayerJumpType jumpType);
    void EnableDoubleJump();
    // The double jump a shattered object grants: the step that slowed the
    // character is undone, time slows and one air launch is allowed.
    void GrantDoubleJump();

    void RestoreShape();
    void SetCircle();
    void SetSquare();
    void SetPentagon();
    void SetTriangle();
    void SetStar();
    void SetSpikey(bool spikeyCollision);
    void SetSpikey(std::shared_ptr<const TouchItMaterial> material, bool spikeyCollision);
    void SetMaterial(std::shared_ptr<const TouchItMaterial> material);
    void RestoreMaterial();
    // Re-reads body and collider after the sticky power changed them; none
    // means the object's own body.
    void UpdateBody(Rigidbody* body);
    void MoveTo(Vector2 position);
    void Stick();
    void Detach(bool remainSticky);
    void ClearStickyActivatedHistory();
    void ClearResizeActivatedHistory();
    void ZoomOnLevel(bool onLevel);
    // Shatters the character, drops its hat and glasses, leaves the trail
    // at the death position and asks the flow for a retry. Once per character.
    void Kill(const Collision* collision);
    bool IsDead() const { return m_dead; }
    Vector3 DeathPosition() const { return m_deathPosition; }
    // Breaks the character into pieces that fly on as it moved.
    std::vector<TouchItChip*> shatterPlayer(const Collision* collision);

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    // Goals and collectables made as trigger areas are touched by entering them.
    void OnTriggerEnter(qw::Collider& other) override;

private:
    void SetShape(const Points& outline);
    void UpdateTapsAndHolds();
    // The press is a tap: the sticky power toggles.
    void OnTap();
    bool CheckGround();
    void CheckIfPlayerAtRest();
    void RecordSafeHeight();
    void OnStick();
    void MakeTrail(Color playerColor);
    void PlaceOnSurfaceBelow();
    // What a contact did to the touched object, for the trace.
    enum class Impact { Touch, Explode, Chip, Crack, Shatter, Stick };
    static const char* ImpactName(Impact impact);
    // The contact handler's steps.
    Impact BreakOnContact(TouchIt& ti, const Collision& collision, float speed);
    bool StickOnContact(TouchIt& ti, const Collision& collision);
    void ShowImpactEffects(TouchIt& ti, const Collision& collision, float speed);
    void PickUp(TouchIt& ti, Vector2 point);
    void ReachGoal(Vector2 point);
    void DropDecoration(const Ref<GameObject>& decoration);
    void ChangeFace(PlayerFaceExpression expression);

    std::shared_ptr<const TouchItMaterial> m_playerMaterial;
    Ref<TouchIt> m_touchIt;
    Ref<Rigidbody> m_body;
    Ref<PolygonCollider> m_collider;
    Ref<TrailRenderer> m_trail;
    Ref<PlayerFace> m_face;
    Ref<CharacterPowerResize> m_powerResize;
    Ref<CharacterPowerBlast> m_powerBlast;
    Ref<CharacterPowerSticky> m_powerSticky;
    Ref<CharacterPowerFloat> m_powerFloat;
    Vector2 m_prevVelocity;
    Vector2 m_prevPos;
    float m_mouseDownStartTime = 0.0f;
    bool m_mouseHolding = false;
    bool m_mouseInterrupted = false;
    bool m_mouseDown = false;
    bool m_isLaunching = false;
    int m_isLaunchingDelay = 0;
    float m_size = 0.0f;
    Vector2 m_mouseDownPosition;
    float m_lastActiveTime = 0.0f;
    bool m_playerAtRest = false;
    Points m_shapePoints;
    float m_trailLength = DefaultTrailLength;
    float m_trailWidth = DefaultTrailWidth;
    PlayerJumpType m_jumpType = DefaultJumpType;
    PlayerTargettingSpeed m_slingshotSpeed = DefaultTargettingSpeed;
    bool m_speedChangeActive = false;
    bool m_doubleJumpEnabled = false;
    bool m_isZoomOnLevel = false;
    bool m_groundIsKinematic = false;
    bool m_isOnGround = false;
    float m_onGroundTime = 0.0f;
    bool m_adjustTrail = false;
    bool m_readyPlayerStart = false;
    float m_safeHeight = -1e9f;
    bool m_dead = false;
    Vector3 m_deathPosition;
    uint64_t m_deadzoneCameraRoutine = 0;
};

}  // namespace qw
