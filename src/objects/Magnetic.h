#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace qw {

class Magnet;
class Rigidbody;

// A body that magnets act on. Remembers a magnet of its own (on the same
// object or a child), which makes magnets of the same pole push it away.
class Magnetic : public Component {
public:
    Ref<Rigidbody> Body;
    Ref<qw::Magnet> Magnet;  // may be empty

    void Awake() override;
};

}  // namespace qw
