#pragma once

#include "app/Options.h"
#include "engine/Component.h"

namespace qw {

// While the game has no menus, leaving a level (Cleanup, then Finished)
// returns to the level the game was started with: it is built again and
// the game flow starts on it. Once a menu is plugged into the game flow,
// the menu takes over and this does nothing.
class LevelReturn : public Component {
public:
    explicit LevelReturn(Options options) : m_options(std::move(options)) {}

    void Update() override;

private:
    Options m_options;
};

}  // namespace qw
