/*
 * Swaps the global generator's state for a scope, so nested Use objects unwind in order.
 */
#include "engine/RandomStream.h"

namespace qw {

RandomStream::Use::Use(RandomStream& stream) : m_stream(stream), m_saved(Random::GetState()) {
    Random::SetState(stream.m_state);
}

RandomStream::Use::~Use() {
    m_stream.m_state = Random::GetState();
    Random::SetState(m_saved);
}

}  // namespace qw
