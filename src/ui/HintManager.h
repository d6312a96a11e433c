#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "level/TouchItHint.h"

namespace qw {

class GameObject;
class LevelManager;
class TouchItLevel;

// Replays a section's hint as a sketch over the hidden level, one point a
// frame at most, in a loop with a pause after the last point; the strokes
// already finished grey out while the one being drawn stays white. Runs on
// unscaled time, so it goes on while the game is paused.
class HintManager : public SingletonComponent<HintManager> {
public:
    static constexpr float s_delayAtEnd = 1.0f;
    // Share of the way to grey a finished stroke moves each frame.
    static constexpr float s_fadeRate = 0.1f;

    Ref<GameObject> HintParent;
    Ref<GameObject> LevelParent;
    Ref<GameObject> ShapeParent;
    Ref<GameObject> FragmentParent;

    // Plays the hint of this section, in the section's place in the world.
    void ShowHint(const TouchItLevel& section);
    void ClearHint();
    // The section of the loaded level the character is in (the highest one
    // whose foot lies below it), or null when nothing is loaded.
    static const TouchItLevel* SectionOfCharacter(const LevelManager& levels);

    void Update() override;

    bool IsRunning() const { return m_running; }
    bool HasPoints() const { return !m_hint.Points.empty(); }
    // Share of the current playback drawn, 0..1; the hint screen shows it.
    float Progress() const { return m_progress; }
    int Playbacks() const { return m_playbacks; }
    GameObject* CurrentSketch() const { return m_hintRoot.get(); }
    // The world rectangle the whole sketch covers, strokes' thickness
    // included; none for a hint without points or when none is shown.
    std::optional<Rect> SketchBounds() const;
    GameObject* PreviousSketch() const { return m_prevHintRoot.get(); }

private:
    void Restart();
    void SetLevelShown(bool shown);
    void Recolour();
    Vector2 WorldPoint(size_t index) const;

    TouchItHint m_hint;
    Ref<GameObject> m_sectionRoot;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;
    bool m_running = false;
    size_t m_pointIndex = 0;
    Vector2 m_prevPoint;
    Ref<GameObject> m_hintRoot;
    Ref<GameObject> m_prevHintRoot;
    int m_fadePointIndex = -1;
    float m_progress = 0.0f;
    int m_playbacks = 0;
};

}  // namespace qw
