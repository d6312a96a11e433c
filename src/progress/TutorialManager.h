#pragma once

#include <vector>

#include "engine/SingletonComponent.h"
#include "level/LevelLoadListener.h"
#include "progress/TutorialEntry.h"

namespace qw {

class PlayerController;
class SlingshotProjectile;

// Watches the tutorial figures of the loaded level (the hands showing the
// slingshot, the tap that lets go and the held press that grows) and fades
// each out once the player has done what it shows inside its area. Once the
// tutorial levels are all solved the figures are not shown again.
class TutorialManager : public SingletonComponent<TutorialManager>, public LevelLoadListener {
public:
    static constexpr float s_fadeDuration = 1.0f;  // unscaled seconds

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Rebuilds the list from the sections the level manager has loaded.
    void OnLevelLoaded() override;

    const std::vector<TutorialEntry>& Tutorials() const { return m_tutorials; }

private:
    static TutorialType TypeOf(int animationIndex);
    // Whether the entry's gesture was done since its baseline was taken.
    bool IsDone(const TutorialEntry& entry, const PlayerController& player, const SlingshotProjectile& slingshot) const;
    // Clears what the entry compares against while the player is outside its area.
    void RefreshBaseline(const TutorialEntry& entry, PlayerController& player, const SlingshotProjectile& slingshot);
    static void StartFade(TutorialEntry& entry);
    // Fades the entry; true once it is gone and hidden.
    static bool Fade(TutorialEntry& entry);

    std::vector<TutorialEntry> m_tutorials;
    int m_launchCount = 0;
};

}  // namespace qw
