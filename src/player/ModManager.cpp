#include "player/ModManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/CharacterPowerResize.h"
#include "player/PlayerController.h"
#include "player/SlingshotProjectile.h"

namespace qw {

void ModManager::Awake() {
    SingletonComponent<ModManager>::Awake();
    if (Instance() != this) {
        return;
    }
    m_gravity2DDefault = PhysicsWorld::Of(gameObject().scene()).gravity();
    m_trajectoryPowerDefault = SlingshotProjectile::s_MaxVelocity;
}

int ModManager::AddOnChangeListener(Listener listener) {
    const int id = m_nextListener++;
    m_onChange.emplace(id, std::move(listener));
    return id;
}

void ModManager::RemoveOnChangeListener(int id) { m_onChange.erase(id); }

void ModManager::Changed() {
    // A listener may remove itself (or others) while being told.
    const std::map<int, Listener> listeners = m_onChange;
    for (const auto& [id, listener] : listeners) {
        if (m_onChange.count(id) != 0) {
            listener();
        }
    }
}

void ModManager::Activate(ModType mod) {
    if (mod == ModType::None || IsActive(mod)) {
        return;
    }
    m_activeMods.insert(m_activeMods.begin(), mod);
    if (m_activeMods.size() > static_cast<size_t>(s_maxActive)) {
        m_activeMods.pop_back();
    }
    Changed();
}

void ModManager::Activate(const std::string& modname) {
    const std::optional<ModType> mod = ParseModType(modname);
    if (!mod) {
        Logger::LogError("ModManager.Activate(): Invalid enum string value. Fix!");
        return;
    }
    Activate(*mod);
}

void ModManager::Deactivate(ModType mod) {
    const auto it = std::find(m_activeMods.begin(), m_activeMods.end(), mod);
    if (it == m_activeMods.end()) {
        return;
    }
    m_activeMods.erase(it);
    Changed();
}

bool ModManager::IsActive(ModType mod) const {
    return std::find(m_activeMods.begin(), m_activeMods.end(), mod) != m_activeMods.end();
}

std::shared_ptr<Texture> ModManager::GetIcon(ModType mod) const {
    const size_t index = static_cast<size_t>(mod);
    return index < Icons.size() ? Icons[index] : nullptr;
}

std::string ModManager::GetDescription(ModType mod) const {
    const size_t index = static_cast<size_t>(mod);
    return index < Descriptions.size() ? Descriptions[index] : std::string{};
}

void ModManager::SetGravity(Vector2 gravity) { PhysicsWorld::Of(gameObject().scene()).SetGravity(gravity); }

void ModManager::OnDestroy() {
    if (Instance() == this) {
        // The launch power and character defaults outlive this manager: a
        // later one must find the game's own values, not modified ones.
        // Gravity belongs to the scene and goes with it.
        RestoreGameDefaults();
    }
    SingletonComponent<ModManager>::OnDestroy();
}

void ModManager::ClearMods() {
    SetGravity(m_gravity2DDefault);
    RestoreGameDefaults();
}

void ModManager::RestoreGameDefaults() {
    SlingshotProjectile::s_MaxVelocity = m_trajectoryPowerDefault;
    CharacterPowerResize::s_scaleMin = 1.0f;
    CharacterPowerResize::s_scaleMax = 3.0f;
    PlayerController::DefaultShape = PlayerShape::Circle;
    PlayerController::DefaultTrailLength = 1.0f;
    PlayerController::DefaultTrailWidth = 3.0f;
    PlayerController::DefaultJumpType = PlayerJumpType::Single;
    PlayerController::DefaultTargettingSpeed = PlayerTargettingSpeed::Normal;
}

void ModManager::ApplyMods() {
    ClearMods();
    for (ModType mod : m_activeMods) {
        switch (mod) {
            case ModType::TrajectoryPowerIncrease_10:
                SlingshotProjectile::s_MaxVelocity = m_trajectoryPowerDefault * s_trajectoryPowerFactor;
                break;
            case ModType::Tiny:
                CharacterPowerResize::s_scaleMin = s_tinyScaleMin;
                CharacterPowerResize::s_scaleMax = s_tinyScaleMax;
                break;
            case ModType::ZeroGravity:
                SetGravity(m_gravity2DDefault * 0.0f);
                break;
            case ModType::WeakGravity:
                SetGravity(m_gravity2DDefault * s_weakGravityFactor);
                break;
            case ModType::StrongGravity:
                SetGravity(m_gravity2DDefault * s_strongGravityFactor);
                break;
            case ModType::ReverseGravity:
                SetGravity(-m_gravity2DDefault);
                break;
            case ModType::SquarePlayer:
                PlayerController::DefaultShape = PlayerShape::Square;
                break;
            case ModType::TrianglePlayer:
                PlayerController::DefaultShape = PlayerShape::Triangle;
                break;
            case ModType::LongTrail:
                PlayerController::DefaultTrailLength = s_longTrailLength;
                break;
            case ModType::WideTrail:
                PlayerController::DefaultTrailWidth = s_wideTrailWidth;
                break;
            case ModType::DoubleJump:
                PlayerController::DefaultJumpType = PlayerJumpType::Double;
                break;
            case ModType::SlowTargetting:
                PlayerController::DefaultTargettingSpeed = PlayerTargettingSpeed::Slow;
                break;
            case ModType::None:
                break;
        }
    }
}

}  // namespace qw
