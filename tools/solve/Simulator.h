#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "solve/Outcome.h"
#include "solve/SectionPlacement.h"
#include "solve/SolveAction.h"

namespace qw {

class PlayerController;

// The game played headless in this process at the game's fixed frame time:
// it runs until the character can act, applies actions as pointer events and
// reports what they led to. It keeps every event played, so the whole run
// can be written as an input file.
class Simulator {
public:
    // A character attached this many frames can act: launches and taps from
    // an attachment need no rest.
    static constexpr int s_attachSettleFrames = 4;
    // Frames an action may take before it is given up (15 s).
    static constexpr long s_actionFrameLimit = 900;

    // One frame of the character, for the hint arcs.
    struct Sample {
        long frame = 0;
        Vector2 position;
        bool alive = false;
    };
    using Sampler = std::function<void(const Sample&)>;

    // Builds the level the options name; throws when it cannot be built.
    // In the sandbox the target is the highest save point: reaching it.
    explicit Simulator(const Options& game);

    // Runs until the character can act (the start of the level).
    Outcome Settle(const Sampler& sampler = {});
    // Plays the action from now and runs until the character can act again.
    Outcome Apply(const SolveAction& action, const Sampler& sampler = {});
    // Plays the pointer events of one recorded action and runs until the
    // character can act again, or until frame `nextPress` where the
    // recording presses again, whichever comes first: the game takes a press
    // whether or not the character has come to rest, so a replay must not
    // run past it (it ends Settled there). Failed when the events' first
    // frame has passed.
    Outcome Play(const std::vector<InputScript::Event>& events, const Sampler& sampler = {},
                 std::optional<long> nextPress = std::nullopt);
    // After a death: runs until the character is back at its save point
    // and can act (Settled), or Timeout.
    Outcome Recover(const Sampler& sampler = {});
    // Runs on after the goal until the flow is about to show its results;
    // the outcome's frame is the number of frames a replay needs for them.
    Outcome FinishSolve();

    const std::vector<InputScript::Event>& Events() const { return m_events; }
    long Frame() const { return m_session.Frame(); }
    int JumpGoal() const { return m_jumpGoal; }
    float TimeGoal() const { return m_timeGoal; }
    // The sections of the level as they were placed, bottom first.
    const std::vector<SectionPlacement>& SectionPlacements() const { return m_sections; }
    // The id of the sandbox's target save point; none when the goal object
    // ends the level.
    std::optional<int> TargetSavePoint() const { return m_targetSavePoint; }

private:
    Outcome Observe() const;
    Outcome RunUntilSettled(long lastEventFrame, const Sampler& sampler, std::optional<long> stopAt = std::nullopt);
    static PlayerController* Character();
    // Reads the placements from the level just built, before anything moves.
    void FindPlacements();

    GameSession m_session;
    float m_frameTime = 1.0f / 60.0f;
    std::vector<InputScript::Event> m_events;
    std::optional<int> m_targetSavePoint;
    std::vector<SectionPlacement> m_sections;
    int m_jumpGoal = 0;
    float m_timeGoal = 0.0f;
    int m_attachedFrames = 0;
};

}  // namespace qw
