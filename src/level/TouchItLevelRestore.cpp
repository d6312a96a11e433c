/*
 * Builds the live objects of a level from its records in passes. RestoreObject makes each object
 * by itself and writes ObjRef and TouchItRef into its record; JoinObject then sets parents,
 * connections and joint partners, which need all objects to exist. Border colours, gadgets,
 * markers and paths follow, then the starting motors of the controls, and last the background. The
 * later passes find objects through those references and through indices into level.Objects, so
 * that list must not be reordered in between.
 */
#include "level/TouchItLevelRestore.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/LineRenderer.h"
#include "flow/BackgroundData.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "level/LevelAnimation.h"
#include "level/LevelCameraTarget.h"
#include "level/LevelConnection.h"
#include "level/LevelScenery.h"
#include "level/LevelSpawner.h"
#include "level/LevelSavePoint.h"
#include "level/TouchItGadgetRestore.h"
#include "level/TouchItLevel.h"
#include "objects/FloatForce.h"
#include "objects/GadgetTuning.h"
#include "objects/MovementPath.h"
#include "objects/PolyCreate.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"
#include "objects/TrajectoryDots.h"

namespace qw {

namespace {

// Decides which sliders take their motor and limits from GadgetTuning instead of the record, and
// which objects SetInitialControlState works on.
bool IsControl(const TouchItMaterial& m) { return m.IsSwitch || m.IsButton || m.IsToggleButton; }

std::vector<Vector2> PointsOf(const TouchItObject& obj) {
    return {obj.Points.begin(), obj.Points.end()};
}

// The parent's scene goes before the active one, so a section lands in the same scene as its
// parent even when another scene is active.
Scene& SceneOf(GameObject* parent) {
    if (parent != nullptr) {
        return parent->scene();
    }
    if (Scene* active = Scene::Active()) {
        return *active;
    }
    throw std::logic_error("restore needs a parent or an active scene");
}

// Valid only after RestoreObject has filled in the record; before that, or once the behaviour is
// gone, it throws with the object's number.
TouchIt& BehaviourOf(const TouchItObject& record) {
    TouchIt* ti = record.TouchItRef.get();
    if (ti == nullptr) {
        throw std::logic_error("section object " + std::to_string(record.Id) + " was not restored");
    }
    return *ti;
}

void SetMotor(SliderJoint& slider, float speed, float force, bool use) {
    slider.SetMotorSpeed(speed);
    slider.SetMaxMotorForce(force);
    slider.SetUseMotor(use);
}

void SetMotor(HingeJoint& hinge, float speed, float torque, bool use) {
    hinge.SetMotorSpeed(speed);
    hinge.SetMaxMotorTorque(torque);
    hinge.SetUseMotor(use);
}

// Guide lines are for a player: without a game running (an authoring or
// checking tool restoring the section) none are made.
bool InPlay() { return GameStateManager::Instance() != nullptr; }

// A thin translucent black dotted line in the object's own space, in the
// flight preview's dots, tiled along its length.
void AddLine(GameObject& object, float width, float alpha, std::vector<Vector2> points, bool loop) {
    auto* renderer = object.AddComponent<LineRenderer>();
    renderer->SetUseWorldSpace(false);
    renderer->SetWidth(width);
    renderer->SetTexture(TrajectoryDots::Dots());
    renderer->SetTextureScale(TrajectoryDots::RepeatsPerUnit(width));
    const Color colour = Color::Black().WithAlpha(alpha);
    renderer->SetColors(colour, colour);
    renderer->SetPoints(std::move(points));
    renderer->SetLoop(loop);
}

GameObject* CreateMarker(Scene& scene, const char* name, GameObject* parent, Vector2 position, float z = 0.0f) {
    GameObject* marker = scene.CreateObject(name, parent);
    marker->transform().SetLocalPosition(Vector3(position, z));
    return marker;
}

}  // namespace

// For a single object outside a whole level: it goes into the active scene, and without one this
// throws. No parent, partner or connection is set.
GameObject* TouchItLevelRestore::RestoreObject(TouchItObject& obj, const TouchItMaterialList& materialList,
                                               int levelId) {
    return RestoreObject(SceneOf(nullptr), obj, materialList, levelId);
}

GameObject* TouchItLevelRestore::RestoreObject(Scene& scene, TouchItObject& obj, const TouchItMaterialList& materialList,
                                               int levelId) {
    // Tested before -1 is replaced below, so an object recorded without a material is called
    // "Object_?" although it then gets the first material.
    const bool named = obj.Material >= 0 && static_cast<size_t>(obj.Material) < materialList.Materials.size();
    GameObject* go =
        scene.CreateObject("Object_" + (named ? materialList.Materials[static_cast<size_t>(obj.Material)]->Name : "?"));
    go->transform().SetLocalPosition(Vector3(obj.Position.x, obj.Position.y, 0));
    go->transform().SetLocalScale({obj.Scale.x, obj.Scale.y});
    go->transform().SetLocalRotation(obj.Rotation);
    go->SetLayer(PhysicsLayers::NameToLayer("Object"));

    // Changes the record itself, so later comparisons of materials also see 0. Other indices
    // outside the list make at() throw.
    if (obj.Material == -1) {
        obj.Material = 0;
    }
    const std::shared_ptr<const TouchItMaterial> material = materialList.Materials.at(static_cast<size_t>(obj.Material));

    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseAutoMass(true);
    body->SetAngularDrag(obj.AngularDrag);
    if (material->PhysicsMaterial) {
        body->SetSharedMaterial(PhysicsMaterial{material->PhysicsMaterial->Friction, material->PhysicsMaterial->Bounciness});
    }
    body->SetGravityScale(material->GravityScale);
    // Typed before it has shapes, so the shapes are built once, for the right kind of body.
    const bool onWorldJoint = obj.HasJoint && obj.JointObject == -1;
    // An object jointed to the world gets a dynamic body even if its material is not movable,
    // because a static body could not turn or slide on its joint.
    body->SetBodyType(material->IsMovable || onWorldJoint ? Rigidbody::BodyType::Dynamic : Rigidbody::BodyType::Static);

    PolyCreate::CreatePolyMesh(*go, PointsOf(obj), *material);

    const GadgetTuning& gadgets = GadgetTuning::Game();
    // Tested before HasJoint, which gathered sliders carry as well; the other way round they would
    // get a hinge.
    if (obj.IsSlider) {
        auto* slider = go->AddComponent<SliderJoint>();
        slider->SetAnchor(obj.GearOffset);
        slider->SetEnableCollision(!IsControl(*material));
        if (IsControl(*material)) {
            // This motor stays only on a control without a connected object. For the others
            // SetInitialControlState sets speed and force again.
            const float force = material->IsSwitch ? gadgets.SwitchTorque : gadgets.ButtonTorque;
            SetMotor(*slider, gadgets.SwitchSpeed, force, obj.UseMotor);
            slider->SetLimits(gadgets.ButtonLowerLimit, gadgets.ButtonUpperLimit);
            slider->SetUseLimits(true);
        } else {
            // No limits yet: they depend on the distance to the partner, so JoinObject sets them.
            // A slider joined to the world gets none.
            SetMotor(*slider, obj.MotorSpeed, obj.MotorTorque, obj.UseMotor);
        }
        body->SetDrag(gadgets.SliderLinearDrag);
    } else if (obj.HasJoint) {
        auto* hinge = go->AddComponent<HingeJoint>();
        hinge->SetAnchor(obj.GearOffset);
        hinge->SetEnableCollision(true);
        SetMotor(*hinge, obj.MotorSpeed, obj.MotorTorque, obj.UseMotor);
        // A switch lever may turn by SwitchAngle to either side. Its motor, set just above from
        // the record, drives it against one of these limits.
        if (material->IsSwitch) {
            hinge->SetEnableCollision(false);
            hinge->SetLimits(-gadgets.SwitchAngle, gadgets.SwitchAngle);
            hinge->SetUseLimits(true);
        }
        // A hinge on another object gets its visual in JoinObject, where the partner's material is
        // known.
        if (obj.JointObject == -1) {
            createJointVisual(*go, obj, materialList);
        }
    }

    // From here on the last matching SetLayer wins: a material that is both a trigger and not
    // drawn ends on "NoDraw", but its collider is still a trigger.
    if (material->IsTrigger) {
        if (auto* collider = go->GetComponent<PolygonCollider>()) {
            collider->SetIsTrigger(true);
        }
        go->SetLayer(PhysicsLayers::NameToLayer("Trigger"));
    }
    if (material->NoCollision) {
        go->SetLayer(PhysicsLayers::NameToLayer("NoCollisionObjects"));
    }
    if (material->IsFloating) {
        go->AddComponent<FloatForce>();
    }
    if (material->IsNoDraw) {
        go->SetLayer(PhysicsLayers::NameToLayer("NoDraw"));
    }
    if (material->IsDontTouchIt) {
        body->SetUseFullKinematicContacts(true);
    }

    // z was set to 0 above, so it becomes the material's ZOffset; x and y stay.
    Vector3 position = go->transform().localPosition();
    position.z += material->ZOffset;
    go->transform().SetLocalPosition(position);

    // Added after the body, the joint and the mesh, so that these are in place for it. JoinObject
    // later reads the behaviour's Body, Joint and Slider.
    auto* ti = go->AddComponent<TouchIt>();
    // Level 3 and object 12 give "3-12", from which gathering reads the 12 back.
    ti->Id = std::to_string(levelId) + "-" + std::to_string(obj.Id);
    ti->Material = material;
    ti->Init();
    // Copied after Init, so the record's settings replace whatever Init may have put there. Only
    // the settings part of the record is taken.
    ti->Settings = obj;

    // The later passes reach the object only through these two references.
    obj.ObjRef = go->ref();
    obj.TouchItRef = RefTo(ti);
    return go;
}

GameObject* TouchItLevelRestore::createJointVisual(GameObject& object, const TouchItObject& obj,
                                                   const TouchItMaterialList& materialList) {
    // A child of the object, so it moves along with it. Without a hinge material the child is
    // still made and placed, but has no mesh.
    GameObject* hinge = object.scene().CreateObject("hinge", &object);
    const float z = materialList.HingeMaterial ? materialList.HingeMaterial->ZOffset : 0.0f;
    if (materialList.HingeMaterial) {
        const GadgetTuning& gadgets = GadgetTuning::Game();
        PolyCreate::CreatePolyMesh(*hinge, PolyCreate::GetCirclePoints(gadgets.HingeSides, gadgets.HingeRadius),
                                   *materialList.HingeMaterial);
    }
    hinge->transform().SetLocalPosition(Vector3(obj.GearOffset.x, obj.GearOffset.y, z));
    return hinge;
}

GameObject* TouchItLevelRestore::createSliderLine(GameObject& parent, Vector2 start, Vector2 end) {
    if (!InPlay()) {
        return nullptr;
    }
    GameObject* line = parent.scene().CreateObject("SliderLine");
    // Placed in the world first and attached with its world placement kept, so its depth is
    // s_sliderLineZ whatever the parent's own depth is. Its axes also start out as the world's,
    // which lets JoinObject give the end point as a plain difference of world positions.
    line->transform().SetPosition(Vector3(parent.transform().position2D(), s_sliderLineZ));
    line->transform().SetParent(&parent, true);
    const GadgetTuning& gadgets = GadgetTuning::Game();
    AddLine(*line, gadgets.SliderLineWidth, gadgets.SliderLineAlpha, {start, end}, false);
    return line;
}

// Climbs to the topmost TouchIt below root and returns whether that one is movable, since parts
// move with the object they hang on. The mobility of ti itself counts only when it has no such
// parent. A parent on the way without a TouchIt is logged and counts as not movable.
bool TouchItLevelRestore::GetParentMobility(TouchIt& ti, const GameObject* root) {
    TouchIt* current = &ti;
    for (;;) {
        GameObject* parent = current->transform().parent();
        if (parent == nullptr || parent == root) {
            return current->IsMovable();
        }
        TouchIt* up = parent->GetComponent<TouchIt>();
        if (up == nullptr) {
            Logger::LogError("GetParentMobility: Invalid parent.");
            return false;
        }
        current = up;
    }
}

void TouchItLevelRestore::JoinObject(TouchItLevel& level, TouchItObject& record, GameObject* parent,
                                     const TouchItMaterialList& materialList) {
    GameObject& go = *record.ObjRef;
    TouchIt& ti = BehaviourOf(record);
    // An earlier record may already have taken this object as its child, and that must not be
    // undone. In the other order it goes under parent first and is moved by its owner's record
    // later, so the order of records does not matter here.
    if (go.transform().parent() == nullptr) {
        go.transform().SetParent(parent, true);
    }
    for (int c : record.Children) {
        TouchItObject& childRecord = level.Objects.at(static_cast<size_t>(c));
        TouchIt& child = BehaviourOf(childRecord);
        child.transform().SetParent(&go, true);
        // A child with no joint of its own becomes part of this body.
        if (child.Body && !child.Joint && !child.Slider) {
            Rigidbody* body = child.Body.get();
            // The behaviour's link is cleared before the body is destroyed, so it does not go on
            // pointing at it. A child with a joint keeps its body, because the joint acts on it.
            child.Body.reset();
            child.gameObject().DestroyComponent(body);
        }
    }
    if (record.ConnectedObject != -1) {
        ti.ConnectedObject = RefTo(&BehaviourOf(level.Objects.at(static_cast<size_t>(record.ConnectedObject))));
    }
    // A joint to the world was finished in RestoreObject; the rest is for joints with a partner.
    if (!(record.HasJoint || record.IsSlider) || record.JointObject == -1) {
        return;
    }
    const TouchItObject& partnerRecord = level.Objects.at(static_cast<size_t>(record.JointObject));
    TouchIt& partner = BehaviourOf(partnerRecord);
    // A partner that became part of another object has given up its own body, so the body is
    // looked for in its parents too.
    Rigidbody* partnerBody = partner.gameObject().GetComponentInParent<Rigidbody>();
    if (record.HasJoint && !record.IsSlider && ti.Joint) {
        ti.Joint->SetConnectedBody(partnerBody);
        // Two parts of the same material are joined without a visible hinge.
        if (partnerRecord.Material != record.Material) {
            createJointVisual(go, record, materialList);
        }
    }
    if (record.IsSlider && ti.Slider) {
        SliderJoint& slider = *ti.Slider;
        slider.SetConnectedBody(partnerBody);
        Rigidbody* own = ti.Body.get();
        if (own != nullptr) {
            own->SetBullet(true);
        }
        const Vector2 partnerPosition = partner.transform().position2D();
        const Vector2 ownPosition = go.transform().position2D();
        if (!IsControl(*ti.Material)) {
            // The slide runs from 0 to the distance between the objects plus twice the length of
            // the anchor offset. With GearOffset (3, 4) and objects 10 apart, d1 is 5, d2 is 10
            // and the upper limit is 20.
            const float d1 = Vector2(record.GearOffset).Magnitude();
            const float d2 = Vector2::Distance(ownPosition, partnerPosition);
            slider.SetLimits(0.0f, d2 + 2.0f * d1);
            slider.SetUseLimits(true);
            // On a kinematic partner the slider may move but not turn. A static body is left
            // alone.
            if (partnerBody != nullptr && partnerBody->isKinematic() && own != nullptr &&
                own->bodyType() != Rigidbody::BodyType::Static) {
                own->SetFixedRotation(true);
            }
        }
        // The line hangs on the partner and runs from its centre to this object's anchor. With
        // this object at (5, 2), the partner at (1, 2) and GearOffset (0, 1), it ends at (4, 1).
        createSliderLine(partner.gameObject(), {0, 0}, ownPosition - partnerPosition + Vector2(record.GearOffset));
    }
}

// Has to run after the objects are restored, because a path adds its behaviour to one of them.
// Except for connections, the loops take their records by non-const reference, as most of them
// write a link to the new behaviour back.
void TouchItLevelRestore::RestoreMarkers(TouchItLevel& level, Scene& scene, GameObject* parent) {
    for (const LevelConnectionObject& record : level.Connections) {
        GameObject* marker = CreateMarker(scene, "Connection", parent, record.Position);
        marker->AddComponent<LevelConnection>()->ConnectionType = record.ConnectionType;
    }
    for (LevelSavePointObject& record : level.SavePoints) {
        const std::string name = "SavePoint" + std::to_string(record.Id);
        LevelSavePoint::Attach(*CreateMarker(scene, name.c_str(), parent, record.Position), record);
    }
    for (LevelSpawnerObject& record : level.Spawners) {
        auto* spawner = CreateMarker(scene, "Spawner", parent, record.Position)->AddComponent<LevelSpawner>();
        // Copied before Ref is set, so the behaviour's own copy still has the Ref the record held
        // before. Camera targets and figures follow the same order.
        spawner->Record = record;
        record.Ref = RefTo(spawner);
    }
    for (LevelMovementPath& record : level.Paths) {
        RestorePath(level, record, scene, parent);
    }
    for (LevelCameraTargetObject& record : level.CameraTargets) {
        auto* target = CreateMarker(scene, "CameraTarget", parent, record.Position)->AddComponent<LevelCameraTarget>();
        target->Record = record;
        record.Ref = RefTo(target);
    }
    for (LevelAnimationObject& record : level.Animations) {
        auto* figure = CreateMarker(scene, "Animation", parent, record.Position, s_animationZ)->AddComponent<LevelAnimation>();
        figure->Record = record;
        record.Ref = RefTo(figure);
    }
}

void TouchItLevelRestore::RestorePath(TouchItLevel& level, LevelMovementPath& record, Scene& scene, GameObject* parent) {
    // An index of -1 becomes a huge unsigned number, so at() throws for it as for any other index
    // outside the list.
    const TouchItObject& objectRecord = level.Objects.at(static_cast<size_t>(record.ObjectIndex));
    GameObject& object = *objectRecord.ObjRef;
    record.ObjectRef = object.ref();
    auto* path = object.AddComponent<MovementPath>();
    if (TouchIt* ti = objectRecord.TouchItRef.get()) {
        // SetInitialControlState reads the path through this link to learn how a connected object
        // starts.
        ti->MovementPath = RefTo(path);
    }
    path->Record = record;
    // An object that follows a path keeps its angle; a static body does not turn anyway.
    if (Rigidbody* body = object.GetComponent<Rigidbody>(); body != nullptr && body->bodyType() != Rigidbody::BodyType::Static) {
        body->SetFixedRotation(true);
    }
    if (InPlay()) {
        // Hangs under the level's parent and not under the object, so the line stays in place
        // while the object travels. The points count from the object's recorded position, and a
        // LOOP path joins its last point to the first.
        GameObject* line = CreateMarker(scene, "PathLine", parent, objectRecord.Position, s_pathLineZ);
        AddLine(*line, GadgetTuning::Game().PathLineWidth, GadgetTuning::Game().PathLineAlpha, record.Points,
                record.PathType == PathTypes::LOOP);
    }
}

// Sets a control's motor to the side that fits what its connected object is doing at the start. It
// needs the connections from JoinObject and the paths from RestoreMarkers; objects that are no
// control or have no connected object are left as they are.
void TouchItLevelRestore::SetInitialControlState(TouchIt& ti) {
    TouchIt* target = ti.ConnectedObject.get();
    if (target == nullptr || !ti.Material || !IsControl(*ti.Material)) {
        return;
    }
    const bool isSwitch = ti.Material->IsSwitch;
    const GadgetTuning& gadgets = GadgetTuning::Game();
    bool on = false;
    if (target->Joint) {
        on = target->Joint->useMotor();
    } else if (target->Slider) {
        on = target->Slider->useMotor();
    } else if (const MovementPath* path = target->MovementPath.get()) {
        // For a path a switch shows the direction, with forward as on, while a button shows
        // whether the path is enabled.
        on = isSwitch ? path->Record.StartingDirection == MovementDirection::Forward : path->Record.IsEnabled;
    }
    const float speed = isSwitch ? gadgets.SwitchSpeed : gadgets.ButtonSpeed;
    const float force = isSwitch ? gadgets.SwitchTorque : gadgets.ButtonTorque;
    // Kept because the next step clears on for a button, while the toggle below depends on the
    // connected object's real state.
    const bool wasOn = on;
    // A button whose connected object already runs is not held pressed: it starts in the off
    // position and is marked as reversed.
    if (ti.Material->IsButton && on) {
        ti.ButtonReversed = true;
        on = false;
    }
    if (HingeJoint* hinge = ti.Joint.get()) {
        // On drives the control with negative speed, off with positive. The motor is switched on
        // in both cases, whatever UseMotor says in the record, and holds the control at its end.
        SetMotor(*hinge, on ? -speed : speed, force, true);
    } else if (SliderJoint* slider = ti.Slider.get()) {
        SetMotor(*slider, on ? -speed : speed, force, true);
    }
    if (ti.Material->IsToggleButton && wasOn) {
        ti.ActivateToggle();
    }
}

void TouchItLevelRestore::RestoreLevel(TouchItLevel& level, const TouchItMaterialList& materialList,
                                       GameObject* parent, bool createBackground) {
    // Shared by all TouchIt objects and set before the first one is created below.
    TouchIt::s_normalMaterial = materialList.NormalMaterial;
    Scene& scene = SceneOf(parent);
    for (TouchItObject& record : level.Objects) {
        RestoreObject(scene, record, materialList, level.Id);
    }
    // A loop of its own, since a record may name children or partners that come later in the list.
    for (TouchItObject& record : level.Objects) {
        JoinObject(level, record, parent, materialList);
    }
    for (TouchItObject& record : level.Objects) {
        TouchIt& ti = BehaviourOf(record);
        // Needs the final parents, because the colour depends on whether the topmost object is
        // movable.
        PolyCreate::UpdateBorderColor(ti, GetParentMobility(ti, parent), false);
        // A slider with a partner that still stands directly under the level's parent must not
        // turn. One that became a child of another object is left free to turn with it.
        if (record.IsSlider && record.JointObject != -1 && ti.transform().parent() == parent && ti.Body) {
            ti.Body->SetFixedRotation(true);
        }
    }
    TouchItGadgetRestore::AttachAll(level, materialList, parent);
    RestoreMarkers(level, scene, parent);
    // Comes after the markers because a control may be connected to an object that is moved by a
    // path.
    for (TouchItObject& record : level.Objects) {
        SetInitialControlState(BehaviourOf(record));
    }
    // The background is optional: without connected scenery or a data manager the level is
    // restored without one, and BackgroundObjRef stays as it was.
    LevelScenery* scenery = LevelScenery::Connected();
    const DataManager* data = DataManager::Instance();
    if (createBackground && scenery != nullptr && data != nullptr) {
        const BackgroundData& placement = data->BackgroundData();
        level.BackgroundObjRef = RefTo(scenery->CreateBackground(parent, placement.LevelOffset, placement.LevelScale));
    }
}

}  // namespace qw
