#include "engine/render/WorkerPool.h"

#include <pthread.h>

namespace qw {

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) {
        m_workers.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) {
        t.join();
    }
}

std::vector<clockid_t> WorkerPool::cpuClocks() {
    std::vector<clockid_t> clocks;
    for (std::thread& t : m_workers) {
        clockid_t clock{};
        if (pthread_getcpuclockid(t.native_handle(), &clock) == 0) {
            clocks.push_back(clock);
        }
    }
    return clocks;
}

// Called with the lock held; drops it while a task runs.
void WorkerPool::TakeTasks(std::unique_lock<std::mutex>& lock) {
    while (m_next < m_count) {
        const int index = m_next++;
        ++m_running;
        lock.unlock();
        (*m_task)(index);
        lock.lock();
        if (--m_running == 0 && m_next >= m_count) {
            m_done.notify_all();
        }
    }
}

void WorkerPool::Work() {
    std::unique_lock lock(m_mutex);
    uint64_t seen = 0;
    while (true) {
        m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
        if (m_stopping) {
            return;
        }
        seen = m_generation;
        TakeTasks(lock);
    }
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (m_workers.empty()) {
        for (int i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    m_task = &task;
    m_count = count;
    m_next = 0;
    ++m_generation;
    m_wake.notify_all();
    TakeTasks(lock);
    m_done.wait(lock, [&] { return m_running == 0 && m_next >= m_count; });
    m_task = nullptr;
    m_count = 0;
}

}  // namespace qw
