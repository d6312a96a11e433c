/*
 * Lets tests run the game flow without real levels, effects, interface, storage or player. Getters
 * answer from public fields that a test sets beforehand and leave no trace in the log, while the
 * setters of the level and the store log the call and then keep the value, so later getters return
 * it. Callbacks are not run by the fakes; a test fires a fade's end itself. The fakes hold the log
 * by reference, so it must outlive them.
 */
#pragma once

// Recording stand-ins for the collaborators the game flow reaches through its
// seams. Each writes what it was asked into one shared call log, so a test can
// check the order of the steps across collaborators.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "flow/FlowDrawing.h"
#include "flow/FlowInterface.h"
#include "flow/FlowLevel.h"
#include "flow/FlowPlayer.h"
#include "flow/FlowPresentation.h"
#include "flow/FlowStore.h"
#include "flow/UIBase.h"

namespace qw::test {

// Entries are compared as whole strings, arguments included, so a test must spell them as Num and
// Flag print them, such as Level.RetryLevel(true).
struct CallLog {
    std::vector<std::string> calls;
    // Runs after every recorded call; lets a test act in the middle of a transition.
    std::function<void(const std::string&)> onCall;

    // The entry is stored before the hook runs, so the hook finds it in calls. Anything the hook
    // triggers comes back through Add and lands after it; a hook that answers every call with
    // another would never end.
    void Add(const std::string& call) {
        calls.push_back(call);
        if (onCall) {
            onCall(call);
        }
    }
    // Where the call first came, or -1.
    int IndexOf(const std::string& call) const {
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == call) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Both came, the first before the second.
    bool Before(const std::string& first, const std::string& second) const {
        // Without the check against -1, a first call that never came would count as earlier than
        // any that did. Only first occurrences are compared: after A, B, A, Before(A, B) holds and
        // Before(B, A) does not.
        const int a = IndexOf(first);
        const int b = IndexOf(second);
        return a >= 0 && b >= 0 && a < b;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
};

inline std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

inline std::string Flag(bool value) { return value ? "true" : "false"; }

class FakeLevel : public FlowLevel {
public:
    explicit FakeLevel(CallLog& log) : m_log(log) {}

    int levelNumber = 0;
    int jumpGoal = 0;
    float timeGoal = 0.0f;
    int completion = 0;
    std::string key = "1";
    int minJumps = 0;
    float minTime = 0.0f;
    bool tutorialComplete = false;

    void SetupLevelObjects() override { m_log.Add("Objects.Setup"); }
    void ClearFragments() override { m_log.Add("Level.ClearFragments"); }
    // False makes the reload fail.
    bool reloads = true;
    bool RetryLevel(bool fromStart) override {
        m_log.Add("Level.RetryLevel(" + Flag(fromStart) + ")");
        // The call is logged first, so a reload made to fail still shows in the log.
        return reloads;
    }
    void ClearLevel() override { m_log.Add("Level.ClearLevel"); }
    int LevelNumber() const override { return levelNumber; }
    int GetJumpGoal() const override { return jumpGoal; }
    float GetTimeGoal() const override { return timeGoal; }
    int GetLevelComplete(bool solved, bool timeGoalMet, bool jumpGoalMet) const override {
        // One bit for each goal: solved with the jump goal but not the time goal gives 1 + 4 = 5,
        // and all three give 7.
        return (solved ? 1 : 0) | (timeGoalMet ? 2 : 0) | (jumpGoalMet ? 4 : 0);
    }
    void SetLevelCompletion(int value) override {
        m_log.Add("Level.SetLevelCompletion(" + std::to_string(value) + ")");
        completion = value;
    }
    int GetLevelCompletion() const override { return completion; }
    std::string GetLevelKey() const override { return key; }
    // Any key but the level's own gets -100, so a caller asking with the wrong key gets a value
    // that stands out from the default of 0.
    int GetMinJumpCount(const std::string& k) const override { return k == key ? minJumps : -100; }
    float GetMinTime(const std::string& k) const override { return k == key ? minTime : -100.0f; }
    // Takes any value, even one above the current minimum: comparing is left to the caller.
    void SetMinJumps(int jumps) override {
        m_log.Add("Level.SetMinJumps(" + std::to_string(jumps) + ")");
        minJumps = jumps;
    }
    void SetMinTime(float time) override {
        m_log.Add("Level.SetMinTime(" + Num(time) + ")");
        minTime = time;
    }
    bool HasCompletedTutorial() const override { return tutorialComplete; }

private:
    CallLog& m_log;
};

class FakePresentation : public FlowPresentation {
public:
    explicit FakePresentation(CallLog& log) : m_log(log) {}

    // The completion of the latest fade, which a test calls to end it. A new fade replaces it, and
    // it is empty until the first one or when a fade was given none; calling it then throws.
    std::function<void()> fadeDone;

    void ClearAll() override { m_log.Add("Effects.ClearAll"); }
    void Resume() override { m_log.Add("Effects.Resume"); }
    void CameraZoomOutImmediate() override { m_log.Add("Effects.CameraZoomOutImmediate"); }
    void ResumeTime() override { m_log.Add("Effects.ResumeTime"); }
    // The callback is dropped and only its presence logged, so nothing that waits for the slow
    // motion to end will run.
    void SlowTime(float scale, float duration, std::function<void()> onComplete) override {
        m_log.Add("Effects.SlowTime(" + Num(scale) + "," + Num(duration) + "," + Flag(bool(onComplete)) + ")");
    }
    void ScreenFade(Color from, Color to, std::function<void()> onComplete) override {
        // Components are joined without separators: transparent black to opaque black reads
        // Effects.ScreenFade(0000->0001). The log's hook runs here, before fadeDone is replaced,
        // so it still sees the previous fade's callback.
        m_log.Add("Effects.ScreenFade(" + Num(from.r) + Num(from.g) + Num(from.b) + Num(from.a) + "->" + Num(to.r) + Num(to.g) + Num(to.b) + Num(to.a) + ")");
        fadeDone = std::move(onComplete);
    }
    // Camera and audio calls have prefixes of their own in the log, though they arrive through the
    // same class as the effects.
    void SetZoomToFit(bool zoomToFit) override { m_log.Add("Camera.ZoomToFit(" + Flag(zoomToFit) + ")"); }
    void ClearCameraTargets() override { m_log.Add("Camera.ClearTargets"); }
    void ResetAudio() override { m_log.Add("Audio.Reset"); }

private:
    CallLog& m_log;
};

// An active interface (UIBase) of the given name.
class FakeUI : public UIBase {
public:
    FakeUI(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // The name is the prefix, so several interfaces can share one log and be told apart.
    void OnSetup() override { m_log.Add(m_name + ".OnSetup"); }
    void UpdateUI() override { m_log.Add(m_name + ".UpdateUI"); }

private:
    CallLog& m_log;
    std::string m_name;
};

// Starts at -1 throughout, so a record never filled in differs from one filled with zeros.
struct GameCompleteArgs {
    float time = -1;
    int jumps = -1;
    float timeGoal = -1;
    int jumpGoal = -1;
    float previousBestTime = -1;
    int previousBestJumps = -1;
};

class FakeInterface : public FlowInterface {
public:
    explicit FakeInterface(CallLog& log) : m_log(log) {}
    GameCompleteArgs shown;
    void ShowGameComplete(float time, int jumps, float timeGoal, int jumpGoal, float previousBestTime,
                          int previousBestJumps) override {
        m_log.Add("Interface.ShowGameComplete");
        // The log entry leaves the arguments out, so tests read them here. The values must stay in
        // the order of the struct's fields; a later call overwrites them.
        shown = {time, jumps, timeGoal, jumpGoal, previousBestTime, previousBestJumps};
    }
    void ShowDailyChallengeFailed() override { m_log.Add("Interface.ShowDailyChallengeFailed"); }
    void HideScore() override { m_log.Add("Interface.HideScore"); }
    void ShowMenu(bool levelSelect) override { m_log.Add("Interface.ShowMenu(" + Flag(levelSelect) + ")"); }

private:
    CallLog& m_log;
};

class FakeDrawing : public FlowDrawing {
public:
    explicit FakeDrawing(CallLog& log) : m_log(log) {}
    void ClearShapes() override { m_log.Add("Drawing.ClearShapes"); }

private:
    CallLog& m_log;
};

class FakeStore : public FlowStore {
public:
    explicit FakeStore(CallLog& log) : m_log(log) {}
    bool lastLevelSolved = false;
    // Starts true, so a call that sets it to false shows in the field as well as in the log.
    bool lastLevelHadAd = true;
    int levelsCompleted = 0;
    bool tutorialCompleted = false;

    void SetLastLevelSolved(bool solved) override {
        m_log.Add("Store.LastLevelSolved(" + Flag(solved) + ")");
        lastLevelSolved = solved;
    }
    void SetLastLevelHadAd(bool hadAd) override {
        m_log.Add("Store.LastLevelHadAd(" + Flag(hadAd) + ")");
        lastLevelHadAd = hadAd;
    }
    int LevelsCompleted() const override { return levelsCompleted; }
    void SetLevelsCompleted(int count) override {
        m_log.Add("Store.LevelsCompleted(" + std::to_string(count) + ")");
        levelsCompleted = count;
    }
    bool TutorialCompleted() const override { return tutorialCompleted; }
    void SetTutorialCompleted(bool completed) override {
        m_log.Add("Store.TutorialCompleted(" + Flag(completed) + ")");
        tutorialCompleted = completed;
    }
    // Changes no field: the setters' values are readable without it, so only the log tells whether
    // and when the flow saved.
    void Save() override { m_log.Add("Store.Save"); }

private:
    CallLog& m_log;
};

class FakePlayer : public FlowPlayer {
public:
    explicit FakePlayer(CallLog& log) : m_log(log) {}
    void ApplyCollectables() override { m_log.Add("Player.ApplyCollectables"); }
    void SetGoalIndicatorActive(bool active) override { m_log.Add("Aids.GoalIndicator(" + Flag(active) + ")"); }
    void SetDeadzoneActive(bool active) override { m_log.Add("Aids.Deadzone(" + Flag(active) + ")"); }
    void SetHeightLineActive(bool active) override { m_log.Add("Aids.HeightLine(" + Flag(active) + ")"); }
    void ResetDeadzoneHeight(float height) override { m_log.Add("Aids.ResetDeadzoneHeight(" + Num(height) + ")"); }
    // The current character's launches.
    int launches = 0;
    int LaunchCount() const override { return launches; }
    // Unlike the setters of the store, this leaves no log entry; a test checks launches instead.
    void SetLaunchCount(int count) override { launches = count; }

private:
    CallLog& m_log;
};

}  // namespace qw::test
