#include "persist/SaveData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "engine/Trace.h"
#include "persist/DataStore.h"
#include "persist/DurableFile.h"
#include "persist/SaveJsonReader.h"
#include "persist/SaveJsonWriter.h"
#include "persist/StoragePath.h"

namespace qw {

const char* const SaveData::s_filename = "savegame.json";
const char* const SaveData::s_tempFilename = "tempsave.dat";

namespace {
constexpr std::string_view s_byteOrderMark = "\xEF\xBB\xBF";
// A file that is there but cannot be read (no file handles or memory left
// for a moment) is tried again before it is given up on.
constexpr int s_readAttempts = 3;
constexpr auto s_readRetryDelay = std::chrono::milliseconds(20);

// Creates the temporary file and renames it over the target in dir; false
// with the reason on failure, and the old target untouched.
bool WriteInto(const std::filesystem::path& dir, std::string_view text, std::string& error) {
    const std::filesystem::path temp = dir / SaveData::s_tempFilename;
    bool exists = false;
    bool written = DurableFile::WriteNew(temp, text, error, exists);
    if (!written && exists) {
        // Left by a save that was cut off (this process holds the data
        // directory): removed, whatever it is; a link goes, never its target.
        if (::unlink(temp.c_str()) == 0) {
            written = DurableFile::WriteNew(temp, text, error, exists);
        }
    }
    if (!written) {
        error = "Failed to write save data at: " + temp.string() + " with exception: " + error;
        return false;
    }
    // Replaces the old save in one step: there is never a moment without one.
    const std::filesystem::path target = dir / SaveData::s_filename;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "Failed to replace " + target.string() + " with exception: " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    std::string syncError;
    if (!DurableFile::SyncDirectory(dir, syncError)) {
        // The new file is in place; only a power cut could still undo it.
        error = "Could not flush the directory " + dir.string() + ": " + syncError;
    }
    return true;
}
}  // namespace

std::string SaveData::ToText(const DataStore& data) {
    std::string text(s_byteOrderMark);
    text += SaveJsonWriter::Encode(data).dump();
    return text;
}

std::unique_ptr<DataStore> SaveData::FromText(std::string_view text) {
    if (text.starts_with(s_byteOrderMark)) {
        text.remove_prefix(s_byteOrderMark.size());
    }
    const SaveJson json = SaveJson::parse(text);
    auto data = std::make_unique<DataStore>();
    SaveJsonReader::Decode(json, *data, s_filename);
    return data;
}

std::vector<std::filesystem::path> SaveData::Directories() {
    const std::filesystem::path persistent = DataDirectory::Get();
    if (persistent.empty()) {
        return {};
    }
    std::vector<std::filesystem::path> dirs{StoragePath::GetInternalStoragePath()};
    if (dirs.front() != persistent) {
        dirs.push_back(persistent);
    }
    return dirs;
}

SaveData::Outcome SaveData::Write(std::string_view text, const std::vector<std::filesystem::path>& dirs) {
    Outcome outcome;
    if (dirs.empty()) {
        // Never into the working directory.
        outcome.target = s_filename;
        outcome.errors.push_back("No data directory: the game cannot be saved");
        return outcome;
    }
    for (const auto& dir : dirs) {
        outcome.target = dir / s_filename;
        std::string error;
        outcome.ok = WriteInto(dir, text, error);
        if (!error.empty()) {
            outcome.errors.push_back(error);
        }
        if (outcome.ok) {
            break;
        }
    }
    return outcome;
}

void SaveData::Report(const Outcome& outcome) {
    for (const std::string& error : outcome.errors) {
        Logger::LogError(error);
    }
    Trace::Emit("save", {{"path", outcome.target.string()}, {"ok", outcome.ok}});
}

bool SaveData::Save(DataStore& data) {
    data.BeforeSave();
    const Outcome outcome = Write(ToText(data), Directories());
    Report(outcome);
    return outcome.ok;
}

SaveData::Loaded SaveData::Read() {
    Loaded loaded;
    const std::filesystem::path persistent = DataDirectory::Get();
    if (persistent.empty()) {
        return loaded;
    }
    const std::filesystem::path internal = StoragePath::GetInternalStoragePath() / s_filename;
    const std::filesystem::path fallback = persistent / s_filename;
    std::error_code internalError, fallbackError;
    const bool hasInternal = std::filesystem::exists(internal, internalError);
    const bool hasFallback = internal != fallback && std::filesystem::exists(fallback, fallbackError);
    if (internalError || fallbackError) {
        // Cannot even tell whether there is a save: not the same as none.
        loaded.found = Found::Unreadable;
        loaded.path = internalError ? internal : fallback;
        loaded.error = (internalError ? internalError : fallbackError).message();
        return loaded;
    }
    if (hasInternal && hasFallback) {
        // A save that fell back to the data directory is newer than what the
        // internal directory kept: the newer file is the player's progress.
        std::error_code ec;
        const auto internalTime = std::filesystem::last_write_time(internal, ec);
        const auto fallbackTime = std::filesystem::last_write_time(fallback, ec);
        loaded.path = !ec && fallbackTime > internalTime ? fallback : internal;
    } else if (hasInternal) {
        loaded.path = internal;
    } else if (hasFallback) {
        loaded.path = fallback;
    } else {
        return loaded;
    }
    std::string bytes;
    DurableFile::Read read = DurableFile::Read::Failed;
    for (int attempt = 0; attempt < s_readAttempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(s_readRetryDelay);
        }
        read = DurableFile::ReadAll(loaded.path, bytes, loaded.error, s_maxFileBytes);
        if (read != DurableFile::Read::Failed) {
            break;
        }
    }
    switch (read) {
        case DurableFile::Read::Missing:
            // Gone between the look and the read.
            loaded.found = Found::Nothing;
            return loaded;
        case DurableFile::Read::Failed:
            loaded.found = Found::Unreadable;
            return loaded;
        case DurableFile::Read::TooLarge:
            loaded.found = Found::Damaged;
            return loaded;
        case DurableFile::Read::Ok:
            break;
    }
    try {
        loaded.record = FromText(bytes);
        loaded.record->AfterLoad();
        loaded.found = Found::Record;
    } catch (const std::exception& e) {
        loaded.found = Found::Damaged;
        loaded.error = e.what();
    }
    return loaded;
}

std::unique_ptr<DataStore> SaveData::Load() {
    Loaded loaded = Read();
    if (loaded.found == Found::Damaged || loaded.found == Found::Unreadable) {
        Logger::LogException("Failed to load save data at: " + loaded.path.string() + " with exception: " +
                             loaded.error);
    }
    return std::move(loaded.record);
}

std::unique_ptr<DataStore> SaveData::LoadFromFile(const std::filesystem::path& path) {
    if (path.empty()) {
        return nullptr;
    }
    std::string bytes, error;
    if (DurableFile::ReadAll(path, bytes, error, s_maxFileBytes) != DurableFile::Read::Ok) {
        Logger::LogException("Failed to load save data at: " + path.string() + " with exception: " + error);
        return nullptr;
    }
    try {
        return FromText(bytes);
    } catch (const std::exception& e) {
        Logger::LogException("Failed to load save data at: " + path.string() + " with exception: " + e.what());
        return nullptr;
    }
}

}  // namespace qw
