#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "flow/GameplayData.h"
#include "objects/TrajectoryPrediction.h"

namespace qw {

class LineRenderer;
class PlayerController;
class Rigidbody;
class SpriteRenderer;
class Texture;

// The slingshot: a press anywhere, pulled back, aims; the band and the
// dotted flight path show the aim; the release launches the character with
// exactly the aimed velocity when the ground, a surface or an air jump allows.
class SlingshotProjectile : public Component {
public:
    static constexpr float s_slingshotZDepth = -5.0f;
    static constexpr float s_slingshotOccludedZDepth = -5.0f;
    static constexpr int s_pointCount = 200;
    static constexpr int s_stepWidth = TrajectoryPrediction::s_stepWidth;
    static constexpr float m_fixedDeltaTime = TrajectoryPrediction::s_fixedDeltaTime;

    // The slingshot of the newest character.
    static SlingshotProjectile* Instance() { return s_instance; }

    // Launches allowed per ground contact: 1, or 2 with a double jump.
    int JumpCount = 1;

    bool TrajectoryVisible() const { return m_trajectoryVisible; }
    bool TrajectoryFading() const { return m_trajectoryFading; }
    bool ValidMouseDrag() const { return m_validMouseDrag; }
    Vector2 LaunchVelocity() const { return m_launchVelocity; }
    int LaunchCount() const { return m_launchCount; }
    void SetLaunchCount(int count) { m_launchCount = count; }
    bool IsOnGround() const { return m_isOnGround; }
    int AirJumpCount() const { return m_jumpCount; }
    void ResetJumpCount();

    // Gives body exactly `velocity` more speed (an impulse of velocity x mass)
    // and counts the launch.
    void Launch(Rigidbody& body, Vector2 velocity);

    void drawSlingshot(Vector2 start, Vector2 end);
    void hideSlingshot();
    void drawTrajectory(Vector2 source, Vector2 velocity, float alpha, bool updatePoints);
    // Does nothing while the preview fades.
    void hideTrajectory();
    void fadeTrajectory(bool fade);

    // The preview as last computed.
    const std::vector<Vector3>& Points() const { return m_points; }
    int ContactIndex() const { return m_contactIndex; }
    bool HasContact() const { return m_hasContact; }
    Vector3 ContactPoint() const { return m_contactPoint; }
    // The lines, for looks and tests.
    LineRenderer* Band() const { return m_slingshotLine.get(); }
    LineRenderer* TrajectoryLine() const { return m_trajectoryLine.get(); }
    LineRenderer* OccludedLine() const { return m_trajectoryOccludedLine.get(); }
    SpriteRenderer* ContactMarker() const { return m_contactMarker.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    PlayerController* Controller() const;
    LineRenderer* MakeLine(const char* name, float localZ, const GameplayData::LineLook& look);
    // The ring that marks the preview's first contact, made once.
    static std::shared_ptr<Texture> RingTexture();
    void ReleaseAim(bool attached, bool airJump, Vector2 start);
    void Aim(bool attached, bool airJump, Vector2 start);
    // The world point of the press: as a script gave it, else under the camera now.
    Vector2 PressWorld();

    static inline SlingshotProjectile* s_instance = nullptr;

    int m_launchCount = 0;
    int m_jumpCount = 0;
    bool m_isOnGround = false;
    Vector2 m_startPosition;    // screen pixels
    Vector2 m_currentPosition;  // world, at the last drag frame
    // The gesture began while the slingshot was listening (not in a pause).
    bool m_aiming = false;
    bool m_validMouseDrag = false;
    Vector2 m_launchVelocity;
    bool m_trajectoryVisible = false;
    bool m_trajectoryFading = false;
    float m_trajectoryFadeStart = 0.0f;
    float m_trajectoryAlpha = 1.0f;
    // The preview's colours, from the gameplay data.
    GameplayData::PathLook m_trajectoryLook;
    Ref<LineRenderer> m_slingshotLine;
    Ref<LineRenderer> m_trajectoryLine;
    Ref<LineRenderer> m_trajectoryOccludedLine;
    Ref<SpriteRenderer> m_contactMarker;
    std::vector<Vector3> m_points;
    int m_contactIndex = 0;
    bool m_hasContact = false;
    Vector3 m_contactPoint;
    uint32_t m_obstaclesLayerMask = 0;
    uint32_t m_triggerLayerMask = 0;
};

}  // namespace qw
