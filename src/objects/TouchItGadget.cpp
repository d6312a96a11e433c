/*
 * Turns the gadget type names used in the material table into GadgetType values with a linear
 * search that matches spelling and case exactly.
 */
#include "objects/TouchItGadget.h"

#include <utility>

namespace qw {

GadgetType TouchItGadget::TypeFromName(const std::string& name, bool& known) {
    static const std::pair<const char*, GadgetType> kNames[] = {
        {"Magnet", GadgetType::Magnet},
        {"Magnetic", GadgetType::Magnetic},
        {"SlowTime", GadgetType::SlowTime},
        {"Destruction", GadgetType::Destruction},
        {"ContactTrigger", GadgetType::ContactTrigger},
        {"TimedZone", GadgetType::TimedZone},
        {"GearJam", GadgetType::GearJam},
        {"PhysicsButton", GadgetType::PhysicsButton},
        {"ShapeSpawner", GadgetType::ShapeSpawner},
    };
    for (const auto& [text, type] : kNames) {
        if (name == text) {
            known = true;
            return type;
        }
    }
    // No row maps to None, so the text "None" ends here too. ReadGadget tells success from failure
    // by known, not by the returned type.
    known = false;
    return GadgetType::None;
}

}  // namespace qw
