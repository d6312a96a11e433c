#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "flow/GameplayData.h"

namespace qw {

class GameObject;
class SpriteRenderer;
class Texture;

// Plays looping frame sequences on the sprite of its object. Each named
// state is a list of frames shown at a steady rate of scaled time; the
// animation only advances while the component is enabled.
class FigureAnimator : public Component {
public:
    static constexpr float s_pixelsPerUnit = 40.0f;

    struct State {
        std::vector<std::shared_ptr<Texture>> Frames;
        float FramesPerSecond = 8.0f;
    };

    // A figure object under parent at local (0, 0, 0): a sprite of the
    // template's size and an animator whose "Idle" state holds the frames
    // drawn for the template's art.
    static FigureAnimator* Instantiate(const GameplayData::FigureTemplate& figure, GameObject& parent);
    // The frames of a figure, drawn in code, each when first shown.
    static std::vector<std::shared_ptr<Texture>> DrawFrames(const GameplayData::FigureTemplate& figure);

    // Adds a state or replaces the one of that name; the state playing
    // starts again from its first frame.
    void AddState(const std::string& name, State state);
    // Shows the named state from its first frame; false (logged) when there
    // is no such state.
    bool Play(const std::string& name);

    const std::string& CurrentState() const { return m_current; }
    int CurrentFrame() const { return m_frame; }

    void Update() override;

private:
    void ShowFrame();

    std::map<std::string, State> m_states;  // nodes stay put: m_playing points into it
    const State* m_playing = nullptr;
    std::string m_current;
    SpriteRenderer* m_sprite = nullptr;
    int m_frame = 0;
    float m_elapsed = 0.0f;  // scaled seconds into the current frame
};

}  // namespace qw
