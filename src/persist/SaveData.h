#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

class DataStore;

// The saved-game file. A save creates "tempsave.dat" fresh, writes the whole
// record, flushes it to the disk, renames it over "savegame.json" and
// flushes the directory, so whenever the game or the machine stops there is
// either the old or the new complete file.
class SaveData {
public:
    static const char* const s_filename;
    static const char* const s_tempFilename;
    // Largest save file that is read; a bigger one is taken as damaged.
    static constexpr std::size_t s_maxFileBytes = 16u << 20;

    // What a write did: where it went, whether it lasted, and what went wrong
    // on the way (a first directory that failed is reported even when the
    // second took the save). Nothing is logged; the caller reports.
    struct Outcome {
        std::filesystem::path target;
        bool ok = false;
        std::vector<std::string> errors;
    };

    // What a load found.
    enum class Found {
        Record,      // a record was read
        Nothing,     // there is no save file
        Damaged,     // the file was read but is not a record
        Unreadable,  // the file is there but could not be read, even when retried
    };
    struct Loaded {
        std::unique_ptr<DataStore> record;  // with AfterLoad run; only when Found::Record
        Found found = Found::Nothing;
        std::filesystem::path path;
        std::string error;  // why it is damaged or unreadable
    };

    // Writes the record into the internal storage directory, or the data
    // directory when the internal one cannot be written; true on success.
    // Logs and traces the outcome.
    static bool Save(DataStore& data);
    // Where a save goes: the internal storage directory, then the data
    // directory; none without a data directory. Creates the internal one.
    static std::vector<std::filesystem::path> Directories();
    // Writes the text of a record (ToText) into the first of dirs that takes
    // it, as Save does, without reporting: safe on any thread.
    static Outcome Write(std::string_view text, const std::vector<std::filesystem::path>& dirs);
    // Logs the outcome's errors and traces it as a "save" event.
    static void Report(const Outcome& outcome);

    // The newer "savegame.json" of the two directories, and what it held.
    static Loaded Read();
    // Read's record; null when there is none or it is not a record.
    static std::unique_ptr<DataStore> Load();
    // One file as it is (no AfterLoad); null for an empty path or any failure.
    static std::unique_ptr<DataStore> LoadFromFile(const std::filesystem::path& path);

    // The file's content: a UTF-8 byte-order mark and one line of JSON.
    static std::string ToText(const DataStore& data);
    // Reads the file's content (the byte-order mark is optional); throws on
    // text that is not a record.
    static std::unique_ptr<DataStore> FromText(std::string_view text);
};

}  // namespace qw
