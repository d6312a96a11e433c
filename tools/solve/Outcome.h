#pragma once

#include "engine/Math.h"

namespace qw {

// Where an action left the game: a plain record, so worker processes can
// send it through a pipe as it is.
struct Outcome {
    enum class Status : int {
        Settled,  // the character can act again
        Goal,     // the goal is reached (or, in the sandbox, the target save point)
        Dead,
        Timeout,  // neither settled nor ended within the frame limit
        Failed,   // the worker process broke down
    };

    Status status = Status::Failed;
    Vector2 position;
    Vector2 camera;  // the main camera, where the next press goes
    float safeHeight = 0.0f;
    float scale = 1.0f;
    float time = 0.0f;  // play time so far
    long frame = 0;     // the frame the character settled on
    int jumps = 0;
    bool attached = false;
    bool waited = false;  // left by a wait: the character is where it was, the world is not
};

}  // namespace qw
