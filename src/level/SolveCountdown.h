#pragma once

#include <functional>

namespace qw {

// The countdown shown before a level is declared solved by a condition
// (rather than by the goal): the interface runs it and calls back when it
// reaches zero. The interface registers it; with none registered, solve
// conditions act at once.
class SolveCountdown {
public:
    virtual ~SolveCountdown() = default;

    // A countdown is running.
    virtual bool IsEnabled() const = 0;
    // Ignored while one runs.
    virtual void StartCountdown(std::function<void()> onComplete) = 0;
    virtual void StopCountdown() = 0;

    static SolveCountdown* Current() { return s_current; }
    static void Register(SolveCountdown* countdown) { s_current = countdown; }

private:
    static inline SolveCountdown* s_current = nullptr;
};

}  // namespace qw
