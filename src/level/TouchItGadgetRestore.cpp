/*
 * Gives restored objects the components their material's gadget calls for and links them to one
 * another. AttachAll goes through the section's records three times: for magnets, for the other
 * gadgets with their settings, and for the groups of dependent triggers and gears. The groups come
 * last because they link components that must already be there. AttachStandalone does the part
 * that needs no section record, so AttachAll and a spawner's copies share it. What a record's
 * ConnectedObject means depends on the gadget type, and the helpers at the top sort that out.
 */
#include "level/TouchItGadgetRestore.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "level/DetectGearJam.h"
#include "level/ShapeSpawner.h"
#include "level/TimedZoneTrigger.h"
#include "level/TouchItLevel.h"
#include "objects/ContactTrigger.h"
#include "objects/DestructionTrigger.h"
#include "objects/Magnet.h"
#include "objects/Magnetic.h"
#include "objects/NoDrawTrigger.h"
#include "objects/PhysicsButton.h"
#include "objects/PhysicsButtonEvents.h"
#include "objects/SlowTimeTrigger.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"

namespace qw {

namespace {

GadgetType TypeOf(const TouchIt& ti) { return ti.Material ? ti.Material->Gadget.Type : GadgetType::None; }

// A negative index means no connection. An index past the end makes at() throw, and a record whose
// TouchItRef is empty gives null, so callers test the result.
TouchIt* Connected(const TouchItLevel& level, const TouchItObject& record) {
    if (record.ConnectedObject < 0) {
        return nullptr;
    }
    return level.Objects.at(static_cast<size_t>(record.ConnectedObject)).TouchItRef.get();
}

// The object a trigger belongs to as a dependent: one of its own kind.
TouchIt* Owner(const TouchItLevel& level, const TouchItObject& record, GadgetType type) {
    TouchIt* target = Connected(level, record);
    return target != nullptr && TypeOf(*target) == type ? target : nullptr;
}

// The layer mask is set in every case, the object only when asked for. ConnectedObject has two
// uses here: a target of the same gadget type makes this trigger a dependent (see Owner), so only
// a target of another type is taken as the object to filter by.
TriggerFilter FilterOf(const TouchItLevel& level, const TouchItObject& record, const TouchItGadget& g) {
    TriggerFilter filter;
    filter.FilterLayer = TriggerFilter::MaskOf(g.FilterLayers);
    if (g.FilterByObject) {
        TouchIt* target = Connected(level, record);
        if (target != nullptr && TypeOf(*target) != g.Type) {
            filter.SetFilterObject(&target->gameObject());
        }
    }
    return filter;
}

// A press switches the connected object's motor or path, as a switch would.
void WireButton(PhysicsButton& button, TouchIt& ti) {
    // The callback keeps a Ref and looks up both objects at each press, so one that has gone by
    // then is met as null and the press does nothing.
    const Ref<TouchIt> self = RefTo(&ti);
    button.OnClick.push_back([self] {
        TouchIt* own = self.get();
        TouchIt* target = own != nullptr ? own->ConnectedObject.get() : nullptr;
        if (target == nullptr) {
            return;
        }
        // Flipped before it is used: starting from false, the first press passes true and the
        // second false.
        own->ButtonReversed = !own->ButtonReversed;
        target->ActivateMotor(own->ButtonReversed);
    });
}

template <class T>
void Depend(std::vector<Ref<T>>& list, TouchIt& on) {
    // Only a component of the same type is linked; an object without one is passed over.
    if (T* other = on.gameObject().GetComponent<T>()) {
        list.push_back(RefTo(other));
    }
}

// Gadgets with no list of dependents match no branch, so a group of plain objects or magnets,
// which the grouping in AttachAll can also produce, gets no links.
void AddDependent(TouchIt& member, TouchIt& other) {
    GameObject& go = member.gameObject();
    if (auto* trigger = go.GetComponent<ContactTrigger>()) {
        Depend(trigger->DependentTriggers, other);
    } else if (auto* zone = go.GetComponent<TimedZoneTrigger>()) {
        Depend(zone->DependentTriggers, other);
    } else if (auto* gear = go.GetComponent<DetectGearJam>()) {
        Depend(gear->DependentGears, other);
    }
}

}  // namespace

void TouchItGadgetRestore::AttachStandalone(TouchIt& ti) {
    GameObject& go = ti.gameObject();
    // Independent of the gadget type: one material can give both a NoDrawTrigger and a gadget's
    // component.
    if (ti.Material && ti.Material->IsNoDraw) {
        go.AddComponent<NoDrawTrigger>();
    }
    const TouchItGadget* g = ti.Material ? &ti.Material->Gadget : nullptr;
    if (g == nullptr) {
        return;
    }
    switch (g->Type) {
        case GadgetType::Magnet:
            go.AddComponent<Magnet>(g->Up, g->Strength);
            break;
        case GadgetType::Magnetic:
            go.AddComponent<Magnetic>();
            break;
        case GadgetType::SlowTime:
            go.AddComponent<SlowTimeTrigger>();
            break;
        default:
            break;
    }
}

void TouchItGadgetRestore::AttachAll(TouchItLevel& level, const TouchItMaterialList& materialList, GameObject* parent) {
    // Magnets first: a magnetic body looks for a magnet of its own when it is made.
    for (TouchItObject& record : level.Objects) {
        if (TouchIt* ti = record.TouchItRef.get(); ti != nullptr && TypeOf(*ti) == GadgetType::Magnet) {
            AttachStandalone(*ti);
        }
    }
    for (TouchItObject& record : level.Objects) {
        TouchIt* ti = record.TouchItRef.get();
        if (ti == nullptr || TypeOf(*ti) == GadgetType::Magnet) {
            continue;
        }
        // Called even for type None, because a material without a gadget can still be no-draw.
        AttachStandalone(*ti);
        if (TypeOf(*ti) == GadgetType::None) {
            continue;
        }
        GameObject& go = ti->gameObject();
        // Material is not null here: TypeOf gives None for an object without one, and those were
        // skipped above.
        const TouchItGadget& g = ti->Material->Gadget;
        switch (g.Type) {
            case GadgetType::Destruction:
                go.AddComponent<DestructionTrigger>()->Filter = FilterOf(level, record, g);
                break;
            case GadgetType::ContactTrigger: {
                auto* trigger = go.AddComponent<ContactTrigger>();
                trigger->Filter = FilterOf(level, record, g);
                trigger->SameObjectMustTouchDependentTriggers = g.SameObjectMustTouchDependentTriggers;
                trigger->ShowColor = g.ShowColor;
                trigger->ShowColorOnlyWithAllDependents = g.ShowColorOnlyWithAllDependents;
                trigger->ContactCount = g.ContactCount;
                break;
            }
            case GadgetType::TimedZone: {
                auto* zone = go.AddComponent<TimedZoneTrigger>();
                zone->Filter = FilterOf(level, record, g);
                zone->GoalCount = g.GoalCount;
                zone->GreaterThanOrEqual = g.GreaterThanOrEqual;
                zone->LessThanOrEqual = g.LessThanOrEqual;
                zone->EqualTo = g.EqualTo;
                zone->IgnoreKinematic = g.IgnoreKinematic;
                break;
            }
            case GadgetType::GearJam:
                go.AddComponent<DetectGearJam>();
                break;
            case GadgetType::PhysicsButton: {
                auto* button = go.AddComponent<PhysicsButton>();
                button->NormalColor = g.NormalColor;
                button->MouseOverColor = g.MouseOverColor;
                button->DisableColor = g.DisableColor;
                button->SetActive(true);
                WireButton(*button, *ti);
                // Created only when no instance exists yet, so later buttons can share the first
                // one.
                if (PhysicsButtonEvents::Instance() == nullptr) {
                    go.scene().CreateObject("PhysicsButtonEvents", parent)->AddComponent<PhysicsButtonEvents>();
                }
                break;
            }
            case GadgetType::ShapeSpawner: {
                auto* spawner = go.AddComponent<ShapeSpawner>();
                if (TouchIt* templ = Connected(level, record)) {
                    spawner->TemplateObject = level.Objects.at(static_cast<size_t>(record.ConnectedObject));
                    // The template is only copied; it takes no part in play.
                    templ->gameObject().SetActive(false);
                }
                // Stored as a pointer, so the list passed in must outlive the spawner.
                spawner->Materials = &materialList;
                spawner->LevelId = level.Id;
                spawner->SpawnParent = parent != nullptr ? parent->ref() : Ref<GameObject>();
                spawner->SpawnInterval = g.SpawnInterval;
                spawner->InfiniteShapes = g.InfiniteShapes;
                spawner->SpawnCount = g.SpawnCount;
                spawner->AddBody = g.AddBody;
                break;
            }
            default:
                break;
        }
    }
    // Dependents: a trigger or gear naming one of its own kind joins that
    // one's group, and every member of a group depends on all the others, so
    // whichever is completed last completes the group.
    std::vector<std::vector<TouchIt*>> groups;
    // owners[i] is the object that groups[i] was formed around. If triggers 3 and 5 both name
    // trigger 1, owners holds 1 and its group is {1, 3, 5}; the loops below then link each of the
    // three to the other two, six links in all.
    std::vector<TouchIt*> owners;
    for (TouchItObject& record : level.Objects) {
        TouchIt* ti = record.TouchItRef.get();
        TouchIt* owner = ti != nullptr ? Owner(level, record, TypeOf(*ti)) : nullptr;
        if (owner == nullptr) {
            continue;
        }
        const auto at = std::find(owners.begin(), owners.end(), owner);
        if (at == owners.end()) {
            owners.push_back(owner);
            groups.push_back({owner, ti});
        } else {
            groups[static_cast<size_t>(at - owners.begin())].push_back(ti);
        }
    }
    for (const std::vector<TouchIt*>& group : groups) {
        for (TouchIt* member : group) {
            for (TouchIt* other : group) {
                // An object that names itself forms a group holding it twice; this test keeps it
                // from depending on itself.
                if (other != member) {
                    AddDependent(*member, *other);
                }
            }
        }
    }
}

}  // namespace qw
