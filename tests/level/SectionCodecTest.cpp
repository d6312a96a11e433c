/*
 * Checks the stored form of a level section and the files it is kept in. Encoding writes the
 * record as JSON, compresses that text and turns the bytes into Base64; decoding goes back through
 * the same steps, and a SectionFormatError names the one that failed. The JSON reader is also
 * tested on its own, in its tolerant form for stored sections and its strict form for text written
 * by an author. The file tests point the resource root at a temporary folder and read the trace,
 * because Load and Save report failure by a null or false result and a log entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SectionRecordTest.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Trace.h"
#include "level/Base64.h"
#include "level/Compress.h"
#include "level/SectionCodec.h"
#include "level/SectionFormatError.h"
#include "level/TouchItLevelJson.h"

namespace qw {
namespace {

// Copies the bytes with memcpy, since reading a float through a uint32_t pointer would be
// undefined behaviour. The sign of zero shows in the result: 0.0f gives 0 and -0.0f gives
// 0x80000000.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(SectionCodec, RoundTripKeepsEveryFieldBitForBit) {
    const TouchItLevel original = test::RichSection();
    const TouchItLevel back = SectionCodec::Decode(SectionCodec::Encode(original).text);
    EXPECT_EQ(back, original);
    // == on floats treats -0 and 0 alike; the stored form must not.
    EXPECT_EQ(Bits(back.Objects[0].Rotation), Bits(-0.0f));
    EXPECT_EQ(Bits(back.Objects[0].Points[2].x), Bits(original.Objects[0].Points[2].x));
    // This is the largest finite float, so a text form with too few digits would come back as
    // another number or overflow.
    EXPECT_EQ(back.Objects[0].Points[2].y, 3.4028235e38f);
    EXPECT_EQ(back.Objects[0].Material, -1);
    EXPECT_EQ(back.Spawners[0].TIObject, original.Spawners[0].TIObject);
    EXPECT_EQ(back.Paths[0].PathType, PathTypes::ONEWAY);
    EXPECT_TRUE(back.Objects[1].Children.empty());
    // Links to scene objects are not carried by the stored text, so a decoded record has them
    // unset.
    EXPECT_TRUE(back.Animations[0].Ref.weak().expired());
}

TEST(SectionCodec, DefaultRecordHasTheDocumentedShape) {
    TouchItLevel level;
    level.Objects.emplace_back();
    level.Objects[0].Points = {{0.1f, 2}};
    // The whole text is compared, so member order and number format are fixed too. 0.1f is written
    // as 0.1, which reads back to the same float, and unset links are written with instance 0.
    EXPECT_EQ(TouchItLevelJson::Write(level),
              R"({"Id":0,"Objects":[{"Position":{"x":0,"y":0},"Scale":{"x":0,"y":0},"Rotation":0,"Id":0,)"
              R"("Points":[{"x":0.1,"y":2}],"Material":0,"HasJoint":false,"IsSlider":false,"JointObject":0,)"
              R"("ConnectedObject":0,"UseMotor":false,"MotorSpeed":0,"MotorTorque":0,"AngularDrag":0.05,)"
              R"("GearOffset":{"x":0,"y":0},"Children":[],"MotorReverses":false,"TouchItRef":{"instanceID":0}}],)"
              R"("Connections":[],"SavePoints":[],"Spawners":[],"Paths":[],"CameraTargets":[],"Animations":[],)"
              R"("BackgroundPrefab":0,"Hint":{"Points":[]},"BackgroundObjRef":{"instanceID":0}})");
}

// A stored text whose Base64 holds a plus sign and ends in padding, so every
// damage the transport does to it can be tried.
class StoredTextDamage : public ::testing::Test {
protected:
    // Tries Ids from 0 up, as each one changes the packed text, and stops at the first text with
    // both marks. m_level keeps that Id, so it stays the record the damaged texts must decode to.
    // If none of the 2000 fits, the fatal failure here makes GoogleTest skip the test body.
    void SetUp() override {
        for (int id = 0; id < 2000; ++id) {
            m_level.Id = id;
            m_stored = SectionCodec::Encode(m_level).text;
            if (m_stored.find('+') != std::string::npos && m_stored.back() == '=') {
                return;
            }
        }
        FAIL() << "no record found whose text has a '+' and padding";
    }
    TouchItLevel m_level = test::RichSection();
    std::string m_stored;
};

TEST_F(StoredTextDamage, DamagedTextsDecodeToTheSameRecord) {
    std::string stripped = m_stored;
    while (stripped.back() == '=') stripped.pop_back();
    std::string spaced = m_stored;
    for (char& c : spaced) {
        if (c == '+') c = ' ';
    }
    // The last two rows join a line break with lost padding. Padded Base64 has a length divisible
    // by four, so a text that lost one '=' and gained a newline has such a length again. The
    // padding therefore has to be worked out without counting line breaks.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"as stored", m_stored},
        {"padding stripped", stripped},
        {"plus signs as spaces", spaced},
        {"trailing newline", m_stored + "\n"},
        {"CRLF and stripped padding", stripped + "\r\n"},
        {"leading newline and stripped padding", "\n" + stripped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SectionCodec::Decode(c.text), m_level);
    }
}

TEST(SectionCodec, BrokenTextsFailNamingTheStep) {
    const std::string good = SectionCodec::Encode(test::RichSection()).text;
    // Gives a JSON text sound compression and Base64, so that these rows get as far as the JSON
    // step.
    const auto pack = [](const std::string& json) { return Base64::Encode(Compress::CompressText(json)); };
    // An empty text is valid Base64 and fails one step later, while a single character carries 6
    // bits, too few for a byte. Offsets count from 0 but columns from 1: column 7 of the "seven"
    // row is the opening quote of the value. 2147483648 is one above the largest int, and 1e39 is
    // above the largest float, about 3.4e38.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "LZF"},
        {"one stray character", "A", "Base64"},
        {"character outside the alphabet", "ab*d", "Base64: invalid character at offset 2"},
        {"padding in the middle", "ab==abcd", "Base64"},
        {"not LZF", Base64::Encode({0xE0, 0xFF, 0x01}), "LZF"},
        {"truncated", good.substr(0, good.size() / 2), "LZF"},
        {"wrong type", pack(R"({"Id":"seven"})"), "JSON: Id: expected a number (line 1, column 7)"},
        {"int overflow", pack(R"({"Id":2147483648})"), "outside the int range"},
        {"float overflow", pack(R"({"Objects":[{"Rotation":1e39}]})"), "Objects[0].Rotation: number 1e39 is outside"},
        {"fraction in an int", pack(R"({"SavePoints":[{"Id":1.5}]})"), "SavePoints[0].Id: expected a whole number"},
        {"trailing text", pack(R"({"Id":1} x)"), "unexpected text after the end"},
        {"unterminated", pack(R"({"Objects":[{"Points":[)"), "Objects[0].Points"},
        {"nested record as null", pack(R"({"Hint":null})"), "Hint: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SectionCodec::Decode(c.text);
            // Reached only if nothing was thrown. ADD_FAILURE is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "decoded";
        } catch (const SectionFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SectionJson, AbsentMembersKeepDefaultsAndLinksAreNotReadBack) {
    // TouchItRef comes as an object, null, a string and a number, and each is skipped whatever its
    // shape. The unknown member Future is skipped too, since this call does not ask for strict
    // reading. Members left out keep the record's defaults, which for AngularDrag is 0.05 and not
    // 0.
    const TouchItLevel level = TouchItLevelJson::Read(
        R"({"Objects":[{"Material":-1,"TouchItRef":{"instanceID":77,"extra":[1,{"a":null}]}},)"
        R"({"TouchItRef":null},{"TouchItRef":"x"},{"TouchItRef":12}],"BackgroundObjRef":[true,false],"Future":{"k":[[]]}})");
    ASSERT_EQ(level.Objects.size(), 4u);
    EXPECT_EQ(level.Objects[0].Material, -1);
    EXPECT_EQ(level.Objects[1].Material, 0);
    EXPECT_FLOAT_EQ(level.Objects[1].AngularDrag, 0.05f);
    EXPECT_EQ(level.Objects[2].JointObject, 0);
    EXPECT_TRUE(level.Hint.Points.empty());
    EXPECT_EQ(level.Id, 0);
}

TEST(SectionJson, StrictReadingRefusesWhatAnAuthorGotWrong) {
    const struct {
        const char* text;
        const char* message;  // empty: must read
    } cases[] = {
        {R"({"_comment":"ok","Objects":[{"_comment":"also ok"}]})", ""},
        {R"({"Objects":[{"Matrial":2}]})", "Objects[0]: unknown member \"Matrial\""},
        {R"({"Id":1,"Id":2})", "member \"Id\" appears twice"},
        {R"({"Spawners":[{"TIObject":{"Points":[{"x":1,"z":2}]}}]})", "Spawners[0].TIObject.Points[0]: unknown member \"z\""},
        {R"({"Objects":[{"HasJoint":1}]})", "Objects[0].HasJoint: expected true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TouchItLevelJson::Read(c.text, true);
            EXPECT_STREQ(c.message, "");
        } catch (const SectionFormatError& e) {
            // This check is needed beside the search below, because an empty message is found in
            // every text: without it, an exception on the row that must read would pass.
            EXPECT_NE(std::string(c.message), "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The tolerant reader of stored sections skips the same unknown member.
    EXPECT_NO_THROW(TouchItLevelJson::Read(R"({"Objects":[{"Matrial":2}]})"));
}

TEST(SectionJson, IndentedFormReadsBackStrictly) {
    const TouchItLevel level = test::RichSection();
    // The strict reader has to accept all that Write puts out, including link members such as
    // TouchItRef and the added white space.
    EXPECT_EQ(TouchItLevelJson::Read(TouchItLevelJson::Write(level, true), true), level);
}

TEST(SectionJson, NonFiniteFloatIsRefusedNotWritten) {
    TouchItLevel level;
    level.SavePoints.emplace_back();
    // JSON has no number for NaN, so encoding has to throw instead of storing a text that could
    // not be read back.
    level.SavePoints[0].Radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(SectionCodec::Encode(level), SectionFormatError);
}

// Load and Save against real files under a private resource folder.
class SectionFiles : public ::testing::Test {
protected:
    // The order matters: the old root is kept first, because the copy reads from it and TearDown
    // goes back to it, and the new root is set only once its folders are filled. The test's name
    // is part of the folder's name, so the tests of this fixture do not share files.
    void SetUp() override {
        m_oldRoot = Resources::Root();
        m_root = std::filesystem::temp_directory_path() /
                 ("qw_sections_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root / "levels");
        // The game's data beside the sections: loading checks against its material table.
        std::filesystem::copy(m_oldRoot / "data", m_root / "data", std::filesystem::copy_options::recursive);
        Resources::SetRoot(m_root);
        Logger::SetQuiet(true);
        ASSERT_TRUE(Trace::Open((m_root / "trace.jsonl").string()));
    }
    void TearDown() override {
        // The trace file lies inside m_root, so it is closed before the folder is removed; Windows
        // would not delete it while open. TraceText may have closed it already, so Close has to
        // accept a second call.
        Trace::Close();
        Logger::SetQuiet(false);
        Resources::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_root);
    }
    std::string LevelPath(int id) const { return (m_root / "levels" / std::to_string(id)).string(); }
    // Closes the trace first so that buffered lines reach the file. That ends the recording, so
    // call it after the steps whose log entries are wanted.
    std::string TraceText() {
        Trace::Close();
        std::ifstream in(m_root / "trace.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete when Write returns.
    void Write(int id, const std::string& text) const { std::ofstream(LevelPath(id), std::ios::binary) << text; }

    std::filesystem::path m_root, m_oldRoot;
};

TEST_F(SectionFiles, SavedSectionLoadsBackAndLogsItsSizes) {
    const TouchItLevel level = test::RichSection();
    ASSERT_TRUE(TouchItLevel::Save(level, LevelPath(level.Id)));
    // A successful Save must leave no temporary file beside the section.
    EXPECT_FALSE(std::filesystem::exists(LevelPath(level.Id) + ".tmp"));
    std::ifstream in(LevelPath(level.Id), std::ios::binary);
    std::stringstream stored;
    stored << in.rdbuf();
    // Decoded directly instead of through Load, which refuses this very record, as the next test
    // shows.
    EXPECT_EQ(SectionCodec::Decode(stored.str()), level);

    const auto encoded = SectionCodec::Encode(level);
    // In this log line Base is the number of JSON characters; the length of the Base64 text is
    // Encoded.
    EXPECT_NE(TraceText().find("Compressed: " + std::to_string(encoded.compressedBytes) + " Base: " +
                               std::to_string(encoded.jsonChars) + " Encoded: " + std::to_string(encoded.text.size())),
              std::string::npos);
}

// The record of every extreme value decodes, but the game refuses to build
// it, naming the section and each field.
TEST_F(SectionFiles, SectionTheValidatorRefusesIsNotLoaded) {
    const TouchItLevel level = test::RichSection();
    // Save accepts the record, so the refusal below comes from loading.
    ASSERT_TRUE(TouchItLevel::Save(level, LevelPath(level.Id)));
    EXPECT_EQ(TouchItLevel::Load(level.Id), nullptr);
    const std::string trace = TraceText();
    const std::string name = "levels/" + std::to_string(level.Id) + " is refused: ";
    EXPECT_NE(trace.find(name), std::string::npos) << trace;
    EXPECT_NE(trace.find("Objects[1]: Scale has a zero component"), std::string::npos) << trace;
}

TEST_F(SectionFiles, MissingOrBrokenResourceIsLoggedEmptyOneIsSilent) {
    // Section 1 has no file, 2 an empty one and 3 a bad text; all give null, and only the trace
    // tells them apart. In the last one the spaces pass as plus signs, so it is the '!' that
    // Base64 refuses.
    Write(2, "");
    Write(3, "not base64 at all!");
    EXPECT_EQ(TouchItLevel::Load(1), nullptr);
    EXPECT_EQ(TouchItLevel::Load(2), nullptr);
    EXPECT_EQ(TouchItLevel::Load(3), nullptr);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("levels/1: resource not found"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("levels/2"), std::string::npos) << trace;
    EXPECT_NE(trace.find("levels/3: Base64"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"exception\""), std::string::npos);
}

TEST_F(SectionFiles, OversizedRecordIsRefusedAndTheOldFileKept) {
    Write(5, "previous");
    TouchItLevel huge;
    huge.Id = 5;
    // Distinct floats compress poorly; 60000 points is well past the buffer.
    for (int i = 0; i < 60000; ++i) {
        huge.Hint.Points.push_back({{i * 0.37f, i * 1.13f}, i * 0.01f, HintPointType::Point});
    }
    // The record has to be encoded in full before the target is replaced, or this failure would
    // cost the previous content.
    EXPECT_FALSE(TouchItLevel::Save(huge, LevelPath(5)));
    std::ifstream in(LevelPath(5));
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "previous");
    EXPECT_NE(TraceText().find("not saved"), std::string::npos);
}

TEST_F(SectionFiles, SaveIntoMissingFolderFailsWithoutReportingSuccess) {
    // Save does not make the folders on the way to its target; it returns false.
    EXPECT_FALSE(TouchItLevel::Save(test::RichSection(), (m_root / "no" / "such" / "dir" / "7").string()));
}

}  // namespace
}  // namespace qw
