#pragma once

namespace qw {

class FlowDrawing;
class FlowInterface;
class FlowLevel;
class FlowPlayer;
class FlowPresentation;
class FlowStore;

// The subsystems the game flow calls, each through the seam its manager
// implements and connects (GameStateManager::Connect when it is created,
// Disconnect when it goes). A null entry means the subsystem is absent and
// the steps that need it are skipped; the level, the player and the
// presentation are required for play, and Setup logs an error for each that
// is missing. Only the game flow calls through them.
struct FlowSeams {
    FlowLevel* Level = nullptr;
    FlowPlayer* Player = nullptr;
    FlowPresentation* Presentation = nullptr;
    FlowStore* Store = nullptr;
    FlowInterface* Interface = nullptr;
    // The player's drawn shapes, which belong to the run.
    FlowDrawing* Drawing = nullptr;
};

}  // namespace qw
