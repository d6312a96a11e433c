/*
 * Builds the fixed list of actions that a search tries, and finer launches around a chosen one.
 * The constructor fills the list from the allowed kinds and derives an angle step and a speed step
 * for plain launches and for launches after a hold. Refine shrinks those steps by the round number
 * and returns the neighbours of one launch.
 */
#include "solve/ActionSet.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace qw {

ActionSet::Allowed ActionSet::ParseAllowed(const std::string& list) {
    Allowed allowed{false, false, false, false};
    std::istringstream in(list);
    std::string word;
    bool any = false;
    // Words are matched exactly, so a space after a comma makes the word unknown and throws. An
    // empty string yields no word at all and is caught by the any test.
    while (std::getline(in, word, ',')) {
        if (word == "launch") {
            allowed.launch = true;
        } else if (word == "tap") {
            allowed.tap = true;
        } else if (word == "hold") {
            allowed.hold = true;
        } else if (word == "wait") {
            allowed.wait = true;
        } else {
            throw std::invalid_argument("unknown action '" + word + "' (launch, tap, hold, wait)");
        }
        any = true;
    }
    if (!any) {
        throw std::invalid_argument("no actions given (launch, tap, hold, wait)");
    }
    return allowed;
}

namespace {

// The smallest gap between two strengths; a single strength refines by a
// fifth of the slingshot's range.
float SpeedStep(std::vector<float> speeds) {
    std::sort(speeds.begin(), speeds.end());
    // The fifth, (25 - 5) / 5 = 4, is also an upper limit: strengths 8, 13, 19 and 25 lie 5 or 6
    // apart, yet the step stays 4.
    float step = (ActionSet::s_maxSpeed - ActionSet::s_minSpeed) / 5.0f;
    for (size_t i = 1; i < speeds.size(); ++i) {
        // Equal strengths are skipped, as a gap of 0 would leave Refine no change in speed.
        if (speeds[i] > speeds[i - 1]) {
            step = std::min(step, speeds[i] - speeds[i - 1]);
        }
    }
    return step;
}

// The lower limit is 5.25, just above the minimum, because a drag has to exceed it.
float ClampSpeed(float speed) { return std::clamp(speed, ActionSet::s_minSpeed * 1.05f, ActionSet::s_maxSpeed); }

}  // namespace

ActionSet::ActionSet(int directions, const std::vector<float>& speeds, int holdDirections,
                     const std::vector<float>& holdSpeeds, Allowed allowed)
    : m_angleStep(360.0f / static_cast<float>(std::max(directions, 1))),
      m_holdAngleStep(360.0f / static_cast<float>(std::max(holdDirections, 1))),
      m_speedStep(SpeedStep(speeds)),
      m_holdSpeedStep(SpeedStep(holdSpeeds)) {
    // The order of these blocks matters: BeamSearch sorts stably, so equal results keep the order
    // of this list.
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
    if (allowed.wait) {
        m_actions.push_back({SolveAction::Kind::Wait, 90.0f, 0.0f});
    }
}

ActionSet ActionSet::Default(Allowed allowed) {
    return ActionSet(16, {25.0f, 19.0f, 13.0f, 8.0f}, 8, {25.0f, 15.0f}, allowed);
}

std::vector<SolveAction> ActionSet::Refine(const SolveAction& action, int round) const {
    if (!action.Launches()) {
        return {};
    }
    const bool held = action.kind == SolveAction::Kind::HoldLaunch;
    // Round 1 halves the steps and round 2 quarters them; lower rounds count as 1. In the default
    // set, round 1 turns a launch by 11.25 degrees and changes its speed by 2.
    const float scale = std::ldexp(1.0f, -std::max(round, 1));
    const float da = (held ? m_holdAngleStep : m_angleStep) * scale;
    const float ds = (held ? m_holdSpeedStep : m_speedStep) * scale;
    std::vector<SolveAction> out;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // Adding 360 keeps the angle from going negative: 5 - 11.25 becomes 353.75.
            const float angle = std::fmod(action.angle + static_cast<float>(i) * da + 360.0f, 360.0f);
            const SolveAction a{action.kind, angle, ClampSpeed(action.speed + static_cast<float>(j) * ds)};
            // The strength may be clamped onto the action itself or onto
            // another neighbour.
            const bool same = std::any_of(out.begin(), out.end(), [&](const SolveAction& b) {
                return b.angle == a.angle && b.speed == a.speed;
            });
            // At speed 25 the faster neighbours clamp back to 25, so 5 launches remain of the
            // possible 8.
            if (!same && (a.angle != action.angle || a.speed != action.speed)) {
                out.push_back(a);
            }
        }
    }
    return out;
}

void ActionSet::AddLaunches(std::vector<SolveAction>& out, SolveAction::Kind kind, int directions,
                            const std::vector<float>& speeds) {
    for (int i = 0; i < directions; ++i) {
        const float angle = 90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(directions);
        for (float speed : speeds) {
            // Angles start at 90 and stay below 450, so one subtraction brings them under 360.
            out.push_back({kind, angle >= 360.0f ? angle - 360.0f : angle, ClampSpeed(speed)});
        }
    }
}

}  // namespace qw
