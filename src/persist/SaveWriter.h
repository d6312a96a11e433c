#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "persist/DataStore.h"
#include "persist/SaveData.h"

namespace qw {

// Writes copies of the saved-game record off the main thread (turned into
// text there too), one at a time and in the order they were taken. A copy
// still waiting when a newer one arrives is dropped: the newer holds
// everything it held, so an older save never lands after a newer one. The thread runs only while there is something to write, so a
// process with nothing to save has no thread of it (it may be forked).
class SaveWriter {
public:
    // Called on the writer thread when a copy has been written (or failed).
    using Done = std::function<void(const SaveData::Outcome&)>;

    SaveWriter() = default;
    // Waits for the last write.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the copy for dirs (SaveData::Directories, taken on the caller's
    // thread); returns at once.
    void Submit(std::unique_ptr<DataStore> copy, std::vector<std::filesystem::path> dirs, Done done);
    // Returns once everything submitted is on disk and the thread has ended.
    void Wait();

private:
    struct Job {
        std::unique_ptr<DataStore> copy;
        std::vector<std::filesystem::path> dirs;
        Done done;
    };

    void Run();

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_running = false;
    std::thread m_thread;
};

}  // namespace qw
