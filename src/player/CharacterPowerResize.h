#pragma once

#include "engine/Math.h"
#include "player/CharacterPower.h"
#include "player/CharacterTuning.h"

namespace qw {

// A hold grows the character from its smallest to its largest size, or
// shrinks it back, unless what is around it blocks the growth.
class CharacterPowerResize : public CharacterPower {
public:
    static constexpr float s_scaleDuration = 0.65f;
    static constexpr int s_maxOverlaps = 6;
    static constexpr float s_kinematicAngle = 22.5f;
    static constexpr float s_blockingAngle = 45.0f;

    void Activate() override;
    void Deactivate(const Completion& onComplete) override;

    float Scale() const { return m_currentScale; }
    bool IsResizing() const { return m_isResizing; }
    bool IsEnlarged() const { return m_isEnlarged; }
    // Sets the size, keeping an attached character on its contact point and
    // lifting one on the ground.
    void SetScale(float scale);
    // Whether growing further is blocked (logged); kills on a hazard and
    // sticks a free sticky character to what it grows into.
    bool isObstructed();

    void Awake() override;
    void FixedUpdate() override;

private:
    // The character's size range (its run's tuning).
    const CharacterTuning& Range() const;

    uint32_t m_objectsMask = 0;
    Vector2 m_startScale{1.0f, 1.0f};
    Vector2 m_endScale{1.0f, 1.0f};
    float m_currentScale = 1.0f;
    float m_startTime = 0.0f;
    bool m_isEnlarged = false;
    bool m_isResizing = false;
    float m_scaleDuration = s_scaleDuration;
};

}  // namespace qw
