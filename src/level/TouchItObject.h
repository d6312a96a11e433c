#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "level/SerializableVector2.h"
#include "objects/TouchItSettings.h"

namespace qw {

class TouchIt;

// One physics object of a section: the settings the object holds, and where
// it stands, its shape and its joint. Every index field is a position in the
// section's Objects list.
struct TouchItObject : TouchItSettings {
    SerializableVector2 Position;
    SerializableVector2 Scale;
    float Rotation = 0.0f;
    int Id = 0;
    std::vector<SerializableVector2> Points;
    int Material = 0;  // -1 = unset; restore turns it into 0
    bool HasJoint = false;
    bool IsSlider = false;
    int JointObject = 0;      // -1 = the fixed world
    int ConnectedObject = 0;  // -1 = none
    bool UseMotor = false;
    float MotorSpeed = 0.0f;
    float MotorTorque = 0.0f;
    float AngularDrag = 0.05f;
    SerializableVector2 GearOffset;
    std::vector<int> Children;

    // Run-time links filled by restore. ObjRef is never stored; TouchItRef is
    // stored as an instance number nobody reads back.
    Ref<GameObject> ObjRef;
    Ref<TouchIt> TouchItRef;

    bool operator==(const TouchItObject&) const = default;
};

}  // namespace qw
