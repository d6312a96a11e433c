#pragma once

#include <string>

namespace qw {

// Menu settings the player keeps between runs.
struct GameSettings {
    bool MusicOn = true;
    bool SoundOn = true;
    // Empty: none chosen, the device language applies.
    std::string Language;

    // Members in the order of the save file.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io("MusicOn", self.MusicOn);
        io("SoundOn", self.SoundOn);
        io("Language", self.Language);
    }

    bool operator==(const GameSettings&) const = default;
};

}  // namespace qw
