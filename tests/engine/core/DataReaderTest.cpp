/*
 * Feeds JSON text through DataReader and checks both the values it yields and the wording of its
 * DataError messages. The tests go through ReadLook, which parses the text, walks the Materials
 * list and closes each entry and then the root with Finish. Good input is compared with the filled
 * Look, while bad input must throw an error whose text gives the path from the file down to the
 * field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DataReader.h"

namespace qw {
namespace {

// The initial values double as expected defaults: a field absent from the JSON keeps what is set
// here, so the first test depends on 0.5 and true.
struct Look {
    std::string name;
    float friction = 0.5f;
    Color color;
    Vector2 tiling{1, 1};
    Vector3 offset;
    bool sticky = true;
    int order = 0;
};

// Reads one entry the way content loaders do.
Look ReadLook(const std::string& text) {
    const auto json = DataReader::Parse(text, "materials.json");
    DataReader root(json, "materials.json");
    // One Look serves all entries, so with two of them the later entry's fields overwrite the
    // earlier one's.
    Look look;
    auto entries = root.Array("Materials", true);
    for (auto& entry : entries) {
        // The last argument makes the field required: without it, as in the reads below, absence
        // is no error and the target stays as it was.
        entry.Read("Name", look.name, true);
        entry.Read("Friction", look.friction);
        entry.Read("Color", look.color);
        entry.Read("Tiling", look.tiling);
        entry.Read("Offset", look.offset);
        entry.Read("Sticky", look.sticky);
        entry.Read("Order", look.order);
        // Must follow the last Read, since a key that was never asked for, such as "Frcition", is
        // reported as unknown.
        entry.Finish();
    }
    // Does the same for keys beside Materials: "Extra" is refused, yet "_comment" passes.
    root.Finish();
    return look;
}

TEST(DataReaderTest, ReadsTypedFieldsAndKeepsDefaultsForAbsentOnes) {
    const Look look = ReadLook(R"({"_comment":"x","Materials":[{"Name":"Ice","Color":"#80C0FF","Tiling":[2,4],"Offset":[1,-2,3.5]}]})");
    EXPECT_EQ(look.name, "Ice");
    EXPECT_FLOAT_EQ(look.friction, 0.5f);
    // Hex 80 is 128, about 0.502 once divided by 255; with six digits no alpha is given and it
    // becomes 1.
    EXPECT_NEAR(look.color.r, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(look.color.a, 1.0f);
    EXPECT_EQ(look.tiling, Vector2(2, 4));
    EXPECT_EQ(look.offset, Vector3(1, -2, 3.5f));
    EXPECT_TRUE(look.sticky);
}

TEST(DataReaderTest, MistakesNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The numeric cases sit just past a limit or far beyond it: 4294967297 is 2^32 + 1 and would
    // wrap to 1 in 32 bits, -2147483649 is one below the smallest int, and 1e39 exceeds the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"Materials":[{"Name":"Ice","Frcition":0.1}]})", "materials.json.Materials[0].Frcition: unknown field"},
        {R"({"Materials":[{"Name":"Ice"},{"Name":"Rock","Friction":"high"}]})",
         "materials.json.Materials[1].Friction: expected a number"},
        {R"({"Materials":[{"Friction":0.2}]})", "materials.json.Materials[0].Name: missing"},
        {R"({"Materials":[{"Name":"Ice","Color":[1,2,0]}]})",
         "materials.json.Materials[0].Color: colour components must be in 0..1"},
        {R"({"Materials":[{"Name":"Ice","Sticky":1}]})", "materials.json.Materials[0].Sticky: expected true or false"},
        {R"({"Materials":{}})", "materials.json.Materials: expected a list"},
        {R"({"Materials":[], "Extra":1})", "materials.json.Extra: unknown field"},
        {R"({"Materials":[)", "materials.json: not valid JSON"},
        {R"({"Materials":[{"Name":"Ice","Order":4294967297}]})", "materials.json.Materials[0].Order: whole number out of range"},
        {R"({"Materials":[{"Name":"Ice","Order":-2147483649}]})", "materials.json.Materials[0].Order: whole number out of range"},
        {R"({"Materials":[{"Name":"Ice","Order":1.5}]})", "materials.json.Materials[0].Order: expected a whole number"},
        {R"({"Materials":[{"Name":"Ice","Friction":1e300}]})", "materials.json.Materials[0].Friction: number out of range"},
        {R"({"Materials":[{"Name":"Ice","Tiling":[1e39,1]}]})", "materials.json.Materials[0].Tiling: expected [x, y]"},
        {R"({"Materials":[{"Name":"Ice","Offset":[1,2]}]})", "materials.json.Materials[0].Offset: expected [x, y, z]"},
        {R"({"Materials":[{"Name":"Ice","Offset":[1,"2",3]}]})", "materials.json.Materials[0].Offset: expected [x, y, z]"},
        {R"({"Materials":[{"Name":"Ice","Offset":{"x":1,"y":2,"z":3}}]})",
         "materials.json.Materials[0].Offset: expected [x, y, z]"},
    };
    for (const Case& c : cases) {
        try {
            ReadLook(c.text);
            // Reached only when nothing was thrown; the failure is recorded without leaving the
            // loop, so later cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            // A substring match, so the message may carry further detail around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw
