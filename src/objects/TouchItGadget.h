#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

// Which gadget behaviour restore puts on an object of a material.
enum class GadgetType {
    None,
    Magnet,          // the force area of a magnet; attaches to the body above it
    Magnetic,        // a body magnets act on
    SlowTime,        // slows time while something is inside
    Destruction,     // destroys what enters
    ContactTrigger,  // solves the level when touched (with its dependents)
    TimedZone,       // solves the level after the countdown while a count of bodies is inside
    GearJam,         // solves the level after the countdown while the gear stands still
    PhysicsButton,   // a tappable button in the world
    ShapeSpawner,    // drops copies of its template object
};

// The gadget settings of a material, as an editor would set them on the
// scene object. Links to other objects of the section come from the
// object's ConnectedObject: the filter object of a trigger, the trigger or
// gear a dependent belongs to, the template of a spawner, the object a
// physics button switches.
struct TouchItGadget {
    GadgetType Type = GadgetType::None;

    // Magnet.
    bool Up = true;
    float Strength = 1.0f;

    // Destruction, contact and timed-zone triggers: the layers an object
    // must be on (every one of them), and whether ConnectedObject names the
    // one object that counts.
    std::vector<std::string> FilterLayers;
    bool FilterByObject = false;

    // Contact trigger.
    int ContactCount = 1;
    bool SameObjectMustTouchDependentTriggers = false;
    bool ShowColor = true;
    bool ShowColorOnlyWithAllDependents = false;

    // Timed zone.
    int GoalCount = 1;
    bool GreaterThanOrEqual = false;
    bool LessThanOrEqual = false;
    bool EqualTo = true;
    bool IgnoreKinematic = true;

    // Physics button.
    Color NormalColor = Color::White();
    Color MouseOverColor = Color::White();
    Color DisableColor = Color::White();

    // Shape spawner.
    float SpawnInterval = 1.0f;
    bool InfiniteShapes = false;
    int SpawnCount = 1;
    bool AddBody = false;

    static GadgetType TypeFromName(const std::string& name, bool& known);
};

}  // namespace qw
