/*
 * Builds a Box2D prismatic joint that lets a body slide along one axis relative to its partner,
 * and keeps its settings. The fields hold the settings, so setters work with or without a live
 * joint and Create applies them whenever the joint is built. Limits and motor go straight to a
 * live joint, while a change of axis goes through Rebuild.
 */
#include "engine/physics/SliderJoint.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_prismatic_joint.h>

#include "engine/physics/PhysicsConvert.h"

namespace qw {

// The cast holds because Create makes no other kind of joint; null stays null, and callers test
// for it.
b2PrismaticJoint* SliderJoint::prismatic() const { return static_cast<b2PrismaticJoint*>(joint()); }

b2Joint* SliderJoint::Create(const Build& build) {
    const Vector2 along = build.worldAnchor - build.partnerPosition;
    // Anchors that practically coincide give no direction, so the stored angle is used instead. An
    // offset of (3,4) gives axis (0.6,0.8) and about 53.13 degrees.
    if (m_autoAngle && along.Magnitude() > 1e-6f) {
        m_axis = along.Normalized();
        m_angle = std::atan2(m_axis.y, m_axis.x) * kRad2Deg;
    } else {
        m_axis = Vector2(1.0f, 0.0f).Rotated(m_angle);
    }
    b2PrismaticJointDef def;
    def.localAnchorA = ToB2(build.localConnectedAnchor);
    def.localAnchorB = ToB2(build.localAnchor);
    // Box2D wants the axis in body A's frame, here the partner's: a world axis at 90 degrees on a
    // partner turned by 30 is stored at 60.
    def.localAxisA = ToB2(m_axis.Rotated(-build.partnerRotation));
    def.referenceAngle = build.referenceAngle;
    def.enableLimit = m_useLimits;
    def.lowerTranslation = m_lower;
    def.upperTranslation = m_upper;
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motorSpeed;
    def.maxMotorForce = m_maxMotorForce;
    return CreateJoint(build, def);
}

// Turning this off keeps the angle last worked out, because Create writes it to m_angle.
void SliderJoint::SetAutoConfigureAngle(bool automatic) {
    m_autoAngle = automatic;
    Rebuild();
}

void SliderJoint::SetAngle(float degrees) {
    m_angle = degrees;
    // Must be cleared before Rebuild, or Create could replace the given angle.
    m_autoAngle = false;
    Rebuild();
}

void SliderJoint::SetUseLimits(bool use) {
    m_useLimits = use;
    if (prismatic() != nullptr) {
        prismatic()->EnableLimit(use);
    }
}

// Swapped arguments are put in order: (5, -2) becomes -2 to 5.
void SliderJoint::SetLimits(float lower, float upper) {
    // Box2D requires lower <= upper.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    if (prismatic() != nullptr) {
        prismatic()->SetLimits(m_lower, m_upper);
    }
}

void SliderJoint::SetUseMotor(bool use) {
    m_useMotor = use;
    if (prismatic() != nullptr) {
        prismatic()->EnableMotor(use);
    }
}

void SliderJoint::SetMotorSpeed(float speed) {
    m_motorSpeed = speed;
    if (prismatic() != nullptr) {
        prismatic()->SetMotorSpeed(speed);
    }
}

void SliderJoint::SetMaxMotorForce(float force) {
    m_maxMotorForce = force;
    if (prismatic() != nullptr) {
        prismatic()->SetMaxMotorForce(force);
    }
}

// Returns 0 without a joint, which looks the same as a joint at its zero position.
float SliderJoint::jointTranslation() const {
    return prismatic() != nullptr ? prismatic()->GetJointTranslation() : 0.0f;
}

float SliderJoint::jointSpeed() const { return prismatic() != nullptr ? prismatic()->GetJointSpeed() : 0.0f; }

Joint::LimitState SliderJoint::limitState() const {
    if (!m_useLimits || prismatic() == nullptr) {
        return LimitState::Inactive;
    }
    return Classify(jointTranslation(), m_lower, m_upper, b2_linearSlop);
}

}  // namespace qw
