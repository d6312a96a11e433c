#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"

namespace qw {

class TouchDrawPhysics;
class TouchDrawRecorder;
class Widget;
struct TouchItMaterial;

// The drawings that sketch themselves behind the menu. While the menu shows,
// the recorder plays the recordings in a loop through the game's pen, in the
// largest free band beside the menu's panel, with shapes that stay where they
// are drawn; when play starts they stop and are cleared, and the pen is the
// player's again as it was.
class MenuDrawingDemo : public SingletonComponent<MenuDrawingDemo> {
public:
    // Every recording lies within this half size around its origin.
    static constexpr Vector2 s_recordingHalfSize{9.5f, 6.5f};

    Ref<TouchDrawRecorder> Recorder;
    // The stroke's thickness at the recordings' own size, and its materials.
    float PenScale = 1.0f;
    std::shared_ptr<const TouchItMaterial> PenMaterial;
    std::shared_ptr<const TouchItMaterial> OutlineMaterial;

    // Starts the drawings for a view centred on `centre` showing `halfHeight`
    // world units above and below it, clear of `panel` once it is laid out;
    // nothing when they already run.
    void Show(Vector2 centre, float halfHeight, Widget* panel);
    // Stops them, clears what they drew and gives the pen back.
    void Hide();
    bool IsShown() const { return m_shown; }

    // The largest of the bands of the screen left, right, above and below
    // the panel (pixels, y down); the whole screen when the panel is empty.
    static Rect FreeBand(Vector2 screen, Rect panel);

    void Update() override;

private:
    // The pen as play left it, given back on Hide.
    struct PenState {
        float ShapeScale = 0.0f;
        std::shared_ptr<const TouchItMaterial> ShapeMaterial;
        std::shared_ptr<const TouchItMaterial> OutlineMaterial;
        bool TouchEnabled = false;
    };
    // Places the recordings in the free band and starts them.
    void StartRecordings(Vector2 screen, Rect panel);

    bool m_shown = false;
    bool m_waiting = false;
    Vector2 m_centre;
    float m_halfHeight = 0.0f;
    Ref<Widget> m_panel;
    PenState m_pen;
};

}  // namespace qw
