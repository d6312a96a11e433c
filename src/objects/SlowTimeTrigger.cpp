#include "objects/SlowTimeTrigger.h"

#include "engine/physics/Collider.h"
#include "objects/TouchItEffects.h"

namespace qw {

// Another area overlapping the zone (a save point's, a pickup's) is not a
// thing inside it; counting one would keep time slow for the whole level.
void SlowTimeTrigger::OnTriggerEnter(Collider& other) {
    if (!other.isTrigger()) {
        TouchItEffects::SlowTimeHeld(s_slowDuration);
    }
}

void SlowTimeTrigger::OnTriggerExit(Collider& other) {
    if (!other.isTrigger()) {
        TouchItEffects::ResumeTime();
    }
}

}  // namespace qw
