/*
 * Keeps the character's colours and worn items as plain values that can be saved and compared.
 */
#pragma once

#include <string>

#include "engine/Math.h"

namespace qw {

// How the player dressed the character.
struct PlayerAppearance {
    Color PlayerColor = Color::White();
    Color HatColor = Color::Black();
    bool HasHat = false;
    bool HasDecoration = false;
    std::string HatSpriteName;
    std::string DecorationSpriteName;

    // Self may be const or not, so one list can serve both writing and reading. A new member needs
    // a line here to reach the visitor.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io("PlayerColor", self.PlayerColor);
        io("HatColor", self.HatColor);
        io("HasHat", self.HasHat);
        io("HasDecoration", self.HasDecoration);
        io("HatSpriteName", self.HatSpriteName);
        io("DecorationSpriteName", self.DecorationSpriteName);
    }

    bool operator==(const PlayerAppearance&) const = default;
};

}  // namespace qw
