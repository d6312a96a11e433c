#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/WorkerPool.h"

namespace qw {
namespace {

// Every task runs exactly once per call, on the pool's threads and the
// caller's, whether the workers are still watching from the last call or
// have gone to sleep meanwhile.
TEST(WorkerPoolTest, EveryTaskRunsOnceInBackToBackAndSpacedCalls) {
    for (const int threads : {1, 2, 5}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        EXPECT_EQ(pool.cpuClocks().size(), static_cast<size_t>(threads - 1));
        for (int call = 0; call < 300; ++call) {
            const int count = call % 17;
            std::vector<std::atomic<int>> runs(count);
            pool.Run(count, [&](int i) { runs[i].fetch_add(1); });
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(runs[i].load(), 1) << threads << " threads, call " << call << ", task " << i;
            }
            if (call % 50 == 49) {
                // Long enough for the workers to stop watching and sleep.
                std::this_thread::sleep_for(std::chrono::microseconds(WorkerPool::s_watchNanoseconds / 1000 * 4));
            }
        }
    }
}

// A caller whose last task runs on past its watch sleeps and still returns
// only once that task has finished, whichever thread runs it.
TEST(WorkerPoolTest, ACallerThatSleepsWaitsForTheLongestTask) {
    WorkerPool pool(3);
    for (int call = 0; call < 20; ++call) {
        std::vector<std::atomic<int>> done(3);
        const int slow = call % 3;
        pool.Run(3, [&](int i) {
            if (i == slow) {
                std::this_thread::sleep_for(std::chrono::microseconds(WorkerPool::s_watchNanoseconds / 1000 * 4));
            }
            done[i].store(1);
        });
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(done[i].load(), 1) << "call " << call << ", task " << i;
        }
    }
}

TEST(WorkerPoolTest, MoreTasksThanATicketCountsRunInRounds) {
    WorkerPool pool(3);
    const int count = static_cast<int>(WorkerPool::s_maxTasks) * 2 + 5;
    std::vector<std::atomic<int>> runs(count);
    pool.Run(count, [&](int i) { runs[i].fetch_add(1); });
    int wrong = 0;
    for (const auto& r : runs) {
        wrong += r.load() == 1 ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WorkerPoolTest, ThreadsComeFromTheCoresTheProcessMayUseCappedBySetting) {
    const int cores = RenderTarget::UsableCores();
    EXPECT_GE(cores, 1);
    EXPECT_EQ(RenderTarget::DefaultThreads(1), 1);
    EXPECT_EQ(RenderTarget::DefaultThreads(1000), cores);
    EXPECT_EQ(RenderTarget::DefaultThreads(), std::min(cores, RenderTarget::s_maxThreads));
    // A thread pinned to one core counts one, however many the machine has.
    std::thread pinned([] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(RenderTarget::UsableCores(), 1);
        EXPECT_EQ(RenderTarget::DefaultThreads(8), 1);
    });
    pinned.join();
}

}  // namespace
}  // namespace qw
