/*
 * Reads a live scene back into the plain records of a level. GatherLevel first lists the polygon
 * colliders of the objects that are not destroyed, and a place in that list is the number by which
 * children, joint partners, connected objects and paths are recorded. GatherObject fills in what
 * one object knows by itself; GatherLevel then adds the links and numbers the objects without an
 * identity. GatherMarkers comes last with the same list, so the list has to be complete before the
 * first link is looked up, and records must stay in its order.
 */
#include "level/TouchItLevelGather.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "level/LevelAnimation.h"
#include "level/LevelCameraTarget.h"
#include "level/LevelConnection.h"
#include "level/LevelSavePoint.h"
#include "level/LevelSpawner.h"
#include "objects/MovementPath.h"
#include "level/TouchItLevel.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace qw {

namespace {

// The object number of an identity "<section>-<object>"; 0 without a hyphen.
int ObjectNumberOf(const std::string& id) {
    // The first hyphen splits the text, so "12-7" gives 7, while "12-7-3" leaves "7-3" and is
    // refused below. The 0 for a missing hyphen makes GatherLevel hand out a fresh number.
    const size_t hyphen = id.find('-');
    if (hyphen == std::string::npos) {
        return 0;
    }
    const std::string number = id.substr(hyphen + 1);
    size_t used = 0;
    int value = 0;
    try {
        // stoi stops at the first character that is not part of the number and reports the count
        // in used: "7a" uses 1 of 2 characters and fails the check below. It throws for empty or
        // overflowing text, which the handler turns into used = 0 so that both kinds of failure
        // end in the same message.
        value = std::stoi(number, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != number.size()) {
        throw std::invalid_argument("object identity \"" + id + "\" has no number after its hyphen");
    }
    return value;
}

// A drawn object without a TouchIt is known by the name of its look.
int MaterialByLook(const GameObject& obj, const TouchItMaterialList& materialList) {
    const auto* renderer = obj.GetComponent<MeshRenderer>();
    const std::string name = renderer != nullptr && renderer->texture() ? renderer->texture()->name() : std::string();
    // The first material with the same name wins. With no match the result is 0, the first entry
    // of the list, and not -1.
    for (const auto& material : materialList.Materials) {
        if (material->Material && material->Material->Name == name) {
            return materialList.IndexOf(*material->Material);
        }
    }
    return 0;
}

// The torque is passed in because a hinge limits its motor by torque and a slider by force, and
// both go into MotorTorque. Angular drag is read only here, so an object without a joint keeps the
// record's default.
template <class JointT>
void ReadJoint(TouchItObject& record, const JointT& joint, float torque, const GameObject& obj) {
    record.HasJoint = true;
    record.GearOffset = joint.anchor();
    record.UseMotor = joint.useMotor();
    record.MotorSpeed = joint.motorSpeed();
    record.MotorTorque = torque;
    if (const auto* body = obj.GetComponent<Rigidbody>()) {
        record.AngularDrag = body->angularDrag();
    }
}

// Gives -1 for a null object, for one without a polygon collider and for one whose collider is not
// listed, so callers can pass on a link without checking it first.
int IndexIn(const std::vector<PolygonCollider*>& list, const GameObject* obj) {
    if (obj == nullptr) {
        return -1;
    }
    const auto* collider = obj->GetComponent<PolygonCollider>();
    const auto it = std::find(list.begin(), list.end(), collider);
    return collider != nullptr && it != list.end() ? static_cast<int>(it - list.begin()) : -1;
}

}  // namespace

// Leaves the links by index to GatherLevel, because they need the whole collider list. This is why
// a spawner's clone can be read here on its own.
TouchItObject TouchItLevelGather::GatherObject(GameObject& obj, const TouchItMaterialList& materialList) {
    TouchItObject record;
    record.ObjRef = obj.ref();
    record.Position = obj.transform().position2D();
    record.Scale = obj.transform().lossyScale();
    record.Rotation = obj.transform().rotation();
    if (auto* ti = obj.GetComponent<TouchIt>()) {
        // A TouchIt without a material is recorded as -1, which RestoreObject replaces with 0.
        record.Material = ti->Material ? materialList.IndexOf(*ti->Material) : -1;
        record.TouchItRef = RefTo(ti);
        record.Id = ObjectNumberOf(ti->Id);
        // Assigns only the TouchItSettings part of the record; the fields outside it keep what was
        // read above.
        static_cast<TouchItSettings&>(record) = ti->Settings;
    } else {
        record.Material = MaterialByLook(obj, materialList);
    }
    if (const auto* collider = obj.GetComponent<PolygonCollider>(); collider != nullptr && collider->pathCount() > 0) {
        const auto& path = collider->GetPath(0);
        record.Points.assign(path.begin(), path.end());
    }
    if (const auto* hinge = obj.GetComponent<HingeJoint>()) {
        ReadJoint(record, *hinge, hinge->maxMotorTorque(), obj);
    }
    // Read after the hinge, so on an object with both joints the slider's values replace the
    // hinge's. HasJoint is true for a slider too; IsSlider tells them apart.
    if (const auto* slider = obj.GetComponent<SliderJoint>()) {
        ReadJoint(record, *slider, slider->maxMotorForce(), obj);
        record.IsSlider = true;
    }
    return record;
}

void TouchItLevelGather::GatherLevel(TouchItLevel& level, const TouchItMaterialList& materialList, Scene& scene) {
    std::vector<PolygonCollider*> colliders;
    for (const auto& obj : scene.objects()) {
        if (obj->isDestroyed()) {
            continue;
        }
        for (PolygonCollider* collider : obj->GetComponents<PolygonCollider>()) {
            colliders.push_back(collider);
        }
    }
    std::vector<TouchItObject> objects;
    objects.reserve(colliders.size());
    for (PolygonCollider* collider : colliders) {
        GameObject& obj = collider->gameObject();
        TouchItObject record = GatherObject(obj, materialList);
        // A child without a listed polygon collider has no record to point to and is left out.
        for (const GameObject* child : obj.transform().children()) {
            if (const int index = IndexIn(colliders, child); index >= 0) {
                record.Children.push_back(index);
            }
        }
        if (record.HasJoint) {
            // The slider comes first, as it does in GatherObject. HasJoint was set from one of
            // these two joints, so joint is not null after the second lookup.
            const Joint* joint = obj.GetComponent<SliderJoint>();
            if (joint == nullptr) {
                joint = obj.GetComponent<HingeJoint>();
            }
            if (const Rigidbody* partner = joint->connectedBody()) {
                if (const int index = IndexIn(colliders, &partner->gameObject()); index >= 0) {
                    record.JointObject = index;
                }
            } else {
                // -1 stands for a joint to the world, which is how restore reads it.
                record.JointObject = -1;
            }
        }
        const auto* ti = obj.GetComponent<TouchIt>();
        record.ConnectedObject =
            ti != nullptr && ti->ConnectedObject ? IndexIn(colliders, &ti->ConnectedObject->gameObject()) : -1;
        objects.push_back(std::move(record));
    }
    // Objects without a number continue after the highest one in use, in list order: 3, 0, 5, 0
    // becomes 3, 6, 5, 7.
    int highest = 0;
    for (const TouchItObject& record : objects) {
        highest = std::max(highest, record.Id);
    }
    for (TouchItObject& record : objects) {
        if (record.Id == 0) {
            record.Id = ++highest;
        }
    }
    // Assigned only when the list is finished, so a bad identity among the listed objects throws
    // while the level still has its old ones.
    level.Objects = std::move(objects);
    GatherMarkers(level, scene, colliders, materialList);
}

void TouchItLevelGather::GatherMarkers(TouchItLevel& level, Scene& scene, const std::vector<PolygonCollider*>& colliders,
                                       const TouchItMaterialList& materialList) {
    level.Connections.clear();
    level.SavePoints.clear();
    level.Spawners.clear();
    level.Paths.clear();
    level.CameraTargets.clear();
    level.Animations.clear();
    // The tests are independent of each other, so one object can yield several records.
    for (const auto& obj : scene.objects()) {
        if (obj->isDestroyed()) {
            continue;
        }
        const Vector2 position = obj->transform().position2D();
        if (const auto* c = obj->GetComponent<LevelConnection>()) {
            level.Connections.push_back({c->ConnectionType, position});
        }
        if (const auto* p = obj->GetComponent<LevelSavePoint>()) {
            // Copies the behaviour's whole record, then takes the position from the transform, so
            // a marker that was moved is recorded where it stands now. Spawners, camera targets
            // and figures do the same.
            LevelSavePointObject& record = level.SavePoints.emplace_back(p->Record);
            record.Position = position;
        }
        if (const auto* s = obj->GetComponent<LevelSpawner>()) {
            LevelSpawnerObject& record = level.Spawners.emplace_back(s->Record);
            record.Position = position;
            if (s->Clone) {
                record.TIObject = GatherObject(*s->Clone, materialList);
            }
        }
        if (const auto* m = obj->GetComponent<MovementPath>()) {
            LevelMovementPath& record = level.Paths.emplace_back();
            static_cast<MovementPathRecord&>(record) = m->Record;
            record.ObjectRef = obj->ref();
            // -1 when the object that carries the path has no listed polygon collider.
            record.ObjectIndex = IndexIn(colliders, obj.get());
        }
        if (const auto* t = obj->GetComponent<LevelCameraTarget>()) {
            LevelCameraTargetObject& record = level.CameraTargets.emplace_back(t->Record);
            record.Position = position;
        }
        if (const auto* a = obj->GetComponent<LevelAnimation>()) {
            LevelAnimationObject& record = level.Animations.emplace_back(a->Record);
            record.Position = position;
        }
    }
}

}  // namespace qw
