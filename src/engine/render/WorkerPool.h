#pragma once

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qw {

// A few threads kept for the life of the pool, so a frame's parallel work
// costs a wake-up rather than a thread start. The calling thread takes part.
class WorkerPool {
public:
    // `threads` counts the caller too: 1 runs everything on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(m_workers.size()) + 1; }
    // The CPU clocks of the pool's own threads (not the caller's).
    std::vector<clockid_t> cpuClocks();

    // Calls task(0) .. task(count - 1), spread over the threads; returns when
    // all have finished. Tasks must not throw.
    void Run(int count, const std::function<void(int)>& task);

private:
    void Work();
    void TakeTasks(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_task = nullptr;
    uint64_t m_generation = 0;
    int m_count = 0;
    int m_next = 0;
    int m_running = 0;
    bool m_stopping = false;
};

}  // namespace qw
