#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qw {

class DataStore;

// The saved-game file. A save writes the whole record to "tempsave.dat",
// flushes it to the disk and renames it over "savegame.json", so whenever the
// game stops there is either the old or the new complete file.
class SaveData {
public:
    static const char* const s_filename;
    static const char* const s_tempFilename;

    // Writes the record into the internal storage directory, or the data
    // directory when the internal one cannot be written; true on success.
    static bool Save(DataStore& data);
    // The newer "savegame.json" of the two directories, with AfterLoad run;
    // null when there is none or it is not a record.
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
