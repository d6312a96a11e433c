#pragma once

#include "engine/physics/Joint.h"

class b2PrismaticJoint;

namespace qw {

// A prismatic joint. The slide axis runs from the partner body's position to
// the anchor (with the world as partner, from this object to the anchor);
// when those coincide, or with autoConfigureAngle off, `angle` (world
// degrees) gives it. Translation is along that axis from where it was built.
class SliderJoint : public Joint {
public:
    bool autoConfigureAngle() const { return m_autoAngle; }
    void SetAutoConfigureAngle(bool automatic);
    float angle() const { return m_angle; }
    void SetAngle(float degrees);
    // The world direction of the axis as built (zero until built).
    Vector2 axis() const { return m_axis; }

    bool useLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);
    float lowerTranslation() const { return m_lower; }
    float upperTranslation() const { return m_upper; }
    void SetLimits(float lower, float upper);

    bool useMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);
    float motorSpeed() const { return m_motorSpeed; }
    void SetMotorSpeed(float speed);
    float maxMotorForce() const { return m_maxMotorForce; }
    void SetMaxMotorForce(float force);

    float jointTranslation() const;
    float jointSpeed() const;
    LimitState limitState() const;

protected:
    b2Joint* Create(const Build& build) override;

private:
    b2PrismaticJoint* prismatic() const;

    bool m_autoAngle = true;
    float m_angle = 0.0f;
    Vector2 m_axis;
    bool m_useLimits = false;
    float m_lower = 0.0f;
    float m_upper = 0.0f;
    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorForce = 10000.0f;
};

}  // namespace qw
