/*
 * Runs the floating score as a small timed sequence. ShowScore, reached through the
 * PlayerScoreDisplay connection made in Awake, sets the start state, and Update then counts, holds
 * and fades until HideScore ends it. The count and the hold share one start time.
 */
#include "ui/ScoreUIController.h"

#include <cstdlib>
#include <string>

#include "engine/Time.h"
#include "ui/UIText.h"
#include "ui/Widget.h"

namespace qw {

void ScoreUIController::Awake() {
    s_instance = this;
    PlayerScoreDisplay::Connect(this);
}

void ScoreUIController::OnDestroy() {
    PlayerScoreDisplay::Disconnect(this);
    // A newer controller may have taken over the instance, and destroying an older one must not
    // clear it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void ScoreUIController::SetScoreText() {
    if (ScoreText != nullptr) {
        ScoreText->SetText(std::to_string(m_score));
    }
}

void ScoreUIController::ShowScore(int score, int endScore) {
    if (ScoreText != nullptr) {
        ScoreText->SetShown(score != endScore, false);
    }
    if (CrossOut != nullptr) {
        CrossOut->SetShown(score == endScore, false);
    }
    m_score = score;
    m_endScore = endScore;
    // Spreads TickDuration over the whole count: from 0 to 5 with 0.5 seconds, each step takes
    // 0.1. Equal scores would divide by zero, so they keep the full duration.
    m_tickDuration = score != endScore ? TickDuration / static_cast<float>(std::abs(endScore - score)) : TickDuration;
    m_tickIncrement = score < endScore ? 1 : -1;
    m_visibleStartTime = Time::unscaledTime();
    m_visible = true;
    if (Group != nullptr) {
        // An earlier fade may have left the group nearly transparent.
        Group->Alpha = 1.0f;
        Group->Show(false);
    }
    SetScoreText();
}

void ScoreUIController::HideScore() {
    m_visible = false;
    if (Group != nullptr) {
        Group->Hide(false);
    }
}

void ScoreUIController::Update() {
    if (!m_visible) {
        return;
    }
    const float t = Time::unscaledTime() - m_visibleStartTime;
    if (t > m_tickDuration && m_score != m_endScore) {
        m_score += m_tickIncrement;
        SetScoreText();
        // Restarting the clock at each step makes the hold run from the last change. At most one
        // step is made per update, so slow frames lengthen the count.
        m_visibleStartTime = Time::unscaledTime();
    } else if (t > VisibleDuration) {
        // With the default durations, 2.5 seconds after the last step gives an alpha of 0.5.
        const float alpha = 1.0f - (t - VisibleDuration) / FadeDuration;
        if (alpha <= 0.0f) {
            HideScore();
        } else if (Group != nullptr) {
            Group->Alpha = alpha;
        }
    }
}

}  // namespace qw
