#pragma once

#include "engine/SingletonComponent.h"

namespace qw {

// Declares the level solved once nothing is left to clear: while playing,
// when every object is gone it starts the solve countdown, and when that
// ends with the level still clear and still in play it asks for Solved.
class TouchItObserver : public SingletonComponent<TouchItObserver> {
public:
    void Update() override;

private:
    static void OnCountdownComplete();
};

}  // namespace qw
