// Feeds arbitrary bytes to the game as its save file: written into a data
// directory of its own, loaded as the game starts (a damaged file kept aside,
// an unreadable one never saved over), purged of levels the catalogue does
// not have and saved again through the files. Whatever the game then saves
// must read back into the same record and text.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include "FuzzRequire.h"
#include "FuzzResources.h"
#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "level/LevelCatalogue.h"
#include "persist/DataStore.h"
#include "persist/StoreLevels.h"
#include "persist/StoreMessages.h"
#include "persist/SaveData.h"

namespace {
std::filesystem::path s_dataDir;

// The catalogue's keys for the purge; messages for the player are dropped.
struct CatalogueOnly : qw::StoreLevels, qw::StoreMessages {
    std::unordered_set<std::string> LevelKeys() const override {
        const auto keys = qw::LevelCatalogue::GetAllLevelKeysAsSet();
        return std::unordered_set<std::string>(keys.begin(), keys.end());
    }
    void ResetLevelNumber() override {}
    void ShowMessage(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qw::Logger::SetQuiet(true);
    // The catalogue whose keys the purge keeps is game data.
    UseGameResources();
    // In memory where there is a memory file system: the save flushes every write.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qw-fuzz-save-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a temporary directory");
    s_dataDir = std::filesystem::path(pattern) / "data";
    qw::DataDirectory::Set(s_dataDir);
    static CatalogueOnly hooks;
    qw::StoreLevels::Connect(&hooks);
    qw::StoreMessages::Connect(&hooks);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(s_dataDir, ec);
    const std::filesystem::path internal = s_dataDir / "internal";
    std::filesystem::create_directories(internal);
    std::ofstream(internal / qw::SaveData::s_filename, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    qw::DataStore::Create();
    qw::DataStore& record = *qw::DataStore::Instance();
    qw::DataStore::Purge();
    record.ClampLastSelected(qw::LevelCatalogue::LevelCount);
    qw::DataStore::Save();
    qw::DataStore::Flush();
    qw::MainThreadQueue::Clear();

    if (qw::DataStore::SavingOffReason().empty()) {
        const auto file = internal / qw::SaveData::s_filename;
        const auto again = qw::SaveData::LoadFromFile(file);
        Require(again != nullptr, "a saved record does not read back");
        again->AfterLoad();
        Require(*again == record, "record");
        std::ifstream in(file, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Require(qw::SaveData::ToText(*again) == saved, "text");
    }
    qw::DataStore::Shutdown();
    return 0;
}
