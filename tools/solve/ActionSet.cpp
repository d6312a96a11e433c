#include "solve/ActionSet.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace qw {

ActionSet::Allowed ActionSet::ParseAllowed(const std::string& list) {
    Allowed allowed{false, false, false};
    std::istringstream in(list);
    std::string word;
    bool any = false;
    while (std::getline(in, word, ',')) {
        if (word == "launch") {
            allowed.launch = true;
        } else if (word == "tap") {
            allowed.tap = true;
        } else if (word == "hold") {
            allowed.hold = true;
        } else {
            throw std::invalid_argument("unknown action '" + word + "' (launch, tap, hold)");
        }
        any = true;
    }
    if (!any) {
        throw std::invalid_argument("no actions given (launch, tap, hold)");
    }
    return allowed;
}

ActionSet::ActionSet(int directions, const std::vector<float>& speeds, int holdDirections,
                     const std::vector<float>& holdSpeeds, Allowed allowed) {
    if (allowed.launch) {
        AddLaunches(m_actions, SolveAction::Kind::Launch, directions, speeds);
    }
    if (allowed.tap) {
        m_actions.push_back({SolveAction::Kind::Tap, 90.0f, 0.0f});
    }
    if (allowed.hold) {
        m_actions.push_back({SolveAction::Kind::Hold, 90.0f, 0.0f});
        if (allowed.launch) {
            AddLaunches(m_actions, SolveAction::Kind::HoldLaunch, holdDirections, holdSpeeds);
        }
    }
}

ActionSet ActionSet::Default(Allowed allowed) {
    return ActionSet(24, {25.0f, 19.0f, 13.0f, 8.0f}, 12, {25.0f, 15.0f}, allowed);
}

void ActionSet::AddLaunches(std::vector<SolveAction>& out, SolveAction::Kind kind, int directions,
                            const std::vector<float>& speeds) {
    for (int i = 0; i < directions; ++i) {
        const float angle = 90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(directions);
        for (float speed : speeds) {
            out.push_back({kind, angle >= 360.0f ? angle - 360.0f : angle, std::clamp(speed, s_minSpeed * 1.05f, s_maxSpeed)});
        }
    }
}

}  // namespace qw
