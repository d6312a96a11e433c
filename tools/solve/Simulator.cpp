/*
 * Drives a game session frame by frame and sums up each stretch of play as an Outcome. Apply turns
 * an action into pointer events and hands them to Play, which gives them to the session as a
 * script; Settle, Play and waits then share RunUntilSettled, which steps until the character can
 * act, dies, reaches the goal or runs out of frames. Recover steps through a retry before
 * settling, and FinishSolve steps from the goal to the edge of the results. Observe reads the
 * game's singletons afresh each time, since a retry replaces the character.
 */
#include "solve/Simulator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/render/Camera.h"
#include "flow/GameStateManager.h"
#include "level/LevelManager.h"
#include "objects/PolyShatter.h"
#include "persist/DataStore.h"
#include "player/PlayerController.h"
#include "player/PlayerDeath.h"
#include "player/PlayerManager.h"
#include "solve/SolutionFile.h"

namespace qw {

namespace {

// Covers the whole run of states from the goal onwards, so the goal is noticed whichever of them
// the flow is in after a step.
bool GoalReached(GameState state) {
    switch (state) {
        case GameState::CapturePlaytime:
        case GameState::Solved:
        case GameState::ShowAd:
        case GameState::ShowResults:
        case GameState::ReportAnalytics:
        case GameState::WaitForEndGameChoice:
            return true;
        default:
            return false;
    }
}

GameState FlowState() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr ? flow->State() : GameState::Invalid;
}

}  // namespace

Simulator::Simulator(const Options& game) : m_frameTime(game.EffectiveFrameTime()) {
    m_session.Start(game, game.width, game.height);
    // Built once here, not again in every forked copy that breaks something.
    PolyShatter::BuildTemplates();
    FindPlacements();
    m_jumpGoal = LevelManager::LoadedLevelStats.GoalJumps;
    m_timeGoal = LevelManager::LoadedLevelStats.GoalTime;
    const LevelManager* levels = LevelManager::Instance();
    if (game.PlayMode() == GameMode::Sandbox && levels != nullptr && levels->Level() != nullptr &&
        !levels->Level()->SavePoints.empty()) {
        const auto& points = levels->Level()->SavePoints;
        // Compares save points by height alone, so their order in the level does not matter.
        m_targetSavePoint = std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
                                return a.Position.y < b.Position.y;
                            })->Id;
    }
}

void Simulator::FindPlacements() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        return;
    }
    // A single loaded level means the sandbox; otherwise the sections are stacked and each offset
    // has to be worked out.
    if (levels->Level() != nullptr) {
        // A sandbox section stays where its file puts it.
        m_sections.push_back({levels->Level()->Id, Vector2(), 0.0f});
        return;
    }
    for (const auto& section : levels->LevelSections()) {
        SectionPlacement placement{section->Id, Vector2(), 0.0f};
        // A save point moved with the section; without one, an object
        // restored straight under the section's holder.
        const std::unique_ptr<TouchItLevel> file = TouchItLevel::Load(section->Id);
        // The file is loaded again for its unmoved positions. Equal counts are required so that
        // the two front save points can be taken as the same one: at y 3 in the file and y 43 in
        // the level, the offset is 40.
        if (file && !file->SavePoints.empty() && file->SavePoints.size() == section->SavePoints.size()) {
            placement.offset = section->SavePoints.front().Position - file->SavePoints.front().Position;
        } else {
            for (const TouchItObject& obj : section->Objects) {
                // Only a direct child of the holder will do: an object under another parent would
                // bring that parent's offset into the difference.
                if (obj.ObjRef && section->ParentObjRef && obj.ObjRef->transform().parent() == section->ParentObjRef.get()) {
                    placement.offset = obj.ObjRef->transform().position2D() - obj.Position;
                    break;
                }
            }
        }
        placement.bottom = placement.offset.y;
        m_sections.push_back(placement);
    }
}

PlayerController* Simulator::Character() {
    const PlayerManager* players = PlayerManager::Instance();
    GameObject* player = players != nullptr ? players->Player() : nullptr;
    return player != nullptr ? player->GetComponent<PlayerController>() : nullptr;
}

// Takes a snapshot without stepping. For a dead or absent character it returns early, leaving
// position, safe height, scale and attachment at their defaults; camera, jumps and time are still
// filled in.
Outcome Simulator::Observe() const {
    Outcome o;
    o.frame = m_session.Frame();
    if (const Camera* camera = Camera::Main()) {
        o.camera = camera->transform().position2D();
    }
    if (const GameStateManager* flow = GameStateManager::Instance()) {
        o.jumps = flow->JumpCount();
        o.time = flow->TotalPlaytime();
    }
    const PlayerController* character = Character();
    if (character == nullptr || character->Death()->IsDead()) {
        o.status = Outcome::Status::Dead;
        return o;
    }
    o.position = character->transform().position2D();
    o.safeHeight = character->SafeHeight();
    o.scale = character->Scale();
    o.attached = character->IsAttached();
    // Provisional: being alive does not tell whether the character can act, so the callers set the
    // final status.
    o.status = Outcome::Status::Timeout;
    return o;
}

// Passing the frame before this one as the last event makes the wait for input to pass as short as
// it can be, though at least one step is still played.
Outcome Simulator::Settle(const Sampler& sampler) { return RunUntilSettled(m_session.Frame() - 1, sampler); }

Outcome Simulator::Apply(const SolveAction& action, const Sampler& sampler) {
    if (action.kind == SolveAction::Kind::Wait) {
        // A wait has no events, so its length stands in for the last event's frame and holds off
        // settling until it has passed.
        Outcome o = RunUntilSettled(m_session.Frame() + action.Length(), sampler);
        o.waited = true;
        return o;
    }
    const Camera* camera = Camera::Main();
    // The press goes to the middle of the view, away from the ignored band
    // at the bottom of the screen.
    const Vector2 press = camera != nullptr ? camera->transform().position2D() : Vector2();
    return Play(action.Events(m_session.Frame(), press), sampler);
}

Outcome Simulator::Play(const std::vector<InputScript::Event>& events, const Sampler& sampler,
                        std::optional<long> nextPress) {
    // Checked before anything is stored, so a refused call leaves neither the event record nor the
    // session's script changed.
    if (events.empty() || events.front().frame < m_session.Frame()) {
        Outcome o = Observe();
        o.status = Outcome::Status::Failed;
        return o;
    }
    // m_events gathers the whole run, while the session below is given just the new events.
    m_events.insert(m_events.end(), events.begin(), events.end());
    // Through the text, exactly as the game reads the written file.
    m_session.SetScript(InputScript::Parse(SolutionFile::Format(events, {}), "solver"));
    // Frames attached before this press must not count as settling after it.
    m_attachedFrames = 0;
    return RunUntilSettled(events.back().frame, sampler, nextPress);
}

// The common loop behind settling, waiting and playing. Each turn steps once, then tests for the
// goal before death, and death before being settled, so the order of the checks decides what a
// frame with several signs counts as.
Outcome Simulator::RunUntilSettled(long lastEventFrame, const Sampler& sampler, std::optional<long> stopAt) {
    const long limit = m_session.Frame() + s_actionFrameLimit;
    const PlayerController* character = Character();
    while (m_session.Frame() < limit) {
        // Tested before stepping, so the next press can still be made on its own frame. With the
        // last event on 102 and the next press on 130, the loop returns once the frame is 130.
        if (stopAt && m_session.Frame() >= *stopAt && m_session.Frame() > lastEventFrame) {
            Outcome o = Observe();
            if (o.status != Outcome::Status::Dead) {
                o.status = Outcome::Status::Settled;
            }
            return o;
        }
        m_session.Step(m_frameTime);
        Outcome o = Observe();
        if (sampler) {
            sampler({o.frame, o.position, o.status != Outcome::Status::Dead});
        }
        const GameState state = FlowState();
        if (GoalReached(state)) {
            // The goal counts once the flow gets to its results: a death in
            // the same moment (a hazard over the goal) leaves it stuck short
            // of them, and that is no way to finish.
            const Outcome finished = FinishSolve();
            // Only the status comes from the run to the results; frame, jumps and time in o stay
            // those of the step that met the goal.
            o.status = finished.status == Outcome::Status::Goal ? Outcome::Status::Goal : Outcome::Status::Dead;
            return o;
        }
        // A retry puts a new character at the save point: the old one died.
        if (o.status == Outcome::Status::Dead || state == GameState::Retry || Character() != character) {
            o.status = Outcome::Status::Dead;
            return o;
        }
        // The sandbox's own record of the save point reached last.
        const DataStore* store = DataStore::Instance();
        if (m_targetSavePoint && store != nullptr && store->SandboxSpawnPointId == *m_targetSavePoint) {
            o.status = Outcome::Status::Goal;
            return o;
        }
        // Counts consecutive frames: one frame loose starts the count again.
        m_attachedFrames = o.attached ? m_attachedFrames + 1 : 0;
        const bool playable = state == GameState::Playing || state == GameState::WaitForPlayerStart;
        // An attached character qualifies by its fourth frame in a row, a loose one by being at
        // rest.
        const bool canAct = m_attachedFrames >= s_attachSettleFrames || (!o.attached && character->IsAtRest());
        // Leaves a full frame after the last event for the game to respond: a launch pressed on
        // frame 100 is released on 102, so the earliest settled frame is 104.
        if (o.frame > lastEventFrame + 1 && playable && !character->IsLaunching() && canAct) {
            o.status = Outcome::Status::Settled;
            return o;
        }
    }
    Outcome o = Observe();
    if (o.status != Outcome::Status::Dead) {
        o.status = Outcome::Status::Timeout;
    }
    return o;
}

// The character is fetched anew on each turn because the retry swaps it for another. Frames before
// it is alive and playable are not sampled, and Settle then starts a frame limit of its own.
Outcome Simulator::Recover(const Sampler& sampler) {
    const long limit = m_session.Frame() + s_actionFrameLimit;
    while (m_session.Frame() < limit) {
        const PlayerController* character = Character();
        const GameState state = FlowState();
        if (character != nullptr && !character->Death()->IsDead() &&
            (state == GameState::Playing || state == GameState::WaitForPlayerStart)) {
            return Settle(sampler);
        }
        m_session.Step(m_frameTime);
    }
    Outcome o = Observe();
    o.status = Outcome::Status::Timeout;
    return o;
}

Outcome Simulator::FinishSolve() {
    // The results come one frame after ShowAd; the run stops short of them,
    // so nothing here records progress, and the time and jumps are final.
    const long limit = m_session.Frame() + s_actionFrameLimit;
    while (FlowState() != GameState::ShowAd && m_session.Frame() < limit) {
        m_session.Step(m_frameTime);
    }
    Outcome o = Observe();
    o.status = FlowState() == GameState::ShowAd ? Outcome::Status::Goal : Outcome::Status::Timeout;
    // One more than the current frame, so a replay of that length includes the frame that brings
    // up the results.
    o.frame = m_session.Frame() + 1;
    return o;
}

}  // namespace qw
