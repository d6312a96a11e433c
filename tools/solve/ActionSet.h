#pragma once

#include <string>
#include <vector>

#include "solve/SolveAction.h"

namespace qw {

// The actions tried from each moment the character can act. Launches aim in
// evenly spaced directions (straight up always among them) at a few
// strengths across the slingshot's range; taps and holds where allowed.
// Around a promising launch, finer aims: half the steps in each round. And
// a wait, for a world that must move on before the way is open.
class ActionSet {
public:
    // The slingshot's range: a drag must exceed 4 units (5 units/s), and
    // speed is capped at 25 units/s.
    static constexpr float s_minSpeed = 5.0f;
    static constexpr float s_maxSpeed = 25.0f;

    struct Allowed {
        bool launch = true;
        bool tap = true;
        bool hold = true;
        bool wait = true;
    };
    // "launch,tap,hold,wait" or a part of it; throws std::invalid_argument
    // on an unknown word or an empty list.
    static Allowed ParseAllowed(const std::string& list);

    ActionSet(int directions, const std::vector<float>& speeds, int holdDirections, const std::vector<float>& holdSpeeds,
              Allowed allowed);
    // The default set: 16 directions x 4 strengths, 8 x 2 after a hold.
    static ActionSet Default(Allowed allowed);

    const std::vector<SolveAction>& Actions() const { return m_actions; }
    // The launches around `action` at 1 / 2^round of the set's steps in
    // direction and strength, within the slingshot's range; none for taps
    // and holds.
    std::vector<SolveAction> Refine(const SolveAction& action, int round) const;

private:
    static void AddLaunches(std::vector<SolveAction>& out, SolveAction::Kind kind, int directions,
                            const std::vector<float>& speeds);
    std::vector<SolveAction> m_actions;
    float m_angleStep = 0.0f;
    float m_holdAngleStep = 0.0f;
    float m_speedStep = 0.0f;
    float m_holdSpeedStep = 0.0f;
};

}  // namespace qw
