#pragma once

#include "engine/Math.h"

namespace qw {

class GameObject;
class Scene;
class TouchIt;
class TouchItLevel;
class TouchItMaterialList;
struct LevelMovementPath;
struct TouchItObject;

// Turns a section record into live scene objects: a body with mesh,
// collider and outline for every object, the hinges and sliders between
// them with their motors and limits, the markers for connections,
// spawners, camera targets and figures, the paths objects follow, and the
// starting state of switches and buttons. Links back into the record
// (ObjRef, TouchItRef, every Ref and ObjectRef) let the level reach what was
// made. Main thread, in one go.
class TouchItLevelRestore {
public:
    static constexpr float s_sliderLineZ = 1.0f;
    static constexpr float s_pathLineZ = 2.0f;
    static constexpr float s_animationZ = -5.0f;

    // The whole section under parent. Indices out of range throw
    // std::out_of_range; what was made until then stays in the scene.
    static void RestoreLevel(TouchItLevel& level, const TouchItMaterialList& materialList, GameObject* parent,
                             bool createBackground);
    // One object in the active scene, not yet joined to its partner or
    // parent. A material of -1 becomes 0 in the record.
    static GameObject* RestoreObject(TouchItObject& obj, const TouchItMaterialList& materialList, int levelId);
    static GameObject* RestoreObject(Scene& scene, TouchItObject& obj, const TouchItMaterialList& materialList,
                                     int levelId);
    // The disc drawn where a hinge sits.
    static GameObject* createJointVisual(GameObject& object, const TouchItObject& obj,
                                         const TouchItMaterialList& materialList);
    // The rail a slider runs along, in world orientation under parent.
    static GameObject* createSliderLine(GameObject& parent, Vector2 start, Vector2 end);
    // Whether the top of ti's chain of TouchIt parents below root moves;
    // false (logged) when the chain breaks on an object without a TouchIt.
    static bool GetParentMobility(TouchIt& ti, const GameObject* root);

private:
    static void JoinObject(TouchItLevel& level, TouchItObject& record, GameObject* parent,
                           const TouchItMaterialList& materialList);
    static void RestoreMarkers(TouchItLevel& level, Scene& scene, GameObject* parent);
    static void RestorePath(TouchItLevel& level, LevelMovementPath& path, Scene& scene, GameObject* parent);
    static void SetInitialControlState(TouchIt& ti);
};

}  // namespace qw
