#pragma once

#include <functional>

#include "engine/SingletonComponent.h"
#include "flow/GameTimer.h"
#include "level/SolveCountdown.h"

namespace qw {

class UIText;

// The countdown before a solve condition declares the level solved: the
// play timer stands still while it counts Duration seconds down on screen,
// then the callback runs. It is the game's registered solve countdown.
class CountdownController : public SingletonComponent<CountdownController>, public SolveCountdown {
public:
    UIText* Text = nullptr;
    int Duration = 3;

    bool IsEnabled() const override { return m_enabled; }
    void StartCountdown(std::function<void()> onComplete) override;
    void StopCountdown() override;
    void PauseCountdown();
    void ResumeCountdown();
    void SetText(const std::string& text);
    void ClearText();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focus) override { OnApplicationPause(!focus); }

private:
    std::function<void()> m_onComplete;
    bool m_enabled = false;
    GameTimer m_timer;
    bool m_resumeGameTimer = false;
    int m_shown = -1;
};

}  // namespace qw
