/*
 * Runs the tutorial figures of a level from loading until they vanish. OnLevelLoaded picks the
 * figures out of the level's animations by template name and lists them, or hides them if the data
 * store says the tutorial is completed. Update then walks the list: while a figure is inactive its
 * baseline is renewed, once active the player's actions are checked against that baseline, and a
 * finished one fades and leaves the list. Trace events mark these stages.
 */
#include "progress/TutorialManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/DataManager.h"
#include "flow/PhysicsTime.h"
#include "fx/FigureAnimator.h"
#include "level/LevelAnimation.h"
#include "level/LevelManager.h"
#include "persist/DataStore.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"

namespace qw {

void TutorialManager::Awake() {
    SingletonComponent::Awake();
    // Checked after the base class has run, so that only the component holding the singleton
    // listens for level loads.
    if (Instance() == this) {
        LevelLoadListener::Connect(this);
    }
}

void TutorialManager::OnDestroy() {
    LevelLoadListener::Disconnect(this);
    SingletonComponent::OnDestroy();
}

// Finds the type by comparing the template's name with the configured tutorial names, in order, so
// the first match wins. None means an ordinary animation, which OnLevelLoaded leaves alone.
TutorialType TutorialManager::TypeOf(int animationIndex) {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr) {
        return TutorialType::None;
    }
    const GameplayData& gameplay = data->GameplayData();
    // With 5 templates, 0 to 4 pass while -1 and 5 give None.
    if (animationIndex < 0 || static_cast<size_t>(animationIndex) >= gameplay.AnimationTemplates.size()) {
        return TutorialType::None;
    }
    const std::string& name = gameplay.AnimationTemplates[static_cast<size_t>(animationIndex)].Name;
    const GameplayData::TutorialTemplateNames& tutorial = gameplay.TutorialTemplates;
    if (name == tutorial.Slingshot) {
        return TutorialType::WaitForSlingshot;
    }
    if (name == tutorial.Sticky) {
        return TutorialType::WaitForStickUnStick;
    }
    if (name == tutorial.Resize || name == tutorial.Resize2) {
        return TutorialType::WaitForResize;
    }
    return TutorialType::None;
}

void TutorialManager::OnLevelLoaded() {
    // Cleared before any early return, so no entries of the previous level stay behind.
    m_tutorials.clear();
    const LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        return;
    }
    const DataStore* store = DataStore::Instance();
    // A missing data store counts as not completed, so the figures are shown.
    const bool completed = store != nullptr && store->TutorialCompleted;
    int hidden = 0;
    for (const auto& section : levels->LevelSections()) {
        for (const LevelAnimationObject& animation : section->Animations) {
            const TutorialType type = TypeOf(animation.AnimationIndex);
            LevelAnimation* figure = animation.Ref.get();
            if (type == TutorialType::None || figure == nullptr) {
                continue;
            }
            if (completed) {
                // A player who has solved the tutorial levels is not taught again.
                figure->gameObject().SetActive(false);
                ++hidden;
                continue;
            }
            TutorialEntry entry;
            entry.AnimationObject = animation.Ref;
            entry.SectionId = section->Id;
            entry.Type = type;
            m_tutorials.push_back(std::move(entry));
        }
    }
    // Completed holds for the whole pass, so figures are either all hidden or all listed, never a
    // mix. A level without tutorial figures emits nothing.
    if (hidden > 0) {
        Trace::Emit("tutorial", {{"action", "completed"}, {"hidden", hidden}});
    } else if (!m_tutorials.empty()) {
        Trace::Emit("tutorial", {{"action", "ready"}, {"entries", m_tutorials.size()}});
    }
}

bool TutorialManager::IsDone(const TutorialEntry& entry, const PlayerController& player,
                             const SlingshotProjectile& slingshot) const {
    switch (entry.Type) {
        case TutorialType::WaitForSlingshot:
            // Compares with the count stored while the figure was inactive: from a baseline of 5,
            // the sixth launch finishes the entry.
            return slingshot.LaunchCount() > m_launchCount;
        case TutorialType::WaitForStickUnStick:
            // The hand shows the tap that lets go, so a tap either way does it.
            return player.HasTappedSticky() || player.HasActivatedSticky();
        case TutorialType::WaitForResize:
            return player.HasActivatedResize();
        case TutorialType::None:
            break;
    }
    return false;
}

// Called each frame until the figure becomes active, so that what the player did on the way there
// does not finish the entry at once. Launches are compared with a stored count, while sticky and
// resize history is cleared in the player itself, which is why the player is not const here.
void TutorialManager::RefreshBaseline(const TutorialEntry& entry, PlayerController& player,
                                      const SlingshotProjectile& slingshot) {
    switch (entry.Type) {
        case TutorialType::WaitForSlingshot:
            m_launchCount = slingshot.LaunchCount();
            break;
        case TutorialType::WaitForStickUnStick:
            player.ClearStickyActivatedHistory();
            break;
        case TutorialType::WaitForResize:
            player.ClearResizeActivatedHistory();
            break;
        case TutorialType::None:
            break;
    }
}

// The figure must still exist; Update checks this just before the call.
void TutorialManager::StartFade(TutorialEntry& entry) {
    LevelAnimation* figure = entry.AnimationObject.get();
    entry.IsFading = true;
    entry.FadeStartTime = Time::unscaledTime();
    entry.Sprites.clear();
    entry.SpriteAlphas.clear();
    for (SpriteRenderer* sprite : figure->gameObject().GetComponentsInChildren<SpriteRenderer>()) {
        entry.Sprites.push_back(RefTo(sprite));
        // Fade scales from these starting alphas, so sprites that were partly transparent keep
        // their proportions.
        entry.SpriteAlphas.push_back(sprite->color().a);
    }
    // The figure and its animator stop here, leaving the fade alone to change the sprites. Update
    // no longer looks at the figure's active state once the entry is fading.
    figure->SetEnabled(false);
    if (figure->Animator != nullptr) {
        figure->Animator->SetEnabled(false);
    }
    Trace::Emit("tutorial", {{"action", "done"}, {"type", ToString(entry.Type)}, {"section", entry.SectionId}});
}

bool TutorialManager::Fade(TutorialEntry& entry) {
    // Runs from 1 down to 0 over the fade duration: 0.25 seconds in it is 0.75, and a sprite that
    // began at alpha 0.8 is drawn at 0.6.
    const float f = Clamp01(1.0f - (Time::unscaledTime() - entry.FadeStartTime) / s_fadeDuration);
    for (size_t i = 0; i < entry.Sprites.size(); ++i) {
        if (SpriteRenderer* sprite = entry.Sprites[i].get()) {
            // Uses the stored alpha, not the current one, which would shrink again with each
            // frame's factor.
            sprite->SetColor(sprite->color().WithAlpha(entry.SpriteAlphas[i] * f));
        }
    }
    if (f > 0.0f) {
        return false;
    }
    entry.IsFading = false;
    // The figure may have been destroyed during the fade; the entry still counts as finished.
    if (LevelAnimation* figure = entry.AnimationObject.get()) {
        figure->gameObject().SetActive(false);
    }
    Trace::Emit("tutorial", {{"action", "faded"}, {"type", ToString(entry.Type)}, {"section", entry.SectionId}});
    return true;
}

void TutorialManager::Update() {
    // A pause holds back baselines, checks and fade steps alike.
    if (PhysicsTime::IsPaused() || m_tutorials.empty()) {
        return;
    }
    const PlayerManager* players = PlayerManager::Instance();
    PlayerController* player = players != nullptr ? players->Controller() : nullptr;
    const SlingshotProjectile* slingshot = players != nullptr ? players->Slingshot() : nullptr;
    if (player == nullptr || slingshot == nullptr) {
        return;
    }
    // At most one entry leaves the list a frame.
    for (auto it = m_tutorials.begin(); it != m_tutorials.end(); ++it) {
        TutorialEntry& entry = *it;
        const LevelAnimation* figure = entry.AnimationObject.get();
        if (figure == nullptr) {
            // Erasing invalidates the loop's iterator, so the method returns and the remaining
            // entries wait for the next frame.
            m_tutorials.erase(it);
            return;
        }
        if (!entry.IsFading) {
            if (!figure->IsActive) {
                RefreshBaseline(entry, *player, *slingshot);
                continue;
            }
            // An entry that finishes here goes straight on to its first fade step below, in the
            // same frame.
            if (IsDone(entry, *player, *slingshot)) {
                StartFade(entry);
            }
        }
        if (entry.IsFading && Fade(entry)) {
            m_tutorials.erase(it);
            return;
        }
    }
}

}  // namespace qw
