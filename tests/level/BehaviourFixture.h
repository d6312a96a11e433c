#pragma once

#include "LevelFixture.h"
#include "engine/physics/Rigidbody.h"
#include "flow/DataManager.h"
#include "flow/PhysicsTime.h"
#include "level/TouchItLevelRestore.h"
#include "objects/PolyShatter.h"

namespace qw::test {

// A level scene running at the game's speed (physics on, time scale 2, one
// physics step per 0.02 s frame) with the game data loaded, for sections
// restored straight from records made by the test.
class BehaviourFixture : public LevelFixture {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        LevelFixture::SetUp();
        if (!PolyShatter::IsInitialised()) PolyShatter::Init();
        scene.Find("Managers")->AddComponent<DataManager>();
        PhysicsTime::Enable(true);
        TouchIt::Setup();
        TouchIt::s_fragmentParent = levels->FragmentParent;
        players->PlayerMaterial = materials.NormalMaterial;
    }

    // Restores the record under the level parent and keeps it alive for
    // the test; its Refs lead to what was made.
    TouchItLevel& Restore(TouchItLevel record) {
        m_records.push_back(std::move(record));
        TouchItLevelRestore::RestoreLevel(m_records.back(), materials, levels->LevelParent.get(), false);
        return m_records.back();
    }

    // The character, standing still in the air at position (no gravity).
    GameObject* Character(Vector2 position) {
        GameObject* player = players->CreatePlayer(*levels->LevelParent, position);
        player->GetComponent<Rigidbody>()->SetGravityScale(0.0f);
        return player;
    }
    void Move(GameObject* character, Vector2 position) {
        character->GetComponent<Rigidbody>()->SetPosition(position);
    }

    // Runs frames for `seconds` of real time.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

private:
    std::deque<TouchItLevel> m_records;
};

}  // namespace qw::test
