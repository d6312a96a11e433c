/*
 * Drives the game-flow state machine through its states frame by frame and checks what it calls,
 * in which order, and where it goes next. A test requests a state with SetState, which runs that
 * state's entry steps at once; an automatic follow-on state waits for a later scene frame. The
 * fakes write their calls into one shared log, while state changes and errors are read back from
 * the trace file. Since a request made while a follow-on is pending is refused, tests that loop
 * over cases run extra frames to bring the machine to rest before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FlowFixture.h"

namespace qw::test {
namespace {

using Calls = std::vector<std::string>;

// Creates the managers up front, for tests that need no change to the data files before these are
// read.
class GameStateManagerTest : public FlowFixture {
protected:
    // The base setup has to run first: it makes the scene active and opens the trace before any
    // manager exists.
    void SetUp() override {
        FlowFixture::SetUp();
        CreateManagers();
    }
};

// Follows one level start from Initialize to the wait for the first move, checking after each
// frame that the machine moved by a single state.
TEST_F(GameStateManagerTest, LevelStartTakesOneAutomaticStepPerFrame) {
    // Leftovers of an earlier run, non-zero so that the reset to 0 by Initialize can be seen.
    gsm->Mode = GameMode::Normal;
    gsm->StoredJumpCount = 4;
    gsm->StoredPlaytime = 12.0f;

    gsm->SetState(GameState::Initialize);
    EXPECT_EQ(gsm->State(), GameState::Initialize);
    EXPECT_EQ(gsm->StoredJumpCount, 0);
    EXPECT_EQ(gsm->StoredPlaytime, 0.0f);
    // Initialize itself calls no collaborator and no callback; those calls belong to Setup, one
    // frame later.
    EXPECT_TRUE(log.calls.empty());

    scene.Frame(kFrame);
    EXPECT_EQ(gsm->State(), GameState::Setup);
    for (const char* step : {"GameUI.OnSetup", "GameUI.UpdateUI", "Store.LastLevelSolved(false)",
                             "Store.LastLevelHadAd(false)", "Aids.GoalIndicator(true)", "Aids.Deadzone(true)",
                             "Aids.HeightLine(true)", "Camera.ZoomToFit(true)"}) {
        EXPECT_EQ(log.Count(step), 1) << step;
    }
    // Last run's effects go before the interface sets up; the level's objects
    // are ready before anyone hears that setup is complete, and the effects
    // run again only after that.
    EXPECT_TRUE(log.Before("Effects.ClearAll", "GameUI.OnSetup"));
    EXPECT_TRUE(log.Before("Objects.Setup", "OnSetupComplete"));
    EXPECT_TRUE(log.Before("OnSetupComplete", "Effects.Resume"));
    // The physics comes on only after the interface heard that setup is complete.
    EXPECT_FLOAT_EQ(scaleAtSetupComplete, 0.01f);
    // The fixture stored the earlier scale from inside the OnSetupComplete callback, so the change
    // from 0.01 there to 2.0 here fixes the order of the two steps.
    EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), 2.0f);
    EXPECT_FALSE(PhysicsTime::IsPaused());

    scene.Frame(kFrame);
    EXPECT_EQ(gsm->State(), GameState::WaitForPlayerStart);
    // A snapshot of the log: if it is still equal after three more frames, no step was repeated
    // and none was added while waiting.
    const Calls setup = log.calls;
    Frames(3);
    EXPECT_EQ(gsm->State(), GameState::WaitForPlayerStart);
    EXPECT_EQ(log.calls, setup) << "waiting for the first move does nothing";

    std::vector<std::pair<std::string, std::string>> traced;
    // The trace has to hold exactly one entry per state entered, so the three idle frames above
    // must not have written another.
    for (const auto& e : TraceEvents("state")) {
        traced.emplace_back(e.at("state"), e.at("mode"));
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Initialize", "Normal"}, {"Setup", "Normal"}, {"WaitForPlayerStart", "Normal"}};
    EXPECT_EQ(traced, expected);
}

TEST_F(GameStateManagerTest, SetupSwitchesThePlayerAidsOffOnlyInSandbox) {
    const struct {
        GameMode mode;
        bool aidsOn;
    } cases[] = {{GameMode::Normal, true}, {GameMode::DailyChallenge, true}, {GameMode::Sandbox, false},
                 {GameMode::Debug, true}};
    // Enters Setup directly, without Initialize, because the aids depend on the mode alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(GameModeName(c.mode));
        log.calls.clear();
        gsm->Mode = c.mode;
        gsm->SetState(GameState::Setup);
        const std::string on = Flag(c.aidsOn);
        EXPECT_EQ(log.Count("Aids.GoalIndicator(" + on + ")"), 1);
        EXPECT_EQ(log.Count("Aids.Deadzone(" + on + ")"), 1);
        EXPECT_EQ(log.Count("Aids.HeightLine(" + on + ")"), 1);
        // Lets the pending WaitForPlayerStart happen; without this frame the next case's request
        // for Setup would be refused.
        Frames(1);
    }
}

TEST_F(GameStateManagerTest, RequestWhileAFollowOnIsPendingIsRefusedNamingBothStates) {
    // Stops in Setup on purpose, where WaitForPlayerStart is still due on the next frame.
    gsm->SetState(GameState::Initialize);
    scene.Frame(kFrame);
    ASSERT_EQ(gsm->State(), GameState::Setup);
    log.calls.clear();

    gsm->SetState(GameState::Retry);

    EXPECT_EQ(gsm->State(), GameState::Setup);
    EXPECT_TRUE(log.calls.empty());
    // The message names the refused state first and the pending one second. The refusal must also
    // leave the current state and the log untouched.
    const Calls errors = {
        "Trying to change state (Retry) while another pending state (WaitForPlayerStart) change is in progress!"};
    EXPECT_EQ(LoggedMessages("error"), errors);
    // The pending step still happens.
    scene.Frame(kFrame);
    EXPECT_EQ(gsm->State(), GameState::WaitForPlayerStart);
}

// Each state's entry steps across all collaborators (each once, nothing else),
// the one that must come after all the others, and where the machine goes next.
TEST_F(GameStateManagerTest, EntryStepsThenTheFollowOn) {
    // One row per entry: the steps are compared as a set, so their listed order means nothing, and
    // a null last leaves the final step unchecked. A state without a follow-on names itself as
    // next. The flag timerEnded tells whether the playtime must read zero right after entry.
    const struct {
        const char* name;
        GameState state;
        int levelNumber;
        std::set<std::string> steps;
        // After every other step: a reload or the menu only once the level's
        // leftovers are gone.
        const char* last;
        GameState next;
        bool timerEnded;
    } cases[] = {
        // First, while no capture has set a completion time.
        {"solved", GameState::Solved, 0, {"Store.LastLevelSolved(true)", "OnSolved(0,0)"}, "OnSolved(0,0)",
         GameState::ShowAd, false},
        {"capture", GameState::CapturePlaytime, 0, {"GameUI.UpdateUI"}, "GameUI.UpdateUI", GameState::CapturePlaytime,
         true},
        {"failed", GameState::Failed, -1, {"Effects.SlowTime(0.25,0,false)", "Effects.ScreenFade(0000->1111)"},
         "Effects.ScreenFade(0000->1111)", GameState::Failed, false},
        {"retry",
         GameState::Retry,
         0,
         {"Interface.HideScore", "Effects.ClearAll", "Effects.CameraZoomOutImmediate", "Effects.ResumeTime",
          "Level.ClearFragments", "Drawing.ClearShapes", "Audio.Reset", "Camera.ClearTargets",
          "Level.RetryLevel(false)"},
         "Level.RetryLevel(false)",
         GameState::Setup,
         true},
        {"restart",
         GameState::Restart,
         0,
         {"Effects.ClearAll", "Effects.CameraZoomOutImmediate", "Level.ClearFragments", "Drawing.ClearShapes",
          "Audio.Reset", "Camera.ClearTargets", "Level.RetryLevel(true)"},
         "Level.RetryLevel(true)",
         GameState::Initialize,
         true},
        {"next level", GameState::NextLevel, 0, {"Effects.ClearAll", "Level.ClearFragments", "Drawing.ClearShapes"},
         nullptr, GameState::Initialize, false},
        {"cleanup to level select",
         GameState::Cleanup,
         3,
         {"Aids.ResetDeadzoneHeight(0)", "Camera.ClearTargets", "Effects.ClearAll", "Effects.CameraZoomOutImmediate",
          "Level.ClearLevel", "Drawing.ClearShapes", "Aids.HeightLine(false)", "Interface.ShowMenu(true)",
          "OnShowMenu"},
         "OnShowMenu",
         GameState::Finished,
         true},
        {"cleanup to home",
         GameState::Cleanup,
         -1,
         {"Aids.ResetDeadzoneHeight(0)", "Camera.ClearTargets", "Effects.ClearAll", "Effects.CameraZoomOutImmediate",
          "Level.ClearLevel", "Drawing.ClearShapes", "Aids.HeightLine(false)", "Interface.ShowMenu(false)",
          "OnShowMenu"},
         "OnShowMenu",
         GameState::Finished,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level.levelNumber = c.levelNumber;
        // Makes the fake the manager's current interface again, as the capture case expects its
        // UpdateUI call.
        gameUi.SetActiveUI();
        StartPlaying();
        // Two frames of play put about 0.1 seconds on the timer, so a zero reading later can come
        // only from the state under test.
        Frames(2);
        // Drops the calls made while starting the level, so that the log holds the entry steps
        // alone.
        log.calls.clear();

        gsm->SetState(c.state);

        EXPECT_EQ(gsm->State(), c.state);
        // The set catches missing and foreign steps but hides repeats. The size check below finds
        // those: seven expected steps with one run twice give eight calls.
        EXPECT_EQ(std::set<std::string>(log.calls.begin(), log.calls.end()), c.steps);
        EXPECT_EQ(log.calls.size(), c.steps.size()) << "a step ran twice";
        if (c.last != nullptr) {
            ASSERT_FALSE(log.calls.empty());
            EXPECT_EQ(log.calls.back(), c.last);
        }
        // Level number -1 expects ShowMenu(false) and any other ShowMenu(true); in both cases the
        // level has to be cleared before the menu appears.
        if (c.state == GameState::Cleanup) {
            EXPECT_TRUE(log.Before("Level.ClearLevel", c.levelNumber == -1 ? "Interface.ShowMenu(false)"
                                                                           : "Interface.ShowMenu(true)"));
        }
        // Compares two truth values, so a timer that stopped when it should run on fails as well
        // as one that kept running.
        EXPECT_EQ(gsm->Playtime() == 0.0f, c.timerEnded);
        scene.Frame(kFrame);
        EXPECT_EQ(gsm->State(), c.next);
        // Back to a resting state for the next case.
        Frames(4);
        // Four frames are enough for the longest chain: Solved has already moved to ShowAd and
        // goes on through ShowResults and ReportAnalytics to WaitForEndGameChoice. States that
        // stay where they are, such as Failed, are sent to Finished by hand.
        if (gsm->State() != GameState::Finished && gsm->State() != GameState::WaitForPlayerStart) {
            gsm->SetState(GameState::Finished);
        }
    }
}

// A successful Retry goes on to Setup and a successful Restart to Initialize; when the reload
// fails, both must turn to Cleanup instead and end in Finished.
TEST_F(GameStateManagerTest, AReloadThatFailsLeavesForTheMenusInsteadOfAnEmptyLevel) {
    for (const GameState reload : {GameState::Retry, GameState::Restart}) {
        SCOPED_TRACE(GameStateName(reload));
        gameUi.SetActiveUI();
        StartPlaying();
        Frames(2);
        // Set only after the level has started, so that just the reload under test fails.
        level.reloads = false;
        gsm->SetState(reload);
        scene.Frame(kFrame);
        EXPECT_EQ(gsm->State(), GameState::Cleanup);
        Frames(2);
        EXPECT_EQ(gsm->State(), GameState::Finished);
        // Restored for the second round, which starts a level of its own.
        level.reloads = true;
    }
}

// The fake keeps the function passed along with the fade, and the test calls it by hand to stand
// for the end of the fade.
TEST_F(GameStateManagerTest, FailedFadeShowsTheFailedScreenWhenItEnds) {
    StartPlaying();
    gsm->SetState(GameState::Failed);
    ASSERT_TRUE(presentation.fadeDone);
    // Cleared after the entry steps, so the counts below cover only what the end of the fade does.
    log.calls.clear();
    presentation.fadeDone();
    EXPECT_EQ(log.Count("Interface.ShowDailyChallengeFailed"), 1);
    EXPECT_EQ(log.Count("Effects.ResumeTime"), 1);
}

// The fade's callback can outlive the manager, because the presentation holds it. It has to notice
// that the manager is gone and call nothing.
TEST_F(GameStateManagerTest, FailedFadeEndingAfterTheManagerIsGoneDoesNothing) {
    StartPlaying();
    gsm->SetState(GameState::Failed);
    ASSERT_TRUE(presentation.fadeDone);
    gsm->gameObject().Destroy();
    // The frame lets the destruction take effect; the check on Instance proves it before the
    // callback runs.
    scene.Frame(kFrame);
    ASSERT_EQ(GameStateManager::Instance(), nullptr);
    log.calls.clear();
    presentation.fadeDone();
    EXPECT_TRUE(log.calls.empty());
}

// Allowed means the level was reloaded. Both others are refusals that leave the state as it was:
// Silent logs nothing, Pending logs an error.
enum class RetryOutcome { Allowed, Silent, Pending };

// A death may arrive at any moment; it reloads the level only where the guard allows.
// The request is made as soon as the machine is in the state: from inside its
// entry steps where it has any, else right after reaching it.
TEST_F(GameStateManagerTest, RetryGuardOverEveryState) {
    using S = GameState;
    using O = RetryOutcome;
    // Requesting Solved is enough to reach the later result states, as the machine walks through
    // ShowAd, ShowResults, ReportAnalytics and WaitForEndGameChoice by itself. Rows for those
    // states therefore share this route.
    const std::vector<S> toResults = {S::Initialize, S::Playing, S::CapturePlaytime, S::Solved};
    // The route lists the requests made from a new manager in Invalid; the probe fires the first
    // time the machine is in the row's state.
    const struct {
        GameState state;
        std::vector<S> route;
        RetryOutcome outcome;
    } cases[] = {
        {S::Invalid, {}, O::Allowed},
        // Initialize always has Setup pending: the pending refusal answers first.
        {S::Initialize, {S::Initialize}, O::Pending},
        {S::Setup, {S::Initialize}, O::Silent},
        {S::WaitForPlayerStart, {S::Initialize}, O::Allowed},
        {S::Playing, {S::Initialize, S::Playing}, O::Allowed},
        {S::CapturePlaytime, {S::Initialize, S::Playing, S::CapturePlaytime}, O::Silent},
        {S::Solved, toResults, O::Silent},
        {S::Failed, {S::Initialize, S::Playing, S::Failed}, O::Allowed},
        {S::ShowResults, toResults, O::Silent},
        {S::ReportAnalytics, toResults, O::Pending},
        {S::ShowAd, toResults, O::Pending},
        {S::WaitForEndGameChoice, toResults, O::Allowed},
        {S::Retry, {S::Initialize, S::Playing, S::Retry}, O::Silent},
        {S::Restart, {S::Initialize, S::Playing, S::Restart}, O::Allowed},
        {S::NextLevel, {S::Initialize, S::Playing, S::CapturePlaytime, S::Solved, S::NextLevel}, O::Silent},
        {S::Cleanup, {S::Initialize, S::Playing, S::Cleanup}, O::Silent},
        {S::Finished, {S::Initialize, S::Playing, S::Cleanup}, O::Allowed},
    };
    // A state added to the enum without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kGameStateCount));
    for (const auto& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        Time::Reset();
        // The old manager has to go before a new one is created, since a second one destroys its
        // own object while the first exists.
        scene.Clear();
        log.calls.clear();
        log.onCall = nullptr;
        CreateManagers();
        ASSERT_EQ(gsm->State(), GameState::Invalid);

        bool asked = false;
        RetryOutcome outcome = O::Silent;
        // Makes the Retry request once per case and sorts the answer. It is called after each
        // request and frame and also from inside recorded calls, so it returns early unless the
        // machine is in the wanted state.
        auto ask = [&] {
            if (asked || gsm->State() != c.state) {
                return;
            }
            // Set before the request, because the request can itself record calls that lead back
            // into this function.
            asked = true;
            const GameState before = gsm->State();
            // Counts are compared before and after, because the route may already have logged
            // reloads or errors of its own.
            const int reloadsBefore = log.Count("Level.RetryLevel(false)");
            const size_t errorsBefore = LoggedMessages("error").size();
            gsm->SetState(GameState::Retry);
            const bool reloaded = log.Count("Level.RetryLevel(false)") > reloadsBefore;
            const bool logged = LoggedMessages("error").size() > errorsBefore;
            // A refused request must not move the machine, not even when it arrives in the middle
            // of entry steps.
            EXPECT_EQ(gsm->State(), reloaded ? GameState::Retry : before);
            outcome = reloaded ? O::Allowed : logged ? O::Pending : O::Silent;
        };
        // Runs the probe on recorded calls, which is how it gets inside a state's entry steps
        // rather than after them.
        log.onCall = [&](const std::string&) { ask(); };
        // Covers the Invalid row, whose route is empty: the new manager is already in that state.
        ask();
        for (GameState request : c.route) {
            gsm->SetState(request);
            ask();
            // After Solved, four frames pass through ShowAd, ShowResults, ReportAnalytics and
            // WaitForEndGameChoice, and asking after each one keeps any of them from being
            // skipped.
            for (int i = 0; i < 4; ++i) {
                scene.Frame(kFrame);
                ask();
            }
        }
        // The hook refers to variables of this round, so it must be gone before the round ends.
        log.onCall = nullptr;
        // The outcome starts as Silent, so without this check a route that misses its state would
        // pass the rows that expect Silent.
        ASSERT_TRUE(asked) << "the route never reached the state";
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST_F(GameStateManagerTest, CompletionTimeRoundsTenthsHalfToEvenOnTheSinglePrecisionProduct) {
    // The time is multiplied by ten, rounded and divided again. Exact halves go to the even
    // neighbour: 10.25 gives 102.5, then 102 and 10.2, while 10.75 gives 107.5, then 108 and 10.8.
    // In the same way 0.05 gives 0.5 and ends at 0.
    const struct {
        float stored;
        float expected;
    } cases[] = {
        {10.25f, 10.2f},
        {10.75f, 10.8f},
        {10.26f, 10.3f},
        // 10.15f is just below 10.15, but ten times it is exactly 101.5 in single precision.
        {10.15f, 10.2f},
        {0.05f, 0.0f},
        {0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The level is started but not played, so no running time is added to the stored value.
        // That value is set afterwards because Initialize resets it.
        StartLevel();
        gsm->StoredPlaytime = c.stored;
        gsm->SetState(GameState::CapturePlaytime);
        // The capture keeps the full value; the rounding shows only in the time reported on
        // solving.
        EXPECT_FLOAT_EQ(gsm->StoredPlaytime, c.stored);
        gsm->SetState(GameState::Solved);
        EXPECT_EQ(solvedTime, c.expected);
        // Runs on to the end-game choice, where nothing is pending and the request for Cleanup is
        // accepted.
        Frames(4);
        ASSERT_EQ(gsm->State(), GameState::WaitForEndGameChoice);
        gsm->SetState(GameState::Cleanup);
        Frames(1);
    }
}

// The capture adds the running time to what was stored before: 3.0 plus 20 frames of 0.05 seconds
// gives 4.0. The small tolerance allows for the error of summing frames.
TEST_F(GameStateManagerTest, CaptureBanksTheRunningPlaytime) {
    StartPlaying();
    gsm->StoredPlaytime = 3.0f;  // banked at a checkpoint
    Frames(20);                  // one second of real time
    gsm->SetState(GameState::CapturePlaytime);
    EXPECT_NEAR(gsm->StoredPlaytime, 4.0f, 1e-3f);
    EXPECT_EQ(gsm->Playtime(), 0.0f);
    // More frames after the capture must not start the timer again.
    Frames(10);
    EXPECT_EQ(gsm->Playtime(), 0.0f);
}

// Plays a level to the results with the given stored progress.
class ResultsTest : public GameStateManagerTest {
protected:
    // Skips Playing, so the given playtime and jumps reach the results without any running time
    // added. They are set after StartLevel because Initialize clears both. The log is emptied
    // after Solved, so callers see only the calls made on the way to the results.
    void SolveWith(float playtime, int jumps) {
        StartLevel();
        gsm->StoredPlaytime = playtime;
        gsm->StoredJumpCount = jumps;
        gsm->SetState(GameState::CapturePlaytime);
        gsm->SetState(GameState::Solved);
        log.calls.clear();
        Frames(2);  // ShowAd, then ShowResults
        ASSERT_EQ(gsm->State(), GameState::ShowResults);
    }
};

TEST_F(ResultsTest, FirstSolveRecordsEverythingBeforeItSavesAndShows) {
    level.levelNumber = 4;
    level.key = "5";
    level.jumpGoal = 6;
    level.timeGoal = 20.0f;
    level.minJumps = 0;
    level.minTime = 0.0f;
    level.tutorialComplete = true;
    SolveWith(12.5f, 6);

    // The completion is a sum of flags: 1 for solving, 2 for the time goal and 4 for the jump
    // goal, here 1 + 2 + 4.
    EXPECT_EQ(level.completion, 7);
    EXPECT_EQ(store.levelsCompleted, 1);
    EXPECT_EQ(level.minJumps, 6);
    EXPECT_EQ(level.minTime, 12.5f);
    EXPECT_TRUE(store.tutorialCompleted);
    // The save holds the run's collectables and the new bests, and the panel
    // shows only once the record is saved.
    for (const char* recorded : {"Player.ApplyCollectables", "Level.SetMinJumps(6)", "Level.SetMinTime(12.5)",
                                 "Store.TutorialCompleted(true)"}) {
        EXPECT_TRUE(log.Before(recorded, "Store.Save")) << recorded;
    }
    EXPECT_TRUE(log.Before("Store.Save", "Interface.ShowGameComplete"));
    EXPECT_EQ(log.Count("Store.Save"), 1);
    EXPECT_EQ(AnalyticsNames(), (Calls{"Progress_Level_5", "Progress_Tutorial_Complete"}));
    // Saving and showing are done by now; the remaining two states follow one per frame and end at
    // the player's choice.
    scene.Frame(kFrame);
    EXPECT_EQ(gsm->State(), GameState::ReportAnalytics);
    scene.Frame(kFrame);
    EXPECT_EQ(gsm->State(), GameState::WaitForEndGameChoice);
}

TEST_F(ResultsTest, GoalsBestsAndCounters) {
    // Each row gives the level's earlier record, the run, and the expected results. The values in
    // shown read time, jumps, time goal, jump goal, previous best time and previous best jumps. In
    // the second solve, 40 seconds misses the goal of 30 but 3 jumps meet the goal of 8, so
    // completion is 1 + 4 = 5.
    const struct {
        const char* name;
        int levelNumber;
        int previousCompletion;
        int minJumps;
        float minTime;
        float playtime;
        int jumps;
        int completion;
        int levelsCompleted;
        Calls analytics;
        GameCompleteArgs shown;
    } cases[] = {
        // Both comparisons accept equality.
        {"exactly on both goals", 2, 0, 0, 0.0f, 30.0f, 8, 7, 1, {"Progress_Level_3"}, {30.0f, 8, 30.0f, 8, 0.0f, 0}},
        {"over both goals", 2, 0, 0, 0.0f, 30.1f, 9, 1, 1, {"Progress_Level_3"}, {30.1f, 9, 30.0f, 8, 0.0f, 0}},
        {"time goal only", 2, 0, 0, 0.0f, 29.0f, 9, 3, 1, {"Progress_Level_3"}, {29.0f, 9, 30.0f, 8, 0.0f, 0}},
        // The bests shown are the ones stored before this run.
        {"second solve", 2, 1, 7, 25.0f, 40.0f, 3, 5, 0, {}, {40.0f, 3, 30.0f, 8, 25.0f, 7}},
        // Generated levels keep no bests and count no first solves.
        {"daily challenge", -1, 0, 7, 25.0f, 10.0f, 3, 7, 0, {}, {10.0f, 3, 30.0f, 8, 0.0f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the events of the previous case, so the names read below belong to this one; a
        // missing file reads as no events.
        std::filesystem::remove_all(temp.path() / "userdata");
        store.levelsCompleted = 0;
        store.tutorialCompleted = true;
        level.levelNumber = c.levelNumber;
        level.completion = c.previousCompletion;
        level.jumpGoal = 8;
        level.timeGoal = 30.0f;
        level.minJumps = c.minJumps;
        level.minTime = c.minTime;

        SolveWith(c.playtime, c.jumps);

        EXPECT_EQ(level.completion, c.completion);
        EXPECT_EQ(store.levelsCompleted, c.levelsCompleted);
        EXPECT_EQ(AnalyticsNames(), c.analytics);
        // The run's jumps are handed to the level exactly once, except for level number -1, where
        // the stored best must stay untouched.
        EXPECT_EQ(log.Count("Level.SetMinJumps(" + std::to_string(c.jumps) + ")"), c.levelNumber == -1 ? 0 : 1);
        EXPECT_FLOAT_EQ(ui.shown.time, c.shown.time);
        EXPECT_EQ(ui.shown.jumps, c.shown.jumps);
        EXPECT_EQ(ui.shown.timeGoal, c.shown.timeGoal);
        EXPECT_EQ(ui.shown.jumpGoal, c.shown.jumpGoal);
        // In the second solve the level's best is updated in the same step, yet the panel must
        // still get 25 seconds and 7 jumps, not the new 3. The daily challenge shows zeros
        // although the level holds bests.
        EXPECT_EQ(ui.shown.previousBestTime, c.shown.previousBestTime);
        EXPECT_EQ(ui.shown.previousBestJumps, c.shown.previousBestJumps);
        // Two frames finish the automatic result states, and Cleanup with one more frame leaves
        // the machine in Finished for the next row.
        Frames(2);
        gsm->SetState(GameState::Cleanup);
        Frames(1);
    }
}

TEST_F(ResultsTest, JumpsIncludeTheCurrentSlingshotsLaunches) {
    // Launches the player has made but which are not yet part of the stored jump count.
    player.launches = 2;
    level.levelNumber = 0;
    level.jumpGoal = 5;
    level.timeGoal = 100.0f;
    SolveWith(1.0f, 4);
    // 4 banked + 2 launched = 6 > 5: the jump goal is missed.
    EXPECT_EQ(level.completion, 3);
    // The panel and the stored best use the same total as the goal check, not the banked 4.
    EXPECT_EQ(ui.shown.jumps, 6);
    EXPECT_EQ(log.Count("Level.SetMinJumps(6)"), 1);
}

TEST_F(GameStateManagerTest, WithoutCollaboratorsEveryStateStillRuns) {
    // Empties all seams at once, so every step that reaches for a collaborator has to cope with a
    // null pointer.
    gsm->Seams() = FlowSeams{};
    gsm->ExpectsPlay = false;
    gsm->UserInterface = nullptr;
    const GameState route[] = {GameState::Initialize, GameState::Playing, GameState::CapturePlaytime,
                               GameState::Solved,     GameState::Retry,   GameState::Playing,
                               GameState::Failed,     GameState::Restart, GameState::NextLevel,
                               GameState::Cleanup};
    for (GameState s : route) {
        gsm->SetState(s);
        // Lets automatic follow-ons run out, so that the next request in the route does not meet a
        // pending one.
        Frames(5);
    }
    EXPECT_EQ(gsm->State(), GameState::Finished);
    // Only the callbacks are left to hear anything.
    for (const auto& call : log.calls) {
        // True only for names that begin with "On", the form of the four callbacks the fixture
        // installs on the manager.
        EXPECT_EQ(call.rfind("On", 0), 0u) << call;
    }
    EXPECT_TRUE(LoggedMessages("error").empty()) << "a scene with no level to play misses nothing";
}

// Each Setup of a play scene names every missing subsystem that play needs;
// the store, the interface and the drawing are not required.
TEST_F(GameStateManagerTest, ASetupWithoutARequiredManagerNamesIt) {
    // The missing names are listed in the order the errors must appear, as the comparison below is
    // between ordered lists. The last row unplugs everything but expects no play, so it must stay
    // silent.
    const struct {
        const char* name;
        bool expectsPlay;
        void (*unplug)(FlowSeams&);
        std::vector<std::string> missing;
    } cases[] = {
        {"nothing connected", true, [](FlowSeams& seams) { seams = {}; },
         {"level manager", "player manager", "effects manager"}},
        {"no player manager", true, [](FlowSeams& seams) { seams.Player = nullptr; }, {"player manager"}},
        {"no store, interface or drawing", true,
         [](FlowSeams& seams) {
             seams.Store = nullptr;
             seams.Interface = nullptr;
             seams.Drawing = nullptr;
         },
         {}},
        {"the section viewer", false, [](FlowSeams& seams) { seams = {}; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        CreateManagers();
        c.unplug(gsm->Seams());
        gsm->ExpectsPlay = c.expectsPlay;
        // The trace keeps the errors of earlier rows, so the number found here marks where this
        // row's errors begin.
        const size_t before = LoggedMessages("error").size();
        gsm->SetState(GameState::Setup);
        const std::vector<std::string> errors = LoggedMessages("error");
        std::vector<std::string> expected;
        for (const std::string& name : c.missing) {
            expected.push_back("GameStateManager: no " + name + " is connected; its steps are skipped");
        }
        EXPECT_EQ(std::vector<std::string>(errors.begin() + static_cast<long>(before), errors.end()), expected);
        Frames(1);
    }
}

// The store is optional: without it the completion still comes to 1 + 2 + 4 = 7, and the best
// jumps still reach the level.
TEST_F(ResultsTest, AFirstSolveWithoutTheSavedRecordStillRecordsTheLevel) {
    gsm->Seams().Store = nullptr;
    level.levelNumber = 3;
    level.completion = 0;
    level.jumpGoal = 6;
    level.timeGoal = 15.0f;
    SolveWith(10.0f, 4);
    EXPECT_EQ(level.completion, 7);
    EXPECT_EQ(log.Count("Level.SetMinJumps(4)"), 1);
}

// An interface can be destroyed before the manager, which holds a plain pointer to it. Its
// destruction must reset that pointer, or the next Setup would call a dead object.
TEST_F(GameStateManagerTest, AnInterfaceThatGoesAwayIsNoLongerCalled) {
    {
        // Lives only to the end of the inner block, so its destructor runs before the checks that
        // follow.
        FakeUI temporary(log, "Temporary");
        temporary.SetActiveUI();
        EXPECT_EQ(gsm->UserInterface, &temporary);
    }
    EXPECT_EQ(gsm->UserInterface, nullptr);
    gsm->SetState(GameState::Setup);
    EXPECT_EQ(log.Count("Temporary.OnSetup"), 0);
}

// The newcomer gives way: its handle turns empty because its whole object is destroyed, while the
// first manager stays the instance.
TEST_F(GameStateManagerTest, SecondManagerDestroysItsOwnObject) {
    Ref<GameObject> handle = AddDuringFrame<GameStateManager>(scene, "SecondFlow");
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameStateManager::Instance(), gsm);
    EXPECT_FALSE(gsm->gameObject().isDestroyed());
}

// Built on the plain fixture, since the managers read the data files on creation and the cheat has
// to be written before that.
class AutoCompleteTest : public FlowFixture {};

TEST_F(AutoCompleteTest, SetupGoesStraightToSolved) {
    {
        // The copy is the resources root only inside this block. The managers are created before
        // it ends and keep the edited setting after the real root returns.
        DataCopy copy(temp.path());
        nlohmann::json cheats = copy.Read("cheats.json");
        cheats["AutoCompleteLevels"] = true;
        copy.Write("cheats.json", cheats);
        CreateManagers();
    }
    ASSERT_TRUE(data->CheatInfo().AutoCompleteLevels);
    gsm->SetState(GameState::Initialize);
    Frames(1);
    EXPECT_EQ(gsm->State(), GameState::Setup);
    // With the cheat on, the follow-on of Setup is Solved instead of WaitForPlayerStart, so the
    // level ends without a move or a capture.
    Frames(1);
    EXPECT_EQ(gsm->State(), GameState::Solved);
    // No capture since start: the reported time is zero.
    EXPECT_EQ(log.Count("OnSolved(0,0)"), 1);
    Frames(4);
    EXPECT_EQ(gsm->State(), GameState::WaitForEndGameChoice);
}

}  // namespace
}  // namespace qw::test
