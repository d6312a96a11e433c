#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SingletonComponent.h"
#include "player/ModType.h"

namespace qw {

class Texture;

// The game-changing modifiers: at most s_maxActive are on, the newest first.
// They change the game's defaults (gravity, launch power, the character's
// size range, shape, trail, jump and targeting) only when ApplyMods runs,
// which happens right before each character is created. They live for the
// session and are not saved.
class ModManager : public SingletonComponent<ModManager> {
public:
    static constexpr int s_maxActive = 2;
    static constexpr float s_trajectoryPowerFactor = 1.1f;
    static constexpr float s_weakGravityFactor = 0.1f;
    static constexpr float s_strongGravityFactor = 2.0f;
    static constexpr float s_tinyScaleMin = 0.5f;
    static constexpr float s_tinyScaleMax = 1.0f;
    static constexpr float s_longTrailLength = 60.0f;
    static constexpr float s_wideTrailWidth = 4.0f;

    // Indexed by ModType; set up with the modifier panel.
    std::vector<std::shared_ptr<Texture>> Icons;
    std::vector<std::string> Descriptions;

    using Listener = std::function<void()>;
    // OnChange: called after every change of the active modifiers.
    int AddOnChangeListener(Listener listener);
    void RemoveOnChangeListener(int id);

    // Puts mod first; the oldest drops out past s_maxActive. None and an
    // active modifier change nothing.
    void Activate(ModType mod);
    // By enumerator name, ignoring case; an unknown name is logged.
    void Activate(const std::string& modname);
    void Deactivate(ModType mod);
    bool IsActive(ModType mod) const;
    const std::vector<ModType>& ActiveMods() const { return m_activeMods; }

    // Null or empty when the panel gave none for that modifier.
    std::shared_ptr<Texture> GetIcon(ModType mod) const;
    std::string GetDescription(ModType mod) const;

    // Every default back to the game's own.
    void ClearMods();
    // The defaults with the active modifiers applied, newest first (so the
    // older of two gravity modifiers wins).
    void ApplyMods();

    Vector2 DefaultGravity() const { return m_gravity2DDefault; }
    float DefaultTrajectoryPower() const { return m_trajectoryPowerDefault; }

    // Remembers the physics gravity and launch power as the defaults.
    void Awake() override;
    void OnDestroy() override;

private:
    void Changed();
    void SetGravity(Vector2 gravity);
    void RestoreGameDefaults();

    std::vector<ModType> m_activeMods;
    Vector2 m_gravity2DDefault;
    float m_trajectoryPowerDefault = 0.0f;
    std::map<int, Listener> m_onChange;
    int m_nextListener = 1;
};

}  // namespace qw
