#include "persist/SaveData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "engine/Trace.h"
#include "persist/DataStore.h"
#include "persist/SaveJsonReader.h"
#include "persist/SaveJsonWriter.h"
#include "persist/StoragePath.h"

namespace qw {

const char* const SaveData::s_filename = "savegame.json";
const char* const SaveData::s_tempFilename = "tempsave.dat";

namespace {
constexpr std::string_view s_byteOrderMark = "\xEF\xBB\xBF";

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of text and makes it durable; the message on failure.
bool WriteAndSync(int fd, const std::string& text, std::string& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = "write: " + ErrnoText();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "fsync: " + ErrnoText();
        return false;
    }
    return true;
}

// So that the rename itself survives a power cut.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Logger::LogWarning("Could not flush the directory " + dir.string() + ": " + ErrnoText());
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

bool Report(const std::filesystem::path& target, bool ok) {
    Trace::Emit("save", {{"path", target.string()}, {"ok", ok}});
    return ok;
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

bool SaveData::Save(DataStore& data) {
    const std::filesystem::path persistent = DataDirectory::Get();
    if (persistent.empty()) {
        // Never into the working directory.
        Logger::LogError("No data directory: the game cannot be saved");
        return Report(s_filename, false);
    }
    std::filesystem::path dir = StoragePath::GetInternalStoragePath();
    std::filesystem::path temp = dir / s_tempFilename;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Logger::LogError("Failed to write save data at: " + temp.string() + " with exception: " + ErrnoText());
        if (dir != persistent) {
            dir = persistent;
            temp = dir / s_tempFilename;
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) {
                Logger::LogError("Failed to write save data at: " + temp.string() + " with exception: " +
                                 ErrnoText());
            }
        }
        if (fd < 0) {
            return Report(dir / s_filename, false);
        }
    }
    const std::filesystem::path target = dir / s_filename;

    std::string error;
    bool written = false;
    try {
        data.BeforeSave();
        written = WriteAndSync(fd, ToText(data), error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (::close(fd) != 0 && written) {
        written = false;
        error = "close: " + ErrnoText();
    }
    std::error_code ec;
    if (!written) {
        // The old save is untouched; the half-written temporary goes.
        Logger::LogException("Failed to write save data at: " + temp.string() + " with exception: " + error);
        std::filesystem::remove(temp, ec);
        return Report(target, false);
    }
    // Replaces the old save in one step: there is never a moment without one.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        Logger::LogException("Failed to replace " + target.string() + " with exception: " + ec.message());
        std::filesystem::remove(temp, ec);
        return Report(target, false);
    }
    SyncDirectory(dir);
    return Report(target, true);
}

std::unique_ptr<DataStore> SaveData::Load() {
    const std::filesystem::path persistent = DataDirectory::Get();
    if (persistent.empty()) {
        return nullptr;
    }
    const std::filesystem::path internal = StoragePath::GetInternalStoragePath() / s_filename;
    const std::filesystem::path fallback = persistent / s_filename;
    std::error_code ec;
    const bool hasInternal = std::filesystem::exists(internal, ec);
    const bool hasFallback = internal != fallback && std::filesystem::exists(fallback, ec);
    std::filesystem::path path;
    if (hasInternal && hasFallback) {
        // A save that fell back to the data directory is newer than what the
        // internal directory kept: the newer file is the player's progress.
        const auto internalTime = std::filesystem::last_write_time(internal, ec);
        const auto fallbackTime = std::filesystem::last_write_time(fallback, ec);
        path = !ec && fallbackTime > internalTime ? fallback : internal;
    } else if (hasInternal) {
        path = internal;
    } else if (hasFallback) {
        path = fallback;
    } else {
        return nullptr;
    }
    auto data = LoadFromFile(path);
    if (data) {
        data->AfterLoad();
    }
    return data;
}

std::unique_ptr<DataStore> SaveData::LoadFromFile(const std::filesystem::path& path) {
    if (path.empty()) {
        return nullptr;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot open the file");
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            throw std::runtime_error("cannot read the file");
        }
        return FromText(text.str());
    } catch (const std::exception& e) {
        Logger::LogException("Failed to load save data at: " + path.string() + " with exception: " + e.what());
        return nullptr;
    }
}

}  // namespace qw
