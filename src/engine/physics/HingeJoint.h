#pragma once

#include "engine/physics/Joint.h"

class b2RevoluteJoint;

namespace qw {

// A revolute joint. Angles are the own body's rotation relative to the
// partner since the joint was built, in degrees counter-clockwise.
class HingeJoint : public Joint {
public:
    bool useLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);
    float lowerAngle() const { return m_lower; }
    float upperAngle() const { return m_upper; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);
    float motorSpeed() const { return m_motorSpeed; }  // degrees per second
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return m_maxMotorTorque; }
    void SetMaxMotorTorque(float torque);

    float jointAngle() const;
    float jointSpeed() const;  // degrees per second
    LimitState limitState() const;

protected:
    b2Joint* Create(const Build& build) override;

private:
    b2RevoluteJoint* revolute() const;

    bool m_useLimits = false;
    float m_lower = 0.0f;
    float m_upper = 0.0f;
    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorTorque = 10000.0f;
};

}  // namespace qw
