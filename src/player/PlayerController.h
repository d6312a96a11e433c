#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "flow/GameState.h"
#include "player/CharacterTuning.h"
#include "player/PlayerFaceExpression.h"
#include "player/PlayerInputGate.h"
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
class PlayerDeath;
class PlayerFace;
class PlayerImpacts;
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
// slingshot aims and launches; the powers stick, grow, blast and float; the
// impacts handle its contacts and the death its end. Taps, holds and the aim
// read one input gate.
class PlayerController : public Component {
public:
    using Points = std::vector<Vector2>;

    // The camera's look-ahead for an aim: the tuning's LookAhead share of it, held
    // back so the character stays inside the view by the framing margin.
    Vector2 LookAhead(Vector2 aim) const;
    static constexpr float s_groundCheckDistance = 0.5f;
    static constexpr float s_spawnRayDistance = 10.0f;
    static constexpr float s_zeroGDepthOffset = 0.5f;
    // Scheduling after ZoomOnLevel(false).
    static constexpr float s_deadzoneCameraDelay = 4.0f;
    // One-time set-up after creation, with the appearance of the saved record
    // and the run's tuning (shape, trail, jump, launch power and size range).
    void SetupPlayer(const PlayerAppearance& appearance, std::shared_ptr<const TouchItMaterial> playerMaterial,
                     const CharacterTuning& tuning);
    const CharacterTuning& Tuning() const { return m_tuning; }
    // Circle radius at scale 1: 1 for the plain circle, 1.1 with spikes.
    float Radius() const { return m_radius; }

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
    float ScaledRadius() const { return Scale() * m_radius; }
    // The sorting layer of the character's body, outline and face: above
    // every level object, pin, line and marker.
    static constexpr int s_drawLayer = 1;
    // The body that moves the character: its own while free, the carrier's while attached.
    Rigidbody* Body() const;
    PolygonCollider* Collider() const { return m_collider.get(); }
    bool IsAtRest() const { return m_playerAtRest; }
    bool IsOnGround() const { return m_isOnGround; }
    bool IsGroundKinematic() const { return m_groundIsKinematic; }
    bool IsZoomOnLevel() const { return m_isZoomOnLevel; }
    bool ReadyPlayerStart() const { return m_readyPlayerStart; }
    PlayerJumpType JumpType() const { return m_jumpType; }
    GameObject& PlayerObject() const { return gameObject(); }
    PlayerFace* Face() const { return m_face.get(); }
    TrailRenderer* Trail() const { return m_trail.get(); }
    PlayerImpacts* Impacts() const { return m_impacts; }
    PlayerDeath* Death() const { return m_death; }
    PlayerInputGate& InputGate() { return m_inputGate; }
    // The highest safe height recorded for this character.
    float SafeHeight() const { return m_safeHeight; }
    // How high the character has climbed: its centre as if it had its own
    // size, resting where it rests now. Growing lifts the centre, not the climb.
    float ClimbHeight() const;
    bool HasActivatedSticky() const;
    // A tap has let the character go or stuck it again since the sticky
    // history was last cleared.
    bool HasTappedSticky() const { return m_hasTappedSticky; }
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
    // On a zero-gravity carrier the character takes its material and sits in front of it.
    void MatchZeroGCarrier(const TouchIt& carrier);
    void RecordSafeHeight();
    void ChangeFace(PlayerFaceExpression expression);
    void MoveTo(Vector2 position);
    void Stick();
    void Detach(bool remainSticky);
    void ClearStickyActivatedHistory();
    void ClearResizeActivatedHistory();
    void ZoomOnLevel(bool onLevel);

    // Where loose pieces and dropped decorations go.
    static GameObject* LevelParent();
    static GameState FlowState();

    void Update() override;
    void FixedUpdate() override;

private:
    void SetShape(const Points& outline);
    void UpdateTapsAndHolds();
    // With the slow targeting modifier, time slows once per aim while the
    // preview shows and comes back when it hides.
    void UpdateSlowTargeting(bool previewVisible);
    // The press is a tap: the sticky power toggles.
    void OnTap();
    bool CheckGround();
    void CheckIfPlayerAtRest();
    void OnStick();
    void MakeTrail(Color playerColor);
    void PlaceOnSurfaceBelow();

    std::shared_ptr<const TouchItMaterial> m_playerMaterial;
    Ref<TouchIt> m_touchIt;
    Ref<PolygonCollider> m_collider;
    Ref<TrailRenderer> m_trail;
    Ref<PlayerFace> m_face;
    Ref<CharacterPowerResize> m_powerResize;
    Ref<CharacterPowerBlast> m_powerBlast;
    Ref<CharacterPowerSticky> m_powerSticky;
    Ref<CharacterPowerFloat> m_powerFloat;
    // Own components: the same object, gone with it.
    PlayerImpacts* m_impacts = nullptr;
    PlayerDeath* m_death = nullptr;
    PlayerInputGate m_inputGate;
    Vector2 m_prevVelocity;
    Vector2 m_prevPos;
    bool m_mouseHolding = false;
    bool m_hasTappedSticky = false;
    bool m_mouseInterrupted = false;
    bool m_isLaunching = false;
    int m_isLaunchingDelay = 0;
    float m_size = 0.0f;
    float m_lastActiveTime = 0.0f;
    bool m_playerAtRest = false;
    Points m_shapePoints;
    CharacterTuning m_tuning;
    float m_radius = 1.0f;
    PlayerJumpType m_jumpType = PlayerJumpType::Single;
    bool m_speedChangeActive = false;
    bool m_doubleJumpEnabled = false;
    bool m_slowTargeting = false;  // this aim slowed time
    bool m_isZoomOnLevel = false;
    bool m_groundIsKinematic = false;
    std::string m_groundName;  // the object stood on, for the trace
    bool m_isOnGround = false;
    float m_onGroundTime = 0.0f;
    bool m_adjustTrail = false;
    bool m_readyPlayerStart = false;
    float m_safeHeight = -1e9f;
    uint64_t m_deadzoneCameraRoutine = 0;
};

}  // namespace qw
