#pragma once

#include <vector>

namespace qw {

class GameObject;
class PolygonCollider;
class Scene;
class TouchItLevel;
class TouchItMaterialList;
struct TouchItObject;

// The authoring side of sections: reads the polygon objects of a scene back
// into a record, the inverse of restore for every object field.
class TouchItLevelGather {
public:
    // Replaces level's objects with one record per polygon collider in the
    // scene, indices referring to that same list, and its connections, save
    // points, spawners, paths, camera targets and figures with one record per
    // marker or path behaviour in the scene, in scene order. Id, background
    // and hint stay. Throws std::invalid_argument for an object identity
    // whose number after the hyphen is not a number.
    static void GatherLevel(TouchItLevel& level, const TouchItMaterialList& materialList, Scene& scene);
    static TouchItObject GatherObject(GameObject& obj, const TouchItMaterialList& materialList);

private:
    static void GatherMarkers(TouchItLevel& level, Scene& scene, const std::vector<PolygonCollider*>& colliders,
                              const TouchItMaterialList& materialList);
};

}  // namespace qw
