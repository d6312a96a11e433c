#include "engine/render/WorkerPool.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qw {

namespace {

// A ticket: the batch in the top 32 bits, then its task count, then the
// next task's index, so one load tells a thread all it needs to claim one.
uint32_t GenerationOf(uint64_t ticket) { return static_cast<uint32_t>(ticket >> 32); }
uint32_t CountOf(uint64_t ticket) { return static_cast<uint32_t>(ticket >> 16) & 0xFFFFu; }
uint32_t IndexOf(uint64_t ticket) { return static_cast<uint32_t>(ticket) & 0xFFFFu; }

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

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

void WorkerPool::TakeTasks(uint32_t generation) {
    uint64_t ticket = m_ticket.load();
    while (GenerationOf(ticket) == generation && IndexOf(ticket) < CountOf(ticket)) {
        // Claimed only if the batch has not moved on meanwhile; a claimed
        // task keeps the batch from finishing, so its task stays valid.
        if (!m_ticket.compare_exchange_weak(ticket, ticket + 1)) {
            continue;
        }
        (*m_task.load())(static_cast<int>(IndexOf(ticket)));
        if (m_unfinished.fetch_sub(1) == 1) {
            m_unfinished.notify_all();  // the caller may be asleep waiting for the last
        }
        ticket = m_ticket.load();
    }
}

void WorkerPool::Work() {
    uint32_t seen = 0;
    while (true) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(s_watchNanoseconds);
        uint32_t generation = GenerationOf(m_ticket.load());
        for (int spins = 0; generation == seen && !m_stopping.load(); ++spins) {
            if ((spins & 63) == 63 && std::chrono::steady_clock::now() > until) {
                std::unique_lock lock(m_mutex);
                m_sleepers.fetch_add(1);
                m_wake.wait(lock, [&] { return m_stopping.load() || GenerationOf(m_ticket.load()) != seen; });
                m_sleepers.fetch_sub(1);
            }
            Pause();
            generation = GenerationOf(m_ticket.load());
        }
        if (m_stopping.load()) {
            return;
        }
        seen = generation;
        TakeTasks(generation);
    }
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (m_workers.empty() || count <= 1) {
        for (int i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    if (count > static_cast<int>(s_maxTasks)) {
        // More than a ticket can count: in rounds.
        for (int first = 0; first < count; first += static_cast<int>(s_maxTasks)) {
            const int round = std::min(count - first, static_cast<int>(s_maxTasks));
            Run(round, [&](int i) { task(first + i); });
        }
        return;
    }
    m_task.store(&task);
    m_unfinished.store(count);
    const uint32_t generation = GenerationOf(m_ticket.load()) + 1;
    m_ticket.store(static_cast<uint64_t>(generation) << 32 | static_cast<uint64_t>(count) << 16);
    if (m_sleepers.load() > 0) {
        std::lock_guard lock(m_mutex);
        m_wake.notify_all();
    }
    TakeTasks(generation);
    // The others are busy with their last tasks: watch them finish a little
    // while, then sleep until the last says so. Watching longer burns time a
    // busy thread may need on a shared core, and counts as the frame's work.
    const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(s_watchNanoseconds);
    for (int spins = 1;; ++spins) {
        const int left = m_unfinished.load();
        if (left == 0) {
            return;
        }
        if ((spins & 63) == 0 && std::chrono::steady_clock::now() > until) {
            m_unfinished.wait(left);
        } else {
            Pause();
        }
    }
}

}  // namespace qw
