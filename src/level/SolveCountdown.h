#pragma once

#include <functional>

#include "engine/Hook.h"

namespace qw {

// The countdown shown before a level is declared solved by a condition
// (rather than by the goal): the interface runs it and calls back when it
// reaches zero. The interface connects it; with none connected, solve
// conditions act at once.
class SolveCountdown : public Hook<SolveCountdown> {
public:
    virtual ~SolveCountdown() = default;

    // A countdown is running.
    virtual bool IsEnabled() const = 0;
    // Ignored while one runs.
    virtual void StartCountdown(std::function<void()> onComplete) = 0;
    virtual void StopCountdown() = 0;
};

}  // namespace qw
