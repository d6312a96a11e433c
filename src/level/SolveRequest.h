#pragma once

namespace qw {

// The level's solve conditions ask for Solved through here: at the end of
// the registered countdown, or at once when there is none.
class SolveRequest {
public:
    // Starts the countdown (unless one runs) that asks for Solved when it
    // ends while the game is still in play.
    static void StartCountdown();
    static void StopCountdown();
    static bool CountdownRunning();
    // Playing or waiting for the first move.
    static bool InPlay();
};

}  // namespace qw
