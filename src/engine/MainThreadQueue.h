#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace qw {

// Actions posted from any thread, run on the main thread at the next frame.
class MainThreadQueue {
public:
    static void Post(std::function<void()> action);
    // Runs everything posted before this call; actions posted while running wait a frame.
    static void RunPending();
    static void Clear();

private:
    static std::mutex s_mutex;
    static std::vector<std::function<void()>> s_pending;
};

}  // namespace qw
