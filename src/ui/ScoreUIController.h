#pragma once

#include "engine/Component.h"
#include "player/PlayerScoreDisplay.h"

namespace qw {

class UIText;
class Widget;

// The floating collectable score: it counts one step at a time from the
// score it was given to the end score, then stays a moment and fades out,
// all on unscaled time. Equal scores show the crossed-out mark instead of
// a number. The newest one created takes over Instance.
class ScoreUIController : public Component, public PlayerScoreDisplay {
public:
    float TickDuration = 0.5f;
    float VisibleDuration = 2.0f;
    float FadeDuration = 1.0f;
    // The group whose images and texts show the score.
    Widget* Group = nullptr;
    UIText* ScoreText = nullptr;
    Widget* CrossOut = nullptr;

    static ScoreUIController* Instance() { return s_instance; }

    void ShowScore(int score, int endScore) override;
    void HideScore();
    bool IsVisible() const { return m_visible; }
    int Score() const { return m_score; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetScoreText();

    static inline ScoreUIController* s_instance = nullptr;
    bool m_visible = false;
    int m_score = 0;
    int m_endScore = 0;
    float m_tickDuration = 0.0f;
    int m_tickIncrement = 1;
    float m_visibleStartTime = 0.0f;
};

}  // namespace qw
