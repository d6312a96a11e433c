#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataReader.h"

namespace qw::test {

// One mistake planted in a good data file (a value set, or a field removed),
// and what the reader must say about it.
struct DataMistake {
    const char* pointer;
    nlohmann::json value;
    bool remove;
    const char* message;
};

// Plants each mistake in a copy of the good file and expects T's reader to
// refuse it with a message naming the file and the field.
template <class T>
void ExpectEachMistakeRefused(const nlohmann::json& good, const std::string& fileName,
                              std::initializer_list<DataMistake> mistakes) {
    for (const DataMistake& c : mistakes) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json json = good;
        const nlohmann::json::json_pointer at(c.pointer);
        if (c.remove) {
            json.at(at.parent_pointer()).erase(at.back());
        } else {
            json[at] = c.value;
        }
        try {
            DataReader reader(json, fileName);
            T::FromData(reader);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(fileName), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace qw::test
