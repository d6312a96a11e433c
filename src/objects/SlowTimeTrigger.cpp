#include "objects/SlowTimeTrigger.h"

#include "objects/TouchItEffects.h"

namespace qw {

void SlowTimeTrigger::OnTriggerEnter(Collider&) { TouchItEffects::SlowTimeHeld(s_slowDuration); }

void SlowTimeTrigger::OnTriggerExit(Collider&) { TouchItEffects::ResumeTime(); }

}  // namespace qw
