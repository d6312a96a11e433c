/*
 * Decides whether two joining points fit: their corners must be diagonal opposites, so BOTTOMLEFT
 * matches TOPRIGHT, and swapping the two gives the same answer.
 */
#include "level/LevelConnectionObject.h"

namespace qw {

bool LevelConnectionObject::IsConnectionMatch(const LevelConnectionObject& c) const {
    using T = LevelConnectionType;
    switch (ConnectionType) {
        case T::BOTTOMLEFT: return c.ConnectionType == T::TOPRIGHT;
        case T::TOPRIGHT: return c.ConnectionType == T::BOTTOMLEFT;
        case T::BOTTOMRIGHT: return c.ConnectionType == T::TOPLEFT;
        case T::TOPLEFT: return c.ConnectionType == T::BOTTOMRIGHT;
    }
    return false;
}

}  // namespace qw
