/*
 * Hands jobs to a background thread through the single slot m_pending; m_mutex guards the slot,
 * m_running and m_thread.
 */
#include "persist/SaveWriter.h"

namespace qw {

SaveWriter::~SaveWriter() { Wait(); }

void SaveWriter::Submit(std::unique_ptr<DataStore> copy, std::vector<std::filesystem::path> dirs, Done done) {
    std::unique_lock lock(m_mutex);
    // Replaces a waiting job, whose done is then never called.
    m_pending = Job{std::move(copy), std::move(dirs), std::move(done)};
    if (m_running) {
        return;
    }
    // The last thread has finished its work; it only has to be let go.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

void SaveWriter::Wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running; });
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SaveWriter::Run() {
    std::unique_lock lock(m_mutex);
    while (m_pending) {
        Job job = std::move(*m_pending);
        m_pending.reset();
        // Unlocked so that Submit need not wait for the disk, and done may call it.
        lock.unlock();
        job.copy->BeforeSave();
        const SaveData::Outcome outcome = SaveData::Write(SaveData::ToText(*job.copy), job.dirs);
        if (job.done) {
            job.done(outcome);
        }
        lock.lock();
    }
    // Cleared under the same lock as the empty check, so no job slips in between unseen.
    m_running = false;
    m_idle.notify_all();
}

}  // namespace qw
