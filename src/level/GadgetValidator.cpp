/*
 * Checks that each gadget in a section has the connections its type needs, and returns the
 * problems as a list instead of stopping at the first. Run first notes which objects are children
 * of another, then checks every object by the gadget of its material. Objects without a usable
 * material or gadget are passed over.
 */
#include "level/GadgetValidator.h"

#include <string>

#include "engine/physics/PhysicsLayers.h"
#include "objects/TouchItMaterialList.h"

namespace qw {

namespace {

class Checker {
public:
    Checker(const TouchItLevel& level, const TouchItMaterialList& materials) : m_level(level), m_materials(materials) {}

    std::vector<SectionValidator::Problem> Run() {
        const int count = static_cast<int>(m_level.Objects.size());
        // Filled for all objects before any check, because a magnet can come earlier in the list
        // than the body that names it as a child.
        m_hasParent.assign(static_cast<size_t>(count), false);
        for (const TouchItObject& o : m_level.Objects) {
            for (int c : o.Children) {
                if (c >= 0 && c < count) m_hasParent[static_cast<size_t>(c)] = true;
            }
        }
        for (int i = 0; i < count; ++i) {
            CheckObject(i);
        }
        // Moves the list out, so a Checker is good for one Run; Check makes a new one for each
        // call.
        return std::move(m_problems);
    }

private:
    // Returns null for an object or material index out of range, so callers can pass a
    // ConnectedObject of -1 unchecked.
    const TouchItGadget* GadgetOf(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= m_level.Objects.size()) return nullptr;
        const int material = m_level.Objects[static_cast<size_t>(index)].Material;
        if (material < 0 || static_cast<size_t>(material) >= m_materials.Materials.size()) return nullptr;
        return &m_materials.Materials[static_cast<size_t>(material)]->Gadget;
    }

    // Indexes without checking. It is reached only through Add, which CheckObject calls after
    // GadgetOf has found the object's material.
    std::string Name(int index) const {
        const TouchItObject& o = m_level.Objects[static_cast<size_t>(index)];
        return m_materials.Materials[static_cast<size_t>(o.Material)]->Name + " (id " + std::to_string(o.Id) + ")";
    }

    void Add(int index, const std::string& what) {
        m_problems.push_back({"Objects[" + std::to_string(index) + "]", Name(index) + " " + what});
    }

    // Tells whether the connected object is a gadget of the given type; with no valid target the
    // answer is false.
    bool NamesOwnKind(const TouchItObject& o, GadgetType type) const {
        const TouchItGadget* target = GadgetOf(o.ConnectedObject);
        return target != nullptr && target->Type == type;
    }

    void CheckObject(int index) {
        const TouchItGadget* g = GadgetOf(index);
        if (g == nullptr || g->Type == GadgetType::None) return;
        const TouchItObject& o = m_level.Objects[static_cast<size_t>(index)];
        // Layer names are checked for every gadget type, before the rules of the single types.
        for (const std::string& layer : g->FilterLayers) {
            if (PhysicsLayers::NameToLayer(layer) < 0) Add(index, "filters on \"" + layer + "\", which is no layer");
        }
        switch (g->Type) {
            case GadgetType::Magnet:
                if (!m_hasParent[static_cast<size_t>(index)]) {
                    Add(index, "is a magnet with no body to attach to: list it among the Children of its body");
                }
                break;
            case GadgetType::Destruction:
            case GadgetType::ContactTrigger:
            case GadgetType::TimedZone:
                // Only a trigger that filters by object needs a target, and another trigger of the
                // same type does not count: a ContactTrigger connected to a ContactTrigger is
                // reported.
                if (g->FilterByObject && (o.ConnectedObject < 0 || NamesOwnKind(o, g->Type))) {
                    Add(index, "is a trigger without its target: its ConnectedObject must name the object it waits for");
                }
                break;
            case GadgetType::GearJam:
                // A slider is a joint too, but it does not give the gear a hinge, so both flags
                // are tested.
                if (!o.HasJoint || o.IsSlider) Add(index, "is a gear without a hinge to turn on");
                break;
            case GadgetType::PhysicsButton:
                if (o.ConnectedObject < 0) Add(index, "is a button that switches nothing: set its ConnectedObject");
                break;
            case GadgetType::ShapeSpawner:
                if (o.ConnectedObject < 0) Add(index, "is a spawner without a template: its ConnectedObject names the object it copies");
                break;
            default:
                break;
        }
    }

    // Held by reference, so the level and the material list must outlive the Checker.
    const TouchItLevel& m_level;
    const TouchItMaterialList& m_materials;
    std::vector<bool> m_hasParent;
    std::vector<SectionValidator::Problem> m_problems;
};

}  // namespace

std::vector<SectionValidator::Problem> GadgetValidator::Check(const TouchItLevel& level,
                                                              const TouchItMaterialList& materials) {
    return Checker(level, materials).Run();
}

}  // namespace qw
