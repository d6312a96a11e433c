#pragma once

namespace qw {

class GameObject;
class Scene;
class TouchItLevel;
class TouchItMaterialList;
struct TouchItObject;

// The authoring side of sections: reads the polygon objects of a scene back
// into a record, the inverse of restore for every object field.
class TouchItLevelGather {
public:
    // Replaces level's objects with one record per polygon collider in the
    // scene, indices referring to that same list. Throws std::invalid_argument
    // for an object identity whose number after the hyphen is not a number.
    // The marker lists (connections, save points, spawners, paths, camera
    // targets, figures) are kept as they are.
    static void GatherLevel(TouchItLevel& level, const TouchItMaterialList& materialList, Scene& scene);
    static TouchItObject GatherObject(GameObject& obj, const TouchItMaterialList& materialList);
};

}  // namespace qw
