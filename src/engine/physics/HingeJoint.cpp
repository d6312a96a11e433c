/*
 * Keeps a hinge's limits and motor settings in degrees and hands them to a Box2D revolute joint in
 * radians. Each setter stores its value first and passes it on only if a joint is built, so the
 * stored settings reach the next joint through Create. Angle and speed are read from the live
 * joint and are 0 while there is none.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_revolute_joint.h>

#include "engine/physics/PhysicsConvert.h"

namespace qw {

b2RevoluteJoint* HingeJoint::revolute() const { return static_cast<b2RevoluteJoint*>(joint()); }

b2Joint* HingeJoint::Create(const Build& build) {
    b2RevoluteJointDef def;
    // The partner is Box2D's body A and this object's body is B, so the connected anchor goes to
    // A.
    def.localAnchorA = ToB2(build.localConnectedAnchor);
    def.localAnchorB = ToB2(build.localAnchor);
    def.referenceAngle = build.referenceAngle;
    def.enableLimit = m_useLimits;
    def.lowerAngle = m_lower * kDeg2Rad;
    def.upperAngle = m_upper * kDeg2Rad;
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motorSpeed * kDeg2Rad;
    def.maxMotorTorque = m_maxMotorTorque;
    return CreateJoint(build, def);
}

void HingeJoint::SetUseLimits(bool use) {
    m_useLimits = use;
    if (revolute() != nullptr) {
        revolute()->EnableLimit(use);
    }
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // Box2D requires lower <= upper.
    m_lower = std::min(lowerDegrees, upperDegrees);
    m_upper = std::max(lowerDegrees, upperDegrees);
    if (revolute() != nullptr) {
        revolute()->SetLimits(m_lower * kDeg2Rad, m_upper * kDeg2Rad);
    }
}

void HingeJoint::SetUseMotor(bool use) {
    m_useMotor = use;
    if (revolute() != nullptr) {
        revolute()->EnableMotor(use);
    }
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    m_motorSpeed = degreesPerSecond;
    if (revolute() != nullptr) {
        revolute()->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
    }
}

void HingeJoint::SetMaxMotorTorque(float torque) {
    m_maxMotorTorque = torque;
    if (revolute() != nullptr) {
        revolute()->SetMaxMotorTorque(torque);
    }
}

float HingeJoint::jointAngle() const { return revolute() != nullptr ? revolute()->GetJointAngle() * kRad2Deg : 0.0f; }

float HingeJoint::jointSpeed() const { return revolute() != nullptr ? revolute()->GetJointSpeed() * kRad2Deg : 0.0f; }

Joint::LimitState HingeJoint::limitState() const {
    if (!m_useLimits || revolute() == nullptr) {
        return LimitState::Inactive;
    }
    // The slop is in radians and must match the limits in degrees; with Box2D's stock 2 degrees,
    // limits of 0 and 90 count as reached up to 2 and from 88.
    return Classify(jointAngle(), m_lower, m_upper, b2_angularSlop * kRad2Deg);
}

}  // namespace qw
