/*
 * Fills the results panel from the figures of a finished run. Bind finds the widgets once, and
 * Setup must come after it, writing every text, choosing the buttons for the mode and starting the
 * stars. Setup can run again for a later run, since it sets the visibility of each conditional
 * widget both ways. PopIn hands the delayed showing of a star to the scene's routines.
 */
#include "ui/SolvedUIManager.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "flow/GameStateManager.h"
#include "ui/StringId.h"
#include "ui/TextHelper.h"
#include "ui/TextLibrary.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// Together with Shown, this lets a panel leave out widgets: those whose pointer is null are passed
// over.
void Set(UIText* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void Shown(Widget* widget, bool shown) {
    if (widget != nullptr) {
        widget->SetShown(shown, false);
    }
}

}  // namespace

void SolvedUIManager::Bind(const Widget& panel) {
    SolvedText = panel.Find<UIText>("SolvedText");
    JumpsText = panel.Find<UIText>("JumpsText");
    TimeText = panel.Find<UIText>("TimeText");
    BestTimeText = panel.Find<UIText>("BestTimeText");
    BestJumpsText = panel.Find<UIText>("BestJumpsText");
    BestTimeImprovementText = panel.Find<UIText>("BestTimeImprovementText");
    BestJumpsImprovementText = panel.Find<UIText>("BestJumpsImprovementText");
    Goal2Text = panel.Find<UIText>("Goal2Text");
    Goal3Text = panel.Find<UIText>("Goal3Text");
    HeightText = panel.Find<UIText>("HeightText");
    CollectableText = panel.Find<UIText>("CollectableText");
    Star1 = panel.Find<UIImage>("Star1");
    Star2 = panel.Find<UIImage>("Star2");
    Star3 = panel.Find<UIImage>("Star3");
    NextButton = panel.Find<UIButton>("NextButton");
    HomeButton = panel.Find<UIButton>("HomeButton");
    MenuButton = panel.Find<UIButton>("MenuButton");
}

void SolvedUIManager::PopIn(UIImage* star, float delay) {
    if (star == nullptr) {
        return;
    }
    // Hidden at once, so a star left from an earlier result does not show during the delay.
    star->Hide(false);
    gameObject().scene().routines().After(
        delay,
        [ref = star->gameObject().ref()] {
            if (GameObject* object = ref.get()) {
                if (auto* image = object->GetComponent<UIImage>()) {
                    image->Show();
                }
            }
        },
        Routines::Clock::Unscaled, &gameObject());
}

void SolvedUIManager::Setup(int level, int jumpCount, float time, int height, int collectables, int jumpGoal,
                            float timeGoal, float bestTime, int bestJumps, bool jumpStar, bool timeStar,
                            float timeImprovement, int jumpImprovement) {
    const GameStateManager* flow = GameStateManager::Instance();
    // Without a state manager the run is treated as an ordinary level.
    const bool daily = flow != nullptr && flow->Mode == GameMode::DailyChallenge;
    if (daily) {
        Set(SolvedText, TextLibrary::Get(StringId::S_SOLVED_DAILYCHALLENGE));
    } else {
        Set(SolvedText, TextLibrary::Format(StringId::S_SOLVED_LEVEL, {std::to_string(level)}));
    }
    // A daily challenge offers only Home; a level offers Next and Menu.
    Shown(NextButton, !daily);
    Shown(MenuButton, !daily);
    Shown(HomeButton, daily);

    Set(JumpsText, std::to_string(jumpCount));
    Set(TimeText, TextHelper::FormatTime(time, false, true));
    Set(HeightText, TextHelper::Cat({"+", std::to_string(height), " m"}));
    Set(CollectableText, TextHelper::Cat({"+", std::to_string(collectables)}));

    // A best of 0 stands for no record yet, so this run's own figure is shown as the best. The
    // jumps below follow the same rule.
    Set(BestTimeText, TextHelper::FormatTime(bestTime == 0.0f ? time : bestTime, false, true));
    Set(BestJumpsText, std::to_string(bestJumps == 0 ? jumpCount : bestJumps));

    // An improvement is negative when the run was better; zero or more hides the text.
    Shown(BestTimeImprovementText, timeImprovement < 0.0f);
    if (timeImprovement < 0.0f) {
        // The minus sign is written by hand and the time is formatted as a positive value. The
        // jumps below keep the sign of the number itself: -3 becomes "(-3)".
        Set(BestTimeImprovementText, TextHelper::Cat({"(-", TextHelper::FormatTime(-timeImprovement, false, true), ")"}));
    }
    Shown(BestJumpsImprovementText, jumpImprovement < 0);
    if (jumpImprovement < 0) {
        Set(BestJumpsImprovementText, TextHelper::Cat({"(", std::to_string(jumpImprovement), ")"}));
    }

    // The first star waits for one widget show duration, and each further star earned adds
    // s_starInterval. With both extra stars they start 0.15 and 0.30 seconds after the first; with
    // the jump star alone, Star3 takes the 0.15 place and leaves no gap.
    float delay = Widget::s_showDuration;
    PopIn(Star1, delay);
    Shown(Star2, false);
    Shown(Star3, false);
    if (timeStar) {
        PopIn(Star2, delay += s_starInterval);
    }
    if (jumpStar) {
        PopIn(Star3, delay += s_starInterval);
    }

    // The goals pair with the stars: the second is for time, the third for jumps.
    Set(Goal2Text, TextHelper::FormatTime(timeGoal, false, true));
    Set(Goal3Text, std::to_string(jumpGoal));
}

}  // namespace qw
