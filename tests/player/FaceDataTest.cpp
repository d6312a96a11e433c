/*
 * Checks the path from a JSON record of drawing names to the sprites a face wears. Read passes the
 * record through DataReader and PlayerFaceData and has FaceSprites draw the result; a mistake on
 * the way has to surface as a DataError that names the file and the field. Further tests look up
 * hats and decorations by name and inspect the pixels, size and pivot of each drawing that FaceArt
 * lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DataReader.h"
#include "flow/PlayerFaceData.h"
#include "player/FaceArt.h"
#include "player/FaceSprites.h"

namespace qw {
namespace {

// A valid record with all twelve slots filled, from which the faulty ones are made. nlohmann::json
// turns the list into an object because each element is a pair that starts with a string.
nlohmann::json FullRecord() {
    return {{"PlayerFaceNormal", "normal"}, {"PlayerFaceSmile", "smile"},     {"PlayerFaceHit", "hit"},
            {"PlayerFaceYell", "yell"},     {"PlayerFaceBlink", "blink"},     {"PlayerFaceSad", "sad"},
            {"PlayerHat1", "cap"},          {"PlayerHat2", "tophat"},         {"PlayerHat3", "beanie"},
            {"PlayerDecoration1", "glasses"}, {"PlayerDecoration2", "bow"},   {"PlayerDecoration3", "monocle"}};
}

// The record read and drawn, as the game does at start.
FaceSprites Read(const nlohmann::json& json) {
    DataReader reader(json, "playerfaces.json");
    return FaceSprites::Draw(PlayerFaceData::FromData(reader));
}

TEST(FaceDataTest, MistakesInTheFileNameTheField) {
    struct Case {
        const char* name;
        nlohmann::json json;
        const char* message;
    };
    // Works on a fresh copy, so each case has a single mistake. Assigning through the key replaces
    // an existing field or adds a new one, which is how the unknown PlayerHat4 gets in.
    auto with = [](const char* field, nlohmann::json value) {
        nlohmann::json j = FullRecord();
        j[field] = std::move(value);
        return j;
    };
    nlohmann::json missing = FullRecord();
    missing.erase("PlayerHat2");
    const Case cases[] = {
        {"unknown drawing", with("PlayerFaceSad", "gloomy"), "PlayerFaceSad"},
        {"a hat in a face slot", with("PlayerFaceHit", "cap"), "PlayerFaceHit"},
        {"a face in a hat slot", with("PlayerHat3", "smile"), "PlayerHat3"},
        {"not a string", with("PlayerDecoration1", 3), "PlayerDecoration1"},
        {"missing slot", missing, "PlayerHat2"},
        {"unknown field", with("PlayerHat4", "cap"), "PlayerHat4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.json);
            // Reached only when Read did not throw. An exception of another type is not caught
            // here and fails the test through gtest.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("playerfaces.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(FaceDataTest, HatsAndDecorationsAreFoundByTheirName) {
    const FaceSprites data = Read(FullRecord());
    struct Case {
        std::string name;
        const FaceSprite* hat;
        const FaceSprite* decoration;
    };
    // The expected values are addresses inside data, so a lookup has to return the set's own
    // sprite and not a copy. Names match by exact case, so "Cap" finds nothing, and the face name
    // "normal" is neither a hat nor a decoration.
    const Case cases[] = {
        {"cap", &data.PlayerHat1, nullptr},          {"tophat", &data.PlayerHat2, nullptr},
        {"beanie", &data.PlayerHat3, nullptr},       {"glasses", nullptr, &data.PlayerDecoration1},
        {"bow", nullptr, &data.PlayerDecoration2},   {"monocle", nullptr, &data.PlayerDecoration3},
        {"", nullptr, nullptr},                      {"Cap", nullptr, nullptr},
        {"normal", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.GetPlayerHat(c.name), c.hat) << c.name;
        EXPECT_EQ(data.GetPlayerDecoration(c.name), c.decoration) << c.name;
    }
    // A set not drawn has no pictures and finds nothing.
    const FaceSprites empty;
    EXPECT_EQ(empty.GetPlayerHat("cap"), nullptr);
}

TEST(FaceDataTest, EveryDrawingHasPixelsAndSitsOnTheCharacter) {
    for (FaceArt::Kind kind : {FaceArt::Kind::Face, FaceArt::Kind::Hat, FaceArt::Kind::Decoration}) {
        for (const std::string& name : FaceArt::Names(kind)) {
            SCOPED_TRACE(name);
            const std::optional<FaceSprite> sprite = FaceArt::Draw(kind, name);
            // Has to be an ASSERT, since the lines below dereference the sprite.
            ASSERT_TRUE(sprite);
            const PixelBuffer& px = sprite->texture->pixels();
            EXPECT_EQ(px.width(), static_cast<int>(std::lround(sprite->size.x * FaceArt::s_pixelsPerUnit)));
            int opaque = 0, ink = 0;
            for (int y = 0; y < px.height(); ++y) {
                for (int x = 0; x < px.width(); ++x) {
                    const Color c = px.GetPixel(x, y);
                    opaque += c.a > 0.9f;
                    // Ink is a pixel that is nearly opaque and dark, with its three channels
                    // adding up to less than 0.6.
                    ink += c.a > 0.9f && c.r + c.g + c.b < 0.6f;
                }
            }
            // At least a fiftieth of the area has to be opaque: a 100 by 100 picture needs more
            // than 200 such pixels, and more than 200 inked ones for its outline.
            EXPECT_GT(opaque, px.width() * px.height() / 50) << "something to see";
            EXPECT_GT(ink, px.width() * 2) << "an inked outline";
            // Faces and decorations centre on the character; hats rest above its middle.
            const float bottom = -sprite->pivot.y * sprite->size.y;
            // The bottom edge is measured from the point where the sprite is placed. A centred
            // sprite of height 2 has it at -0.5 * 2 = -1, so a hat can only be above 0 with a
            // negative pivot.
            if (kind == FaceArt::Kind::Hat) {
                EXPECT_GT(bottom, 0.0f);
                EXPECT_LT(bottom, 1.0f);
            } else {
                EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
                EXPECT_EQ(sprite->size, Vector2(2, 2));
            }
        }
    }
    // Names are looked up within their kind: "normal" is a face, so asking for it as a hat gives
    // no sprite.
    EXPECT_FALSE(FaceArt::Draw(FaceArt::Kind::Hat, "normal"));
}

}  // namespace
}  // namespace qw
