/*
 * Builds a face from a series of appearances and checks the objects that result: a holder under
 * the character, with the face and hat below it and the glasses below the face. The flags decide
 * whether a hat or glasses object exists, while the name decides only whether that object gets a
 * sprite. Each case runs on a fixture set up anew, and one frame passes before the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "FaceFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace qw {
namespace {

using AppearanceTest = FaceFixture;

// Looks at direct children only and returns the first match or null, so a hit also proves which
// parent the object hangs from.
GameObject* Child(GameObject& parent, const std::string& name) {
    for (GameObject* c : parent.transform().children()) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

TEST_F(AppearanceTest, HatAndDecorationFollowTheSavedAppearance) {
    const Color red{0.9f, 0.1f, 0.2f, 1.0f};
    struct Case {
        const char* name;
        PlayerAppearance appearance;
        bool hat;
        const char* hatSprite;  // null: the hat object has no sprite
        bool decoration;
        const char* decorationSprite;
    };
    auto make = [&](bool hasHat, std::string hat, bool hasDecoration, std::string decoration) {
        PlayerAppearance a;
        a.HatColor = red;
        a.HasHat = hasHat;
        a.HatSpriteName = std::move(hat);
        a.HasDecoration = hasDecoration;
        a.DecorationSpriteName = std::move(decoration);
        return a;
    };
    // The second row has names but no flags and expects no objects. In "unknown names" the
    // decoration is "cap", a valid hat name, so names must be looked up within their own kind.
    const Case cases[] = {
        {"bare", make(false, "", false, ""), false, nullptr, false, nullptr},
        {"names without the flags", make(false, "cap", false, "bow"), false, nullptr, false, nullptr},
        {"cap and glasses", make(true, "cap", true, "glasses"), true, "cap", true, "glasses"},
        {"top hat only", make(true, "tophat", false, "monocle"), true, "tophat", false, nullptr},
        {"beanie and bow", make(true, "beanie", true, "bow"), true, "beanie", true, "bow"},
        {"monocle only", make(false, "", true, "monocle"), false, nullptr, true, "monocle"},
        {"unknown names", make(true, "sombrero", true, "cap"), true, nullptr, true, nullptr},
        {"empty names", make(true, "", true, ""), true, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp once, so each pass first ends the running setup and
        // starts another; the last one is ended by GoogleTest's own TearDown.
        TearDown();
        SetUp();
        PlayerFace* face = MakeFace(c.appearance);
        scene.Frame(kFrame);
        GameObject* holder = Child(*character, "PlayerFace");
        ASSERT_EQ(holder, &face->gameObject());
        // Holds for the cases without a hat too, as make sets the colour in each appearance.
        EXPECT_EQ(face->HatColor, red);
        GameObject* faceObject = Child(*holder, "Face");
        ASSERT_NE(faceObject, nullptr);
        EXPECT_EQ(face->Face.get(), faceObject);
        EXPECT_EQ(faceObject->transform().localPosition(), Vector3(0, 0, -5));
        EXPECT_EQ(faceObject->transform().localScale(), Vector2(0.25f, 0.25f));

        GameObject* hat = Child(*holder, "Hat");
        EXPECT_EQ(hat != nullptr, c.hat);
        // Without a hat both sides must be null, so a stale reference would fail here.
        EXPECT_EQ(face->Hat.get(), hat);
        if (hat != nullptr) {
            // Lower in z than the face at -5 and, being its sibling, not moved by it.
            EXPECT_EQ(hat->transform().localPosition(), Vector3(0, 0, -7));
            EXPECT_EQ(hat->transform().localScale(), Vector2(0.25f, 0.25f));
            auto* sprite = hat->GetComponent<SpriteRenderer>();
            EXPECT_EQ(sprite != nullptr, c.hatSprite != nullptr);
            if (sprite != nullptr && c.hatSprite != nullptr) {
                EXPECT_EQ(sprite->texture()->name(), c.hatSprite);
                EXPECT_EQ(sprite->color(), red) << "tinted with the saved hat colour";
            }
        }

        GameObject* glasses = Child(*faceObject, "Glasses");
        EXPECT_EQ(glasses != nullptr, c.decoration);
        EXPECT_EQ(face->Glasses.get(), glasses);
        if (glasses != nullptr) {
            EXPECT_EQ(glasses->transform().localPosition(), Vector3(0, 0, -1));
            // As a child of the face it takes on that object's 0.25, so it ends up at the same
            // size as the hat.
            EXPECT_EQ(glasses->transform().localScale(), Vector2(1, 1));
            auto* sprite = glasses->GetComponent<SpriteRenderer>();
            // Not fatal, so the block below needs its own null guard before it reads the sprite.
            EXPECT_EQ(sprite != nullptr, c.decorationSprite != nullptr);
            if (sprite != nullptr && c.decorationSprite != nullptr) {
                EXPECT_EQ(sprite->texture()->name(), c.decorationSprite);
                EXPECT_EQ(sprite->color(), Color::White()) << "decorations keep their own colours";
            }
        }
    }
}

}  // namespace
}  // namespace qw
