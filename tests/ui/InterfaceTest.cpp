/*
 * Drives the in-game interface and reads back what the player would see. Most tests take the built
 * interface from the fixture, set the flow or the loaded level's goals, call a controller found
 * through its Instance, then step frames and look at the widgets. Time moves on when a test steps
 * a frame, so the seconds and frame counts between checks decide what should have happened. The
 * share text test needs no scene, only the text library.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "level/LevelCompletion.h"
#include "level/LevelManager.h"
#include "objects/PhysicsButton.h"
#include "objects/PhysicsButtonEvents.h"
#include "ui/CountdownController.h"
#include "ui/DialogManager.h"
#include "ui/GameUIManager.h"
#include "ui/NativeDialog.h"
#include "ui/ScoreUIController.h"
#include "ui/ScreenManager.h"
#include "ui/SolvedUIManager.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"
#include "ui/InterfaceFixture.h"

namespace qw {
namespace {

using InterfaceTest = InterfaceFixture;

// Lets a text widget that was not found fail its comparison with a readable value instead of being
// read through a null pointer.
std::string TextOf(const UIText* text) { return text != nullptr ? text->Text() : "<missing>"; }

TEST_F(InterfaceTest, NumberedLevelsDropAGoalPanelTheMomentItIsMissed) {
    flow->Mode = GameMode::Normal;
    LevelManager::LoadedLevelStats.GoalTime = 12.0f;
    LevelManager::LoadedLevelStats.GoalJumps = 5;
    GameUIManager* ui = GameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->OnSetup();
    struct Case {
        float stored;
        int jumps;
        const char* timer;
        const char* jumpText;
        bool timerShown;
        bool jumpsShown;
    };
    // With goals of 12 s and 5 jumps, 11.8 s leaves 0.2 s and reads 1, so part seconds round up.
    // The limits differ: time equal to the goal has lost its panel at 12.0, while 5 jumps still
    // meet a goal of 5 and lose theirs at 6. Past a goal the text stays at 0 and does not go
    // negative.
    const Case cases[] = {
        {11.0f, 4, "1", "1", true, true},
        {11.8f, 5, "1", "0", true, true},
        {12.0f, 5, "0", "0", false, true},
        {12.5f, 6, "0", "0", false, false},
    };
    for (const Case& c : cases) {
        flow->StoredPlaytime = c.stored;
        flow->StoredJumpCount = c.jumps;
        ui->UpdateUI();
        EXPECT_EQ(TextOf(ui->TimerText), c.timer) << c.stored;
        EXPECT_EQ(TextOf(ui->JumpText), c.jumpText) << c.jumps;
        EXPECT_EQ(ui->TimerPanel->IsShown(), c.timerShown) << c.stored;
        EXPECT_EQ(ui->JumpPanel->IsShown(), c.jumpsShown) << c.jumps;
    }
    // A daily challenge keeps them: its watch fails the run instead.
    flow->Mode = GameMode::DailyChallenge;
    // The stored 12.5 s of the last row is still in place, over the goal, so a shown timer panel
    // can only come from the mode.
    ui->OnSetup();
    ui->UpdateUI();
    EXPECT_TRUE(ui->TimerPanel->IsShown());
    flow->StoredPlaytime = 0.0f;
    flow->StoredJumpCount = 0;
}

TEST_F(InterfaceTest, TheDailyWatchFailsTheRunWhenTheTimeIsUsedUp) {
    flow->Mode = GameMode::DailyChallenge;
    LevelManager::LoadedLevelStats.GoalTime = 5.0f;
    LevelManager::LoadedLevelStats.GoalJumps = 5;
    GameUIManager* ui = GameUIManager::Instance();
    ui->OnSetup();
    flow->StoredPlaytime = 4.8f;
    Frame();
    EXPECT_NE(flow->State(), GameState::Failed);
    flow->StoredPlaytime = 5.1f;
    // UpdateUI is not called here: this one frame has to notice the spent time, fail the run and
    // pause the game.
    Frame();
    EXPECT_EQ(flow->State(), GameState::Failed);
    EXPECT_TRUE(ui->IsGamePaused());
    EXPECT_TRUE(ui->GameOverTimeImage->IsShown());
    EXPECT_FALSE(ui->GameOverJumpImage->IsShown());
    EXPECT_EQ(TextOf(ui->TimerText), "0");
    flow->StoredPlaytime = 0.0f;
}

TEST_F(InterfaceTest, ResultsOfAFirstSolveAndOfAnImprovedBest) {
    SolvedUIManager* solved = SolvedUIManager::Instance();
    ASSERT_NE(solved, nullptr);
    flow->Mode = GameMode::Normal;
    // `time` and `jumps` are the run just finished, `bestTime` and `bestJumps` the record, where 0
    // means there is none yet. An improvement is the new value minus the old, so a better run
    // gives a negative number.
    struct Case {
        const char* name;
        float time;
        int jumps;
        float bestTime;
        int bestJumps;
        float timeImprovement;
        int jumpImprovement;
        const char* bestTimeText;
        const char* bestJumpsText;
        const char* timeImprovementText;  // "" when it is not shown
        const char* jumpImprovementText;
    };
    // The first solve has no best, so its own 19.5 s and 7 jumps are shown as one. In the second
    // row 19.5 - 19.9 gives (-0.4s), and 2 jumps fewer gives (-2). The worse run leaves the best
    // alone and passes improvements of 0, which hide both texts.
    const Case cases[] = {
        {"first solve", 19.5f, 7, 0.0f, 0, 0.0f, 0, "19.5s", "7", "", ""},
        {"improved best", 19.5f, 5, 19.5f, 5, 19.5f - 19.9f, -2, "19.5s", "5", "(-0.4s)", "(-2)"},
        {"worse run", 25.0f, 9, 19.5f, 5, 0.0f, 0, "19.5s", "5", "", ""},
    };
    for (const Case& c : cases) {
        solved->Setup(3, c.jumps, c.time, 12, 2, 8, 30.0f, c.bestTime, c.bestJumps, true, true, c.timeImprovement,
                      c.jumpImprovement);
        EXPECT_EQ(TextOf(solved->SolvedText), "Solved Level 3!") << c.name;
        EXPECT_EQ(TextOf(solved->BestTimeText), c.bestTimeText) << c.name;
        EXPECT_EQ(TextOf(solved->BestJumpsText), c.bestJumpsText) << c.name;
        EXPECT_EQ(solved->BestTimeImprovementText->IsShown(), *c.timeImprovementText != '\0') << c.name;
        EXPECT_EQ(solved->BestJumpsImprovementText->IsShown(), *c.jumpImprovementText != '\0') << c.name;
        if (*c.timeImprovementText != '\0') {
            EXPECT_EQ(TextOf(solved->BestTimeImprovementText), c.timeImprovementText) << c.name;
        }
        if (*c.jumpImprovementText != '\0') {
            EXPECT_EQ(TextOf(solved->BestJumpsImprovementText), c.jumpImprovementText) << c.name;
        }
        EXPECT_EQ(TextOf(solved->HeightText), "+12 m");
        EXPECT_EQ(TextOf(solved->CollectableText), "+2");
        EXPECT_EQ(TextOf(solved->Goal2Text), "30.0s");
        EXPECT_EQ(TextOf(solved->Goal3Text), "8");
        EXPECT_TRUE(solved->NextButton->IsShown());
        EXPECT_FALSE(solved->HomeButton->IsShown());
    }
    flow->Mode = GameMode::DailyChallenge;
    solved->Setup(0, 4, 10.0f, 0, 0, 8, 30.0f, 0.0f, 0, false, false, 0.0f, 0);
    EXPECT_EQ(TextOf(solved->SolvedText), "Completed daily challenge!");
    EXPECT_FALSE(solved->NextButton->IsShown());
    EXPECT_TRUE(solved->HomeButton->IsShown());
}

TEST_F(InterfaceTest, StarsPopInOneAfterAnotherForTheGoalsMet) {
    SolvedUIManager* solved = SolvedUIManager::Instance();
    solved->Setup(1, 3, 5.0f, 0, 0, 5, 12.0f, 5.0f, 3, /*jumpStar=*/false, /*timeStar=*/true, 0.0f, 0);
    EXPECT_FALSE(solved->Star1->IsShown());
    // The first star waits out the widget's show duration; the extra 0.01 s puts the step past
    // that limit and not right on it.
    Frame(Widget::s_showDuration + 0.01f);
    EXPECT_TRUE(solved->Star1->IsShown());
    EXPECT_FALSE(solved->Star2->IsShown());
    Frame(SolvedUIManager::s_starInterval);
    EXPECT_TRUE(solved->Star2->IsShown());
    Frames(30);
    EXPECT_FALSE(solved->Star3->IsShown());
}

TEST_F(InterfaceTest, TheScoreStepsOnceThenFadesOut) {
    ScoreUIController* score = ScoreUIController::Instance();
    ASSERT_NE(score, nullptr);
    score->ShowScore(7, 6);
    EXPECT_EQ(TextOf(score->ScoreText), "7");
    Frame(0.4f);
    EXPECT_EQ(score->Score(), 7);
    Frame(0.2f);  // past 0.5 s: one step
    EXPECT_EQ(score->Score(), 6);
    EXPECT_EQ(TextOf(score->ScoreText), "6");
    Frame(2.5f);  // halfway through the fade after the step
    EXPECT_NEAR(score->Group->Alpha, 0.5f, 0.02f);
    EXPECT_TRUE(score->IsVisible());
    // 3.7 s after ShowScore in all: the controller's state and the widget must both say that the
    // score is gone.
    Frame(0.6f);
    EXPECT_FALSE(score->IsVisible());
    EXPECT_FALSE(score->Group->IsShown());

    score->ShowScore(3, 3);  // nothing lost: the crossed-out mark
    EXPECT_FALSE(score->ScoreText->IsShown());
    EXPECT_TRUE(score->CrossOut->IsShown());
    // Hides at once, with no frame stepped and no fade.
    score->HideScore();
    EXPECT_FALSE(score->Group->IsShown());
}

TEST_F(InterfaceTest, TheCountdownHoldsThePlayTimeAndCallsBackAfterThreeSeconds) {
    CountdownController* countdown = CountdownController::Instance();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(SolveCountdown::Connected(), countdown);
    flow->Mode = GameMode::Normal;
    flow->SetState(GameState::Playing);
    Frames(30);
    const float before = flow->Playtime();
    EXPECT_GT(before, 0.3f);
    // The second callback would add 10, so the final count tells which one ran: 1 means the first
    // alone, 11 both.
    int called = 0;
    countdown->StartCountdown([&] { ++called; });
    countdown->StartCountdown([&] { called += 10; });  // ignored while one runs
    Frame();
    EXPECT_EQ(TextOf(countdown->Text), "3");
    EXPECT_TRUE(countdown->Text->IsShown());
    // With the frame before it this makes 151 frames, about 2.52 s, so 0.48 s is left and the
    // text, rounding up, reads 1. The 40 frames after that reach about 3.18 s, past the end.
    for (int i = 0; i < 150; ++i) {
        Frame();
    }
    EXPECT_EQ(TextOf(countdown->Text), "1");
    EXPECT_EQ(called, 0);
    Frames(40);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(countdown->IsEnabled());
    EXPECT_FALSE(countdown->Text->IsShown());
    // Compared with the value from before the countdown, so none of the 191 frames stepped since
    // may have counted as play.
    EXPECT_FLOAT_EQ(flow->Playtime(), before);
}

TEST_F(InterfaceTest, ADialogAnswerArrivesAFrameAfterTheDialogHasClosed) {
    DialogManager* dialogs = DialogManager::Instance();
    ASSERT_NE(dialogs, nullptr);
    // Starts at a value that is no button's index, so an answer of 0 for the first button can be
    // told from no answer.
    int answer = -2;
    bool shownWhenAnswered = true;
    dialogs->ShowDialog("Overwrite?", "Yes", "", [&](int button) {
        answer = button;
        // Read inside the callback, the one moment that shows whether the dialog had closed before
        // the answer came.
        shownWhenAnswered = dialogs->IsShown();
    });
    Frame();
    EXPECT_TRUE(dialogs->IsShown());
    EXPECT_TRUE(dialogs->YesNoButton1->IsShown());
    EXPECT_FALSE(dialogs->YesNoButton2->IsShown()) << "an empty text hides its button";
    EXPECT_EQ(UICanvas::FindVisible("YesNoButton2"), nullptr);
    // Click steps two frames, one for the press and one for the release; the answer must still be
    // outstanding after the second.
    Click("YesNoButton1");
    EXPECT_EQ(answer, -2) << "never in the frame of the click";
    Frames(3);
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(shownWhenAnswered);

    // A new dialog replaces the old one without answering it.
    int first = 0;
    dialogs->ShowDialog("One", "Ok", [&](int) { ++first; });
    dialogs->ShowDialog("Two", "Yes", "No", nullptr);
    Frames(5);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(Find("OkDialogPanel")->IsShown());
    EXPECT_TRUE(Find("YesNoDialogPanel")->IsShown());
}

// A dialog's shade covers the whole screen and takes every press, so a tap
// on a physics button behind an open dialog does not press it.
TEST_F(InterfaceTest, APhysicsButtonBehindAnOpenDialogIsNotPressed) {
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    // The same size as the interface was built with, so a pixel position means the same spot to
    // the camera and to the widgets. The tap is at the centre of both.
    camera->SetPixelSize(720, 1280);
    const Vector2 tap{360, 640};
    GameObject* face = scene.CreateObject("button");
    face->transform().SetPosition(camera->ScreenToWorldPoint(tap));
    face->AddComponent<Rigidbody>()->SetBodyType(Rigidbody::BodyType::Static);
    face->AddComponent<BoxCollider>()->SetSize({1, 1});
    face->AddComponent<PhysicsButton>();
    auto* events = scene.CreateObject("events")->AddComponent<PhysicsButtonEvents>();
    // Returns the count taken while the pointer is still held, because after the release it would
    // no longer tell a press from none.
    const auto press = [&] {
        Input::Feed({PointerEvent::Type::Move, 0, tap});
        Input::Feed({PointerEvent::Type::Down, 0, tap});
        Frame();
        const int down = events->buttonsDown();
        Input::Feed({PointerEvent::Type::Up, 0, tap});
        Frame();
        return down;
    };
    // Proves the button can be hit at all; otherwise a misplaced button would also give the 0
    // expected behind the dialog.
    ASSERT_EQ(press(), 1) << "with no dialog the tap presses the button";

    DialogManager::Instance()->ShowDialog("Overwrite?", "Yes", "No", nullptr);
    Frame();
    EXPECT_TRUE(Input::IsPointerOverWidget(tap));
    EXPECT_EQ(press(), 0);
    EXPECT_EQ(events->buttonsDown(), 0);
}

TEST_F(InterfaceTest, PauseAndResumeReturnToTheScreenPlayed) {
    flow->Mode = GameMode::Normal;
    GameUIManager* ui = GameUIManager::Instance();
    ui->OnSetup();
    Frames(20);
    Click("ButtonMenu");
    Frames(2);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Pause);
    EXPECT_TRUE(ui->IsGamePaused());
    Frames(20);
    Click("ResumeButton");
    Frames(2);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Gameplay);
    EXPECT_FALSE(ui->IsGamePaused());

    // Quit asked from the pause screen and answered no: still paused there.
    Click("ButtonMenu");
    Frames(20);
    Click("QuitButton");
    Frames(2);
    Click("YesNoButton2");
    Frames(4);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Pause);
    EXPECT_TRUE(ui->IsGamePaused());
}

TEST_F(InterfaceTest, LeavingTheAppPausesPlayButNotTheResults) {
    flow->Mode = GameMode::Normal;
    GameUIManager* ui = GameUIManager::Instance();
    ui->OnSetup();
    Frames(2);
    scene.SendApplicationFocus(false);
    // No frame is stepped between the focus change and this check, so the pause must happen inside
    // the call.
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Pause);
    EXPECT_TRUE(ui->IsGamePaused());
    scene.SendApplicationFocus(true);  // coming back changes nothing: the player resumes
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Pause);
    ui->ResumeGameClicked();
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Gameplay);

    ui->ShowGameComplete(5.0f, 3, 12.0f, 5, 0.0f, 0);
    scene.SendApplicationFocus(false);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::GameComplete);
}

TEST_F(InterfaceTest, TheRatingPromptReportsEachAnswerAndItsDismissal) {
    std::string heard;
    auto prompt = [&] {
        NativeDialog::RateUs("", [&] { heard += "decline "; }, [&] { heard += "remind "; }, [&] { heard += "rate "; },
                             [&] { heard += "dismiss "; });
        Frame();
    };
    prompt();
    EXPECT_TRUE(Find("RatePanel")->IsShown());
    Click("RateLaterButton");
    Frames(3);
    prompt();
    Click("RateNoButton");
    Frames(3);
    prompt();
    DialogManager::Instance()->ShowDialog("Something else", "Ok", nullptr);  // takes its place unanswered
    Frames(3);
    // Unlike a plain dialog, whose callback stays silent when another replaces it, the rating
    // prompt reports being replaced, as a dismissal.
    EXPECT_EQ(heard, "remind decline dismiss ");
}

TEST(ShareTextTest, OnlyAllThreeStarsAddTheStarPhrase) {
    TextLibrary::LoadLanguage("English");
    // Levels are counted from 0 and printed from 1, so 4 reads as level 5.
    EXPECT_EQ(GameUIManager::ShareText(4, LevelCompletion::Complete), "I solved level 5 in #Quillowa with ☆☆☆.");
    // Two of the three stars leave the phrase out altogether; they do not give a shorter row of
    // stars.
    EXPECT_EQ(GameUIManager::ShareText(4, LevelCompletion::Solved | LevelCompletion::TimeSolved),
              "I solved level 5 in #Quillowa");
}

}  // namespace
}  // namespace qw
