#include "player/PlayerManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameStateManager.h"
#include "objects/PolyCreate.h"
#include "objects/TouchItMaterial.h"
#include "persist/DataStore.h"

namespace qw {

void PlayerManager::Awake() {
    SingletonComponent<PlayerManager>::Awake();
    if (Instance() != this) {
        return;
    }
    if (GameStateManager* flow = GameStateManager::Instance()) {
        flow->Seams().Player = this;
    }
}

void PlayerManager::OnDestroy() {
    if (Instance() == this) {
        if (GameStateManager* flow = GameStateManager::Instance(); flow != nullptr && flow->Seams().Player == this) {
            flow->Seams().Player = nullptr;
        }
    }
    SingletonComponent<PlayerManager>::OnDestroy();
}

GameObject* PlayerManager::CreatePlayer(GameObject& parent, Vector2 position) {
    if (GameObject* previous = m_player.get()) {
        previous->Destroy();
    }
    GameObject* player = parent.scene().CreateObject("Player", &parent);
    player->transform().SetPosition(Vector3(position, 0));
    player->SetLayer(PhysicsLayers::NameToLayer("Characters"));
    auto* body = player->AddComponent<Rigidbody>();
    if (PlayerMaterial) {
        body->SetGravityScale(PlayerMaterial->GravityScale);
        PolyCreate::CreatePolyMesh(*player, PolyCreate::GetCirclePoints(s_outlinePoints, s_radius), *PlayerMaterial);
    } else {
        player->AddComponent<CircleCollider>()->SetRadius(s_radius);
    }
    m_player = player->ref();
    return player;
}

bool PlayerManager::IsSavedCollectable(const std::string& id) const {
    return std::find(m_collectablesSaved.begin(), m_collectablesSaved.end(), id) != m_collectablesSaved.end();
}

void PlayerManager::StoreCollectables() {
    m_collectablesSaved.insert(m_collectablesSaved.end(), m_collectablesNew.begin(), m_collectablesNew.end());
    m_collectablesNew.clear();
}

void PlayerManager::ApplyCollectables() {
    StoreCollectables();
    if (DataStore* store = DataStore::Instance()) {
        for (const std::string& id : m_collectablesSaved) {
            store->CollectablesFound.TryAdd(id, true);
        }
    }
    m_collectablesSaved.clear();
}

void PlayerManager::ClearCollectables(bool onlyNew) {
    m_collectablesNew.clear();
    if (!onlyNew) {
        m_collectablesSaved.clear();
    }
}

int PlayerManager::GetSavedCollectableCount() const {
    const DataStore* store = DataStore::Instance();
    const int found = store != nullptr ? static_cast<int>(store->CollectablesFound.Count()) : 0;
    return found + static_cast<int>(m_collectablesSaved.size());
}

}  // namespace qw
