#pragma once

#include <functional>
#include <utility>

#include "engine/input/PointerBlocker.h"

namespace qw::test {

// Stands for the interface over the game while it lives: the pointer is
// blocked wherever `inside` says.
class BlockedRegion : public PointerBlocker {
public:
    explicit BlockedRegion(std::function<bool(Vector2)> inside) : m_inside(std::move(inside)) { Connect(this); }
    ~BlockedRegion() override { Disconnect(this); }
    BlockedRegion(const BlockedRegion&) = delete;
    BlockedRegion& operator=(const BlockedRegion&) = delete;

    bool BlocksPointer(Vector2 screenPoint) const override { return m_inside(screenPoint); }

private:
    std::function<bool(Vector2)> m_inside;
};

}  // namespace qw::test
