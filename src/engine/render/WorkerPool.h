#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qw {

// A few threads kept for the life of the pool. Tasks are handed out through
// one atomic counter; a thread that runs out of work keeps watching for the
// next batch a little while before it sleeps, and the caller waits for the
// last task by watching as long, then sleeping until it ends, so a frame's
// parallel work rarely costs a sleep and a wake-up and a long wait burns no
// core. The calling thread takes part.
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
    // all have finished. Tasks must not throw. One caller at a time.
    void Run(int count, const std::function<void(int)>& task);

    // How long a thread that ran out of tasks watches for more (the caller,
    // for the last to finish) before it sleeps.
    static constexpr int64_t s_watchNanoseconds = 50'000;
    // Most tasks one batch hands out; Run takes more in rounds.
    static constexpr uint32_t s_maxTasks = 0xFFFF;

private:
    void Work();
    // Runs tasks of batch `generation` while there are any left.
    void TakeTasks(uint32_t generation);

    std::vector<std::thread> m_workers;
    // The batch, its task count and the next task to claim (see the .cpp).
    std::atomic<uint64_t> m_ticket{0};
    std::atomic<int> m_unfinished{0};
    std::atomic<const std::function<void(int)>*> m_task{nullptr};
    std::atomic<int> m_sleepers{0};
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

}  // namespace qw
