#pragma once

#include "engine/Hook.h"

namespace qw {

// Told after a language has loaded, to show its texts; the in-game
// interface connects itself.
class LanguageListener : public Hook<LanguageListener> {
public:
    virtual ~LanguageListener() = default;

    virtual void OnLanguageChanged() = 0;
};

}  // namespace qw
