#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/DataDirectory.h"
#include "persist/DataStore.h"

namespace qw::test {

// A fresh saved record in a folder of its own, gone with this object.
struct SavedRecord {
    SavedRecord()
        : m_dir(std::filesystem::temp_directory_path() /
                ("qw_record_" + std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        std::filesystem::create_directories(m_dir);
        DataDirectory::Set(m_dir);
        DataStore::Create();
    }
    ~SavedRecord() {
        DataStore::Shutdown();
        std::filesystem::remove_all(m_dir);
    }
    SavedRecord(const SavedRecord&) = delete;
    SavedRecord& operator=(const SavedRecord&) = delete;

    DataStore& store() const { return *DataStore::Instance(); }

private:
    std::filesystem::path m_dir;
};

}  // namespace qw::test
