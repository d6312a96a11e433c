#pragma once

namespace qw {

class FlowAchievements;
class FlowAudio;
class FlowCamera;
class FlowCloud;
class FlowDataStore;
class FlowDrawing;
class FlowEffects;
class FlowGameInterface;
class FlowLevel;
class FlowMenu;
class FlowPlayer;
class FlowScoreDisplay;
class FlowScreens;

// The collaborators the game flow calls, each registered by the manager that
// implements it (GameStateManager::Connect when it is created, Disconnect when
// it goes). A null entry means the collaborator is absent and the steps that
// need it are skipped. Only the game flow calls through them.
struct FlowSeams {
    FlowLevel* Level = nullptr;
    FlowEffects* Effects = nullptr;
    FlowGameInterface* GameInterface = nullptr;
    FlowScreens* Screens = nullptr;
    FlowScoreDisplay* ScoreDisplay = nullptr;
    FlowMenu* Menu = nullptr;
    FlowCamera* Camera = nullptr;
    FlowAudio* Audio = nullptr;
    FlowDataStore* DataStore = nullptr;
    FlowCloud* Cloud = nullptr;
    FlowAchievements* Achievements = nullptr;
    FlowPlayer* Player = nullptr;
    FlowDrawing* Drawing = nullptr;
};

}  // namespace qw
