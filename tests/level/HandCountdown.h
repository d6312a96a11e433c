/*
 * Holds the callback given to StartCountdown, whose presence alone means enabled, until
 * StopCountdown drops it or Finish runs it.
 */
#pragma once

#include <functional>

#include "level/SolveCountdown.h"

namespace qw::test {

// A countdown the test finishes by hand.
struct HandCountdown : SolveCountdown {
    bool IsEnabled() const override { return static_cast<bool>(onComplete); }
    void StartCountdown(std::function<void()> done) override {
        if (!onComplete) {
            onComplete = std::move(done);
            ++starts;
        }
    }
    void StopCountdown() override { onComplete = nullptr; }
    void Finish() {
        auto done = std::move(onComplete);
        // Cleared before the call, so the callback finds the countdown stopped and can start
        // another.
        onComplete = nullptr;
        done();
    }
    std::function<void()> onComplete;
    int starts = 0;
};

}  // namespace qw::test
