/*
 * Keeps the short list of active modifiers and turns it into gravity and a tuning copy for the
 * run. Activate and Deactivate change only the list and tell the listeners; nothing in play
 * changes until ApplyMods resets both to the game's values and walks the list. Awake must have
 * read the scene's gravity before that, since every gravity modifier is worked out from it.
 */
#include "player/ModManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/physics/PhysicsWorld.h"

namespace qw {

void ModManager::Awake() {
    SingletonComponent<ModManager>::Awake();
    // A second manager stops here and leaves its default gravity unread, as it is not the one in
    // use.
    if (Instance() != this) {
        return;
    }
    m_gravity2DDefault = PhysicsWorld::Of(gameObject().scene()).gravity();
}

// Ids count up from 1 and are not handed out again, so an old id cannot remove a newer listener.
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
        // The copy keeps the loop valid, and this test skips a listener removed earlier in the
        // round. One added during the round is first told at the next change.
        if (m_onChange.count(id) != 0) {
            listener();
        }
    }
}

void ModManager::Activate(ModType mod) {
    if (mod == ModType::None || IsActive(mod)) {
        return;
    }
    // With LongTrail and Tiny active, in that order, adding ZeroGravity leaves ZeroGravity and
    // LongTrail. Listeners are told once for the addition and the drop together.
    m_activeMods.insert(m_activeMods.begin(), mod);
    if (m_activeMods.size() > static_cast<size_t>(s_maxActive)) {
        m_activeMods.pop_back();
    }
    Changed();
}

void ModManager::Activate(const std::string& modname) {
    const std::optional<ModType> mod = ParseModType(modname);
    if (!mod) {
        Logger::LogError("ModManager.Activate: no modifier is named '" + modname + "'");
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
    // A negative value becomes a huge size_t and fails the range test as well.
    return index < Icons.size() ? Icons[index] : nullptr;
}

std::string ModManager::GetDescription(ModType mod) const {
    const size_t index = static_cast<size_t>(mod);
    return index < Descriptions.size() ? Descriptions[index] : std::string{};
}

void ModManager::SetGravity(Vector2 gravity) { PhysicsWorld::Of(gameObject().scene()).SetGravity(gravity); }

// Resets the effects only: the active list stays as it is and no listener is told.
void ModManager::ClearMods() {
    SetGravity(m_gravity2DDefault);
    m_runTuning = CharacterTuning::Game();
}

void ModManager::ApplyMods() {
    // Starting from the game's values keeps repeated calls from piling up, so a power factor is
    // applied once and not once per character.
    ClearMods();
    const CharacterTuning& game = CharacterTuning::Game();
    const CharacterTuning::ModifierValues& values = game.Modifiers;
    CharacterTuning& run = m_runTuning;
    // A later entry overwrites an earlier one that sets the same value. With SquarePlayer newest
    // and TrianglePlayer older, the character comes out a triangle.
    for (ModType mod : m_activeMods) {
        switch (mod) {
            case ModType::TrajectoryPowerIncrease_10:
                run.MaxLaunchSpeed = game.MaxLaunchSpeed * values.TrajectoryPowerFactor;
                break;
            case ModType::Tiny:
                run.ScaleMin = values.TinyScaleMin;
                run.ScaleMax = values.TinyScaleMax;
                break;
            case ModType::ZeroGravity:
                SetGravity(m_gravity2DDefault * 0.0f);
                break;
            case ModType::WeakGravity:
                SetGravity(m_gravity2DDefault * values.WeakGravityFactor);
                break;
            case ModType::StrongGravity:
                SetGravity(m_gravity2DDefault * values.StrongGravityFactor);
                break;
            case ModType::ReverseGravity:
                SetGravity(-m_gravity2DDefault);
                break;
            case ModType::SquarePlayer:
                run.Shape = PlayerShape::Square;
                break;
            case ModType::TrianglePlayer:
                run.Shape = PlayerShape::Triangle;
                break;
            case ModType::LongTrail:
                run.TrailLength = values.LongTrailLength;
                break;
            case ModType::WideTrail:
                run.TrailWidth = values.WideTrailWidth;
                break;
            case ModType::DoubleJump:
                run.JumpType = PlayerJumpType::Double;
                break;
            case ModType::SlowTargetting:
                run.TargettingSpeed = PlayerTargettingSpeed::Slow;
                break;
            case ModType::None:
                break;
        }
    }
}

}  // namespace qw
