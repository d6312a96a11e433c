#pragma once

#include "engine/Random.h"

namespace qw {

// A sequence of draws of the global generator's algorithm kept apart from
// the game's own: while a Use is alive, Random draws from this stream and
// the game's sequence waits untouched. Scenery draws this way, so whether it
// is built or not never changes what the game itself draws.
class RandomStream {
public:
    // Continues from where the global generator stands now, drawing nothing from it.
    static RandomStream Branch() { return RandomStream(Random::GetState()); }
    explicit RandomStream(const Random::State& state) : m_state(state) {}

    class Use {
    public:
        explicit Use(RandomStream& stream);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        RandomStream& m_stream;
        Random::State m_saved;
    };

private:
    Random::State m_state;
};

}  // namespace qw
