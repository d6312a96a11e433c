#pragma once

namespace qw {

class FlowAchievements;
class FlowAudio;
class FlowCamera;
class FlowCloud;
class FlowDataStore;
class FlowEffects;
class FlowGameInterface;
class FlowLevel;
class FlowLevelObjects;
class FlowMenu;
class FlowPlayer;
class FlowPlayerAids;
class FlowScoreDisplay;
class FlowScreens;
class FlowSlingshot;

// The collaborators the game flow calls, each registered by the collaborator
// itself when it is created and cleared when it goes. A null entry means the
// collaborator is absent and the steps that need it are skipped.
struct FlowSeams {
    FlowLevel* Level = nullptr;
    FlowLevelObjects* LevelObjects = nullptr;
    FlowEffects* Effects = nullptr;
    FlowGameInterface* GameInterface = nullptr;
    FlowScreens* Screens = nullptr;
    FlowScoreDisplay* ScoreDisplay = nullptr;
    FlowMenu* Menu = nullptr;
    FlowPlayerAids* PlayerAids = nullptr;
    FlowCamera* Camera = nullptr;
    FlowAudio* Audio = nullptr;
    FlowDataStore* DataStore = nullptr;
    FlowCloud* Cloud = nullptr;
    FlowAchievements* Achievements = nullptr;
    FlowPlayer* Player = nullptr;
    FlowSlingshot* Slingshot = nullptr;
};

}  // namespace qw
