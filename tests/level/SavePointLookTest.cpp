#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataReader.h"
#include "level/SavePointLook.h"

namespace qw {
namespace {

TEST(SavePointLook, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(SavePointLook::s_resourceName);
    {
        DataReader reader(game, SavePointLook::s_resourceName);
        const SavePointLook read = SavePointLook::FromData(reader);
        EXPECT_EQ(read.IdleSpeed, 1.5f);
        EXPECT_EQ(read.SpinDuration, 3.5f);
        EXPECT_EQ(read, SavePointLook::Game());
    }
    const struct {
        const char* pointer;
        nlohmann::json value;
        bool remove;
        const char* message;
    } cases[] = {
        {"/Pin/IdleSpeed", -1, false, "savepoint.json.Pin.IdleSpeed: must be greater than 0"},
        {"/Pin/SpinDuration", "long", false, "savepoint.json.Pin.SpinDuration: expected a number"},
        {"/Pin/SpinDuration", nullptr, true, "savepoint.json.Pin.SpinDuration: missing"},
        {"/Pin/SpinSpeed", 360, false, "savepoint.json.Pin.SpinSpeed: unknown field"},
        {"/Pin", nullptr, true, "savepoint.json.Pin: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json json = game;
        const nlohmann::json::json_pointer at(c.pointer);
        if (c.remove) {
            json.at(at.parent_pointer()).erase(at.back());
        } else {
            json[at] = c.value;
        }
        try {
            DataReader reader(json, SavePointLook::s_resourceName);
            SavePointLook::FromData(reader);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw
