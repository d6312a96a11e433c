// Feeds arbitrary bytes to the save-file reader, as a load would. Whatever
// reads as a record must save and read back into the same record and text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "FuzzRequire.h"
#include "engine/Logger.h"
#include "persist/DataStore.h"
#include "persist/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qw::Logger::SetQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<qw::DataStore> record;
    try {
        record = qw::SaveData::FromText(text);
    } catch (const std::exception&) {
        return 0;
    }
    record->AfterLoad();
    record->BeforeSave();
    const std::string saved = qw::SaveData::ToText(*record);
    std::unique_ptr<qw::DataStore> again;
    try {
        again = qw::SaveData::FromText(saved);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Require(false, "a saved record does not read back");
    }
    again->AfterLoad();
    Require(*again == *record, "record");
    Require(qw::SaveData::ToText(*again) == saved, "text");
    return 0;
}
