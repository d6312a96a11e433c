#pragma once

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flow/DataManager.h"
#include "persist/PlayerAppearance.h"
#include "player/FaceSprites.h"
#include "player/PlayerFace.h"

namespace qw {

// A scene with the game's data and a bare character object wearing a face.
class FaceFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        scene.CreateObject("Data")->AddComponent<DataManager>();
        ASSERT_NE(DataManager::Instance(), nullptr);
        character = scene.CreateObject("Player");
    }
    void TearDown() override {
        scene.Clear();
        Time::Reset();
    }

    PlayerFace* MakeFace(const PlayerAppearance& appearance = {}) { return PlayerFace::Create(*character, appearance); }

    // Runs frames of kFrame real seconds until `seconds` of scaled time pass.
    void RunScaled(float seconds) {
        const float end = Time::time() + seconds - 1e-4f;
        while (Time::time() < end) {
            scene.Frame(kFrame);
        }
    }

    const FaceSprites& Data() const { return *FaceSprites::Current(); }

    Scene scene;
    GameObject* character = nullptr;
};

}  // namespace qw
