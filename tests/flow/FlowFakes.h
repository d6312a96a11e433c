#pragma once

// Recording stand-ins for the collaborators the game flow reaches through its
// seams. Each writes what it was asked into one shared call log, so a test can
// check the order of the steps across collaborators.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "flow/FlowAchievements.h"
#include "flow/FlowAudio.h"
#include "flow/FlowCamera.h"
#include "flow/FlowCloud.h"
#include "flow/FlowDataStore.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowEffects.h"
#include "flow/FlowGameInterface.h"
#include "flow/FlowLevel.h"
#include "flow/FlowMenu.h"
#include "flow/FlowPlayer.h"
#include "flow/FlowScoreDisplay.h"
#include "flow/FlowScreens.h"
#include "flow/UIBase.h"

namespace qw::test {

struct CallLog {
    std::vector<std::string> calls;
    // Runs after every recorded call; lets a test act in the middle of a transition.
    std::function<void(const std::string&)> onCall;

    void Add(const std::string& call) {
        calls.push_back(call);
        if (onCall) {
            onCall(call);
        }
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
        return reloads;
    }
    void ClearLevel() override { m_log.Add("Level.ClearLevel"); }
    int LevelNumber() const override { return levelNumber; }
    int GetJumpGoal() const override { return jumpGoal; }
    float GetTimeGoal() const override { return timeGoal; }
    int GetLevelComplete(bool solved, bool timeGoalMet, bool jumpGoalMet) const override {
        return (solved ? 1 : 0) | (timeGoalMet ? 2 : 0) | (jumpGoalMet ? 4 : 0);
    }
    void SetLevelCompletion(int value) override {
        m_log.Add("Level.SetLevelCompletion(" + std::to_string(value) + ")");
        completion = value;
    }
    int GetLevelCompletion() const override { return completion; }
    std::string GetLevelKey() const override { return key; }
    int GetMinJumpCount(const std::string& k) const override { return k == key ? minJumps : -100; }
    float GetMinTime(const std::string& k) const override { return k == key ? minTime : -100.0f; }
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

class FakeEffects : public FlowEffects {
public:
    explicit FakeEffects(CallLog& log) : m_log(log) {}

    std::function<void()> fadeDone;

    void ClearAll() override { m_log.Add("Effects.ClearAll"); }
    void Resume() override { m_log.Add("Effects.Resume"); }
    void CameraZoomOutImmediate() override { m_log.Add("Effects.CameraZoomOutImmediate"); }
    void ResumeTime() override { m_log.Add("Effects.ResumeTime"); }
    void SlowTime(float scale, float duration, std::function<void()> onComplete) override {
        m_log.Add("Effects.SlowTime(" + Num(scale) + "," + Num(duration) + "," + Flag(bool(onComplete)) + ")");
    }
    void ScreenFade(Color from, Color to, std::function<void()> onComplete) override {
        m_log.Add("Effects.ScreenFade(" + Num(from.r) + Num(from.g) + Num(from.b) + Num(from.a) + "->" + Num(to.r) + Num(to.g) + Num(to.b) + Num(to.a) + ")");
        fadeDone = std::move(onComplete);
    }
    float MenuCameraSize() const override { return 7.5f; }

private:
    CallLog& m_log;
};

class FakeInterface : public UIBase {
public:
    FakeInterface(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnSetup() override { m_log.Add(m_name + ".OnSetup"); }
    void UpdateUI() override { m_log.Add(m_name + ".UpdateUI"); }

private:
    CallLog& m_log;
    std::string m_name;
};

struct GameCompleteArgs {
    float time = -1;
    int jumps = -1;
    float timeGoal = -1;
    int jumpGoal = -1;
    float previousBestTime = -1;
    int previousBestJumps = -1;
};

class FakeGameInterface : public FlowGameInterface {
public:
    explicit FakeGameInterface(CallLog& log) : m_log(log) {}
    GameCompleteArgs shown;
    void ShowGameComplete(float time, int jumps, float timeGoal, int jumpGoal, float previousBestTime,
                          int previousBestJumps) override {
        m_log.Add("GameInterface.ShowGameComplete");
        shown = {time, jumps, timeGoal, jumpGoal, previousBestTime, previousBestJumps};
    }

private:
    CallLog& m_log;
};

class FakeScreens : public FlowScreens {
public:
    explicit FakeScreens(CallLog& log) : m_log(log) {}
    void ShowDailyChallengeFailed() override { m_log.Add("Screens.ShowDailyChallengeFailed"); }

private:
    CallLog& m_log;
};

class FakeScoreDisplay : public FlowScoreDisplay {
public:
    explicit FakeScoreDisplay(CallLog& log) : m_log(log) {}
    void HideScore() override { m_log.Add("Score.HideScore"); }
    void ShowScore(int score, int endScore) override {
        m_log.Add("Score.ShowScore(" + std::to_string(score) + ", " + std::to_string(endScore) + ")");
    }

private:
    CallLog& m_log;
};

class FakeMenu : public FlowMenu {
public:
    explicit FakeMenu(CallLog& log) : menuInterface(log, "MenuUI"), m_log(log) {}
    FakeInterface menuInterface;
    UIBase& MenuInterface() override { return menuInterface; }
    void ShowHomeScreen() override { m_log.Add("Menu.ShowHomeScreen"); }
    void SetupCamera(float size) override { m_log.Add("Menu.SetupCamera(" + Num(size) + ")"); }
    void ShowLevelSelect() override { m_log.Add("Menu.ShowLevelSelect"); }

private:
    CallLog& m_log;
};

class FakeCamera : public FlowCamera {
public:
    explicit FakeCamera(CallLog& log) : m_log(log) {}
    void SetZoomToFit(bool zoomToFit) override { m_log.Add("Camera.ZoomToFit(" + Flag(zoomToFit) + ")"); }
    void SetMoveAfterFrame(bool afterFrame) override { m_log.Add("Camera.MoveAfterFrame(" + Flag(afterFrame) + ")"); }
    void Cleanup() override { m_log.Add("Camera.Cleanup"); }

private:
    CallLog& m_log;
};

class FakeAudio : public FlowAudio {
public:
    explicit FakeAudio(CallLog& log) : m_log(log) {}
    void Reset() override { m_log.Add("Audio.Reset"); }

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

class FakeDataStore : public FlowDataStore {
public:
    explicit FakeDataStore(CallLog& log) : m_log(log) {}
    bool lastLevelSolved = false;
    bool lastLevelHadAd = true;
    int levelsCompleted = 0;
    bool tutorialCompleted = false;

    void SetLastLevelSolved(bool solved) override {
        m_log.Add("DataStore.LastLevelSolved(" + Flag(solved) + ")");
        lastLevelSolved = solved;
    }
    void SetLastLevelHadAd(bool hadAd) override {
        m_log.Add("DataStore.LastLevelHadAd(" + Flag(hadAd) + ")");
        lastLevelHadAd = hadAd;
    }
    int LevelsCompleted() const override { return levelsCompleted; }
    void SetLevelsCompleted(int count) override {
        m_log.Add("DataStore.LevelsCompleted(" + std::to_string(count) + ")");
        levelsCompleted = count;
    }
    bool TutorialCompleted() const override { return tutorialCompleted; }
    void SetTutorialCompleted(bool completed) override {
        m_log.Add("DataStore.TutorialCompleted(" + Flag(completed) + ")");
        tutorialCompleted = completed;
    }
    void Save() override { m_log.Add("DataStore.Save"); }

private:
    CallLog& m_log;
};

class FakeCloud : public FlowCloud {
public:
    explicit FakeCloud(CallLog& log) : m_log(log) {}
    void CloudSave() override { m_log.Add("Cloud.CloudSave"); }

private:
    CallLog& m_log;
};

class FakeAchievements : public FlowAchievements {
public:
    explicit FakeAchievements(CallLog& log) : m_log(log) {}
    void CalculateAchievements() override { m_log.Add("Achievements.Calculate"); }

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
    void SetLaunchCount(int count) override { launches = count; }

private:
    CallLog& m_log;
};

}  // namespace qw::test
