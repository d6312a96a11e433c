#pragma once

namespace qw {

class GameObject;
class TouchIt;
class TouchItMaterialList;
class TouchItLevel;

// Puts the gadget behaviours of their materials on restored objects, once
// the section's objects are joined (a magnet needs the body above it), and
// links them through each object's ConnectedObject: triggers or gears
// naming one of their own kind form a group with it, each depending on the
// others; a trigger that
// filters by object names that object; a spawner names its template; a
// physics button names what it switches.
class TouchItGadgetRestore {
public:
    static void AttachAll(TouchItLevel& level, const TouchItMaterialList& materialList, GameObject* parent);
    // The gadgets that need no other object of the section (a spawned copy's).
    static void AttachStandalone(TouchIt& ti);
};

}  // namespace qw
