#pragma once

#include "engine/SingletonComponent.h"

namespace qw {

class UIButton;
class UIImage;
class UIText;
class Widget;

// The results panel: what the run took against the goals, the bests after
// it and what it improved, the stars it earned (popping in one after
// another), and Next, Menu or Home.
class SolvedUIManager : public SingletonComponent<SolvedUIManager> {
public:
    static constexpr float s_starInterval = 0.15f;

    UIText* SolvedText = nullptr;
    UIText* JumpsText = nullptr;
    UIText* TimeText = nullptr;
    UIText* BestTimeText = nullptr;
    UIText* BestJumpsText = nullptr;
    UIText* BestTimeImprovementText = nullptr;
    UIText* BestJumpsImprovementText = nullptr;
    UIText* Goal2Text = nullptr;
    UIText* Goal3Text = nullptr;
    UIText* HeightText = nullptr;
    UIText* CollectableText = nullptr;
    UIImage* Star1 = nullptr;
    UIImage* Star2 = nullptr;
    UIImage* Star3 = nullptr;
    UIButton* NextButton = nullptr;
    UIButton* HomeButton = nullptr;
    UIButton* MenuButton = nullptr;

    // Finds the widgets by name under `panel`.
    void Bind(const Widget& panel);
    void Setup(int level, int jumpCount, float time, int height, int collectables, int jumpGoal, float timeGoal,
               float bestTime, int bestJumps, bool jumpStar, bool timeStar, float timeImprovement, int jumpImprovement);

private:
    // Shown after `delay` seconds of unscaled time, growing in as it fades in.
    void PopIn(UIImage* star, float delay);
};

}  // namespace qw
