/*
 * Passes actions from posting threads to the caller of RunPending through a mutex-guarded list.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

#include "engine/Logger.h"

namespace qw {

std::mutex MainThreadQueue::s_mutex;
std::vector<std::function<void()>> MainThreadQueue::s_pending;

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_pending.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Swapping the list out frees the lock before actions run, so an action may itself call
        // Post.
        batch.swap(s_pending);
    }
    for (auto& action : batch) {
        // A std::exception is logged and the remaining actions still run.
        try {
            action();
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_pending.clear();
}

}  // namespace qw
