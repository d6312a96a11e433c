#pragma once

#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/GameplayData.h"

namespace qw {

class CameraNumericBoundaries;
class CameraRig;

// The kill line: it follows the character's safe heights, eased and only
// upwards, 0.6 screen heights below them. A character whose lowest point
// falls under it while playing dies, and the camera never shows what lies
// below it.
class PlayerDeadzone : public SingletonComponent<PlayerDeadzone> {
public:
    static constexpr float s_movementDuration = 1.5f;  // unscaled seconds per rise
    // The kill distance as a share of the screen height.
    static constexpr float s_offsetScreenHeights = 0.5f * 1.2f;
    static constexpr float s_startHeight = -1000.0f;
    // The camera limit while the dead zone does not hold the camera.
    static constexpr float s_releasedBoundary = -5000.0f;

    // Scene-set: the easing of a rise.
    GameplayData::EasingCurve MovementCurve;

    // The kill line.
    float Height() const { return m_height - m_offset; }
    // The safe height the line follows (the kill line plus the offset).
    float SafeHeight() const { return m_height; }
    float Offset() const { return m_offset; }

    // Starts over at `height` (a new character), with no rise.
    void ResetHeight(float height);
    // Aims higher (never lower); a running rise restarts from where it is.
    void SetHeight(float height);
    // Turns the kill check and the camera limit on or off.
    void SetActive(bool active);
    void SetCameraActive(bool active);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void HoldCamera();

    float m_height = s_startHeight;
    float m_heightTarget = s_startHeight;
    float m_heightStart = s_startHeight;
    bool m_moving = false;
    float m_startTime = 0.0f;
    float m_offset = 0.0f;
    // The lower limit of the rig on the main camera; none without a rig.
    CameraNumericBoundaries* CameraBoundary() const;

    Ref<CameraRig> m_camRig;
};

}  // namespace qw
