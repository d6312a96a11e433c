#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"

namespace qw {

class GameObject;
class Renderer;
class TextRenderer;
class Transform;

// An arrow at the edge of the screen pointing at a goal out of sight, with the
// distance in metres. It fades in while the character rests, and goes at once
// when the goal comes into view, the character moves, or the player touches
// the screen or aims.
class PlayerGoalIndicator : public SingletonComponent<PlayerGoalIndicator> {
public:
    static constexpr float s_fadeDuration = 1.0f;  // unscaled seconds
    // The look the scene gives the arrow, in overlay pixels.
    static constexpr Color s_arrowColor{0.09f, 0.13f, 0.26f, 1.0f};
    static constexpr float s_headLength = 26.0f;
    static constexpr float s_headHalfWidth = 17.0f;
    static constexpr float s_shaftLength = 22.0f;
    static constexpr float s_shaftHalfWidth = 6.0f;
    static constexpr float s_textHeight = 26.0f;
    static constexpr float s_textOffset = 92.0f;

    // Scene-set: the arrow (meshes and a text below it, pointing along +x
    // with its tip at the origin), the part of the screen the arrow is kept
    // in (fractions of the screen, y down) and the arrow's alpha once shown.
    Ref<GameObject> Visual;
    Rect Panel{0.05f, 0.06f, 0.9f, 0.88f};
    float AlphaStart = 0.5f;

    // Adds the arrow and the component to the scene of `host`.
    static PlayerGoalIndicator& AddTo(GameObject& host);

    // Where the line from `from` towards `to` leaves `box` when it starts
    // inside it; for a start outside, the nearest entry of the ray pointing
    // away from `to`. Nothing when that ray misses the box.
    static std::optional<Vector2> EdgePoint(Vector2 from, Vector2 to, const Rect& box);

    bool IsShown() const;
    bool IsFading() const { return m_fading; }
    // The alpha the arrow is drawn with now.
    float Alpha() const;

    void SetActive(bool active);

    void Start() override;
    void Update() override;

private:
    void Hide();
    void ApplyAlpha();

    Transform* m_rectTransform = nullptr;
    Ref<TextRenderer> m_text;
    std::vector<Ref<Renderer>> m_images;
    float m_fadeStartTime = 0.0f;
    bool m_fading = false;
    bool m_enabled = false;
};

}  // namespace qw
