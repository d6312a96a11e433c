#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace qw {

class PolygonCollider;
class Rigidbody;
class TouchIt;
class TouchItFragment;

// Marks a piece that breakage created and keeps what it was given: its
// body (when it got one), its collider, and either the TouchIt that made it
// a level object or the TouchItFragment that will shrink it away.
class TouchItChip : public Component {
public:
    Ref<qw::Rigidbody> Body;
    Ref<qw::PolygonCollider> Collider;
    Ref<qw::TouchIt> TouchIt;
    Ref<qw::TouchItFragment> TouchItFragment;
};

}  // namespace qw
