#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/GameplayData.h"
#include "level/LevelCheckpointListener.h"

namespace qw {

class GameObject;
class LineRenderer;
class TextRenderer;

// The line at the highest safe height reached in the level, with its label in
// metres. The best height is kept in the saved record, so the line starts each
// level where the player got to before; it rises eased and never drops.
class PlayerHeightLine : public SingletonComponent<PlayerHeightLine>, public LevelCheckpointListener {
public:
    static constexpr float s_movementDuration = 1.25f;  // unscaled seconds per rise
    // The look the scene gives the line and its label.
    static constexpr float s_lineWidthPixels = 3.0f;
    static constexpr float s_lineHalfLength = 5000.0f;
    static constexpr float s_lineDepth = -5.0f;
    static constexpr float s_labelHeightPixels = 26.0f;
    // The face of the metre labels (the goal arrow's too).
    static constexpr const char* s_labelFace = "NotoSans-Bold";
    static constexpr float s_labelMarginPixels = 14.0f;
    static constexpr Color s_lineColor{1.0f, 1.0f, 1.0f, 0.75f};
    static constexpr Color s_labelColor{1.0f, 1.0f, 1.0f, 0.95f};

    // Scene-set parts: the line, and the label's container and text.
    Ref<LineRenderer> Line;
    Ref<GameObject> HeightTextContainer;
    Ref<TextRenderer> HeightText;
    // Easing of a rise, and whether the line is shown at all.
    GameplayData::EasingCurve MovementCurve;
    bool ShowHeightLine = true;

    // Adds the line, its label and the component to the scene of `host`.
    static PlayerHeightLine& AddTo(GameObject& host);
    // "12m": whole metres, halves to the even number.
    static std::string MetresLabel(float metres);

    float Height() const { return m_height; }
    bool IsMoving() const { return m_moving; }

    // Back to the level's recorded best height.
    void ResetHeight();
    // Aims the line higher (never lower); `save` records the level's best.
    void SetHeight(float height, bool save);
    void SaveHeight();
    // A save point records the height reached, not the one before it.
    void OnProgressBanked() override { SaveHeight(); }
    void SetActive(bool active);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // The line moves when the camera rig does, so it keeps in step with it.
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Draw();

    float m_height = 0.0f;
    float m_heightTarget = 0.0f;
    float m_heightStart = 0.0f;
    float m_startTime = 0.0f;
    bool m_moving = false;
};

}  // namespace qw
