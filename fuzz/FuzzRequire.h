#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when a round trip breaks, so the input
// that broke it is kept as a crash.
inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "round trip broken: %s\n", what);
        std::abort();
    }
}
