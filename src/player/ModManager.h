#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SingletonComponent.h"
#include "player/CharacterTuning.h"
#include "player/ModType.h"

namespace qw {

class Texture;

// The game-changing modifiers: at most s_maxActive are on, the newest first.
// They change the run's copy of the character tuning (launch power, size
// range, shape, trail, jump and targeting) and the gravity only when
// ApplyMods runs, which happens right before each character is created; the
// game's own tuning record never changes. They live for the session and are
// not saved.
class ModManager : public SingletonComponent<ModManager> {
public:
    static constexpr int s_maxActive = 2;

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

    // The run's tuning and the gravity back to the game's own.
    void ClearMods();
    // The game's tuning with the active modifiers applied, newest first (so
    // the older of two gravity modifiers wins).
    void ApplyMods();
    // What the next character is made with.
    const CharacterTuning& RunTuning() const { return m_runTuning; }

    Vector2 DefaultGravity() const { return m_gravity2DDefault; }

    // Remembers the physics gravity as the default.
    void Awake() override;

private:
    void Changed();
    void SetGravity(Vector2 gravity);

    std::vector<ModType> m_activeMods;
    Vector2 m_gravity2DDefault;
    CharacterTuning m_runTuning = CharacterTuning::Game();
    std::map<int, Listener> m_onChange;
    int m_nextListener = 1;
};

}  // namespace qw
