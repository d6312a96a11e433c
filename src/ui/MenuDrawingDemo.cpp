/*
 * Plays recorded drawings in the free space beside the menu's panel, using the pen the player
 * draws with. Show only notes the view and the panel; Update waits until their sizes are known and
 * then starts playback once. StartRecordings saves the pen's state before changing it, and Hide
 * puts that state back.
 */
#include "ui/MenuDrawingDemo.h"

#include <algorithm>
#include <iterator>

#include "engine/render/Camera.h"
#include "input/TouchDrawPhysics.h"
#include "input/TouchDrawRecorder.h"
#include "ui/Widget.h"

namespace qw {

// On a 1000 x 600 screen with a 400 x 400 panel at (300, 100), the side bands are 300 x 600 and
// the others 1000 x 100. The side bands fit a recording at about 31.6 pixels a unit against 15.4,
// and of equals the first wins, here the left.
Rect MenuDrawingDemo::FreeBand(Vector2 screen, Rect panel) {
    if (panel.width <= 0.0f || panel.height <= 0.0f) {
        return {0.0f, 0.0f, screen.x, screen.y};
    }
    // Clamping keeps a panel that hangs off the screen from giving bands of negative size.
    const float left = Clamp(panel.x, 0.0f, screen.x), right = Clamp(panel.x + panel.width, 0.0f, screen.x);
    const float top = Clamp(panel.y, 0.0f, screen.y), bottom = Clamp(panel.y + panel.height, 0.0f, screen.y);
    const Rect bands[] = {{0.0f, 0.0f, left, screen.y},
                          {right, 0.0f, screen.x - right, screen.y},
                          {0.0f, 0.0f, screen.x, top},
                          {0.0f, bottom, screen.x, screen.y - bottom}};
    // The band a recording fills the most of.
    const auto fit = [](const Rect& r) {
        return std::min(r.width / s_recordingHalfSize.x, r.height / s_recordingHalfSize.y);
    };
    return *std::max_element(std::begin(bands), std::end(bands),
                             [&](const Rect& a, const Rect& b) { return fit(a) < fit(b); });
}

void MenuDrawingDemo::Show(Vector2 centre, float halfHeight, Widget* panel) {
    if (m_shown) {
        return;
    }
    m_shown = true;
    m_waiting = true;
    m_centre = centre;
    m_halfHeight = halfHeight;
    m_panel = RefTo(panel);
}

void MenuDrawingDemo::Update() {
    if (!m_waiting) {
        return;
    }
    const Camera* camera = Camera::Main();
    const Rect panel = m_panel ? m_panel->ScreenRect() : Rect{};
    // The panel is laid out at the interface's first frame.
    if (camera == nullptr || camera->pixelHeight() <= 0 || (m_panel && panel.width <= 0.0f)) {
        return;
    }
    // Cleared before starting, so each Show starts playback at most once.
    m_waiting = false;
    StartRecordings({static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())}, panel);
}

void MenuDrawingDemo::StartRecordings(Vector2 screen, Rect panel) {
    TouchDrawRecorder* recorder = Recorder.get();
    TouchDrawPhysics* pen = recorder != nullptr ? recorder->DrawPhysics.get() : nullptr;
    if (pen == nullptr) {
        return;
    }
    const Rect band = FreeBand(screen, panel);
    // The view is twice halfHeight tall: 48 units above and below on a 960 pixel screen give 0.1
    // units a pixel.
    const float unitsPerPixel = 2.0f * m_halfHeight / screen.y;
    const Vector2 bandCentre{band.x + band.width * 0.5f, band.y + band.height * 0.5f};
    // The vertical difference is taken the other way round because pixels run down and world units
    // up.
    const Vector2 origin =
        m_centre + Vector2(bandCentre.x - screen.x * 0.5f, screen.y * 0.5f - bandCentre.y) * unitsPerPixel;
    // A little inside the band, so the strokes' ends keep clear of the panel too.
    const float scale = 0.85f * unitsPerPixel * 0.5f *
                        std::min(band.width / s_recordingHalfSize.x, band.height / s_recordingHalfSize.y);
    // Must come before the lines below, which overwrite these values.
    m_pen = {pen->ShapeScale, pen->ShapeMaterial, pen->OutlineMaterial, pen->TouchEnabled};
    pen->SetShapeScale(PenScale * scale);
    if (PenMaterial) {
        pen->ShapeMaterial = PenMaterial;
    }
    if (OutlineMaterial) {
        pen->OutlineMaterial = OutlineMaterial;
    }
    // The menu's presses are its own; and nothing may fall out of the view.
    pen->TouchEnabled = false;
    pen->StaticShapes = true;
    recorder->PlaybackOffset = origin;
    recorder->PlaybackScale = scale;
    recorder->AutoPlayback = true;
}

void MenuDrawingDemo::Hide() {
    if (!m_shown) {
        return;
    }
    m_shown = false;
    if (m_waiting) {
        // Never started: the pen is as play left it.
        m_waiting = false;
        return;
    }
    TouchDrawRecorder* recorder = Recorder.get();
    TouchDrawPhysics* pen = recorder != nullptr ? recorder->DrawPhysics.get() : nullptr;
    if (recorder != nullptr) {
        // Playback ends before the shapes are cleared, so that no recording draws on into the pen
        // handed back to play.
        recorder->AutoPlayback = false;
        recorder->Stop();
    }
    if (pen == nullptr) {
        return;
    }
    pen->ClearShapes();
    pen->StaticShapes = false;
    pen->SetShapeScale(m_pen.ShapeScale);
    pen->ShapeMaterial = m_pen.ShapeMaterial;
    pen->OutlineMaterial = m_pen.OutlineMaterial;
    pen->TouchEnabled = m_pen.TouchEnabled;
}

}  // namespace qw
