// Draws the six demo figures stroke by stroke through TouchDrawPhysics, one
// finger position a frame, records what the drawing accepts and writes each
// recording as <out>/TouchDrawRecording<n>.xml.
//   drawrecordings <out folder>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/TouchDrawPhysics.h"
#include "input/TouchDrawRecorder.h"
#include "objects/TouchItMaterialList.h"

namespace {

using qw::Vector2;
using Stroke = std::vector<Vector2>;
using Figure = std::vector<Stroke>;

// Every scene.Frame call gets this same step, so timing within a recording follows from the number
// of calls and not from how fast the tool runs.
constexpr float kFrame = 1.0f / 60.0f;

// `count` + 1 points along a curve over t in 0..1.
Stroke Curve(int count, const std::function<Vector2(float)>& at) {
    Stroke out;
    // Both ends are included: t is exactly 0 for the first point and exactly 1 for the last. count
    // must be above 0, since 0 would divide 0 by 0.
    for (int i = 0; i <= count; ++i) {
        out.push_back(at(static_cast<float>(i) / static_cast<float>(count)));
    }
    return out;
}

// Splits each edge into equal steps no longer than spacing and lands on every corner. corners must
// hold at least one point, because the first is read unconditionally.
Stroke Polyline(const std::vector<Vector2>& corners, float spacing) {
    Stroke out{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i) {
        const float length = Vector2::Distance(corners[i - 1], corners[i]);
        // The house's left wall is 5 long; 5 / 0.9 rounds up to 6 steps of about 0.83. The minimum
        // of 1 still emits the end corner when two corners coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        // k starts at 1 because the previous edge, or the initial value of out, has already
        // supplied this edge's first point.
        for (int k = 1; k <= steps; ++k) {
            out.push_back(Vector2::Lerp(corners[i - 1], corners[i], static_cast<float>(k) / steps));
        }
    }
    return out;
}

// The position in this list becomes the number in the file name, so a new figure belongs at the
// end. Each inner stroke is drawn without lifting the finger.
std::vector<Figure> Figures() {
    constexpr float pi = 3.14159265f;
    std::vector<Figure> figures;
    // 1: a house with a pointed roof and a sun.
    figures.push_back({Polyline({{-6, -4}, {-6, 1}, {-2, 5}, {2, 1}, {2, -4}, {-6, -4}}, 0.9f),
                       Curve(24, [&](float t) { return Vector2(6.0f, 4.0f) + Vector2(1.6f, 0.0f).Rotated(360.0f * t); })});
    // 2: a five-pointed star.
    figures.push_back({Curve(50, [&](float t) {
        // At t = 0.26, t * 5 is 1.3: corner 1, 30% of the way to tip 2. Tips lie 144 degrees
        // apart, so each edge skips a neighbouring point. At t = 1 corner is 5, two full turns
        // from tip 0, which closes the star.
        const int corner = static_cast<int>(t * 5.0f);
        const float within = t * 5.0f - static_cast<float>(corner);
        auto tip = [](int k) { return Vector2(0.0f, 5.0f).Rotated(static_cast<float>(k) * 144.0f); };
        return Vector2::Lerp(tip(corner), tip(corner + 1), within);
    })});
    // 3: a spiral winding out.
    figures.push_back({Curve(90, [&](float t) {
        // Three turns while the radius grows from 0.8 to 5.8; 90 steps make 12 degrees each.
        return Vector2(0.8f + 5.0f * t, 0.0f).Rotated(3.0f * 360.0f * t);
    })});
    // 4: rolling hills and a bird.
    figures.push_back({Curve(40, [&](float t) {
                           return Vector2(-9.0f + 18.0f * t, -3.0f + 1.5f * std::sin(t * 4.0f * pi));
                       }),
                       Polyline({{-2, 3}, {-0.5f, 4}, {0, 3.2f}, {0.5f, 4}, {2, 3}}, 0.8f)});
    // 5: a heart.
    figures.push_back({Curve(60, [&](float t) {
        const float a = 2.0f * pi * t;
        // The exponent is a whole number, so pow accepts a negative sine and keeps its sign, which
        // gives the left half of the heart.
        const float x = 16.0f * std::pow(std::sin(a), 3.0f);
        const float y = 13.0f * std::cos(a) - 5.0f * std::cos(2 * a) - 2.0f * std::cos(3 * a) - std::cos(4 * a);
        return Vector2(x, y) * 0.3f;
    })});
    // 6: a flower: a stem and five petals round the middle.
    figures.push_back({Polyline({{0, -5}, {0, 0}}, 0.9f), Curve(80, [&](float t) {
                           const float a = 2.0f * pi * t;
                           // r swings between 0.2 and 3.8 five times a turn and stays positive, so
                           // no petal folds through the middle.
                           const float r = 2.0f + 1.8f * std::sin(5.0f * a);
                           return Vector2(0.0f, 2.5f) + Vector2(r * std::cos(a), r * std::sin(a));
                       })});
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drawrecordings <out folder>\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    qw::Logger::SetQuiet(true);
    qw::PhysicsLayers::LoadDefault();
    const qw::TouchItMaterialList materials = qw::TouchItMaterialList::Load();
    int number = 1;
    for (const Figure& figure : Figures()) {
        // The clock reset and the new scene keep one figure's time and objects out of the next
        // recording.
        qw::Time::Reset();
        qw::Scene scene;
        // Without gravity, finished strokes are not pulled down while later ones are drawn.
        qw::PhysicsWorld::Of(scene).SetGravity({0.0f, 0.0f});
        qw::GameObject* o = scene.CreateObject("Drawing");
        auto* draw = o->AddComponent<qw::TouchDrawPhysics>();
        draw->ShapeMaterial = materials.PenMaterial;
        auto* recorder = o->AddComponent<qw::TouchDrawRecorder>();
        // The recorder is given its drawing before the first frame and before StartRecording, so
        // neither runs with it unset.
        recorder->DrawPhysics = qw::RefTo(draw);
        scene.Frame(kFrame);
        recorder->StartRecording();
        for (const Stroke& stroke : figure) {
            draw->StartDrawObject(stroke.front());
            for (size_t i = 1; i < stroke.size(); ++i) {
                // A finger moving at about 30 points a second.
                scene.Frame(kFrame);
                scene.Frame(kFrame);
                draw->DrawObject(stroke[i]);
            }
            scene.Frame(kFrame);
            draw->EndDrawObject(stroke.back(), true);
            // Thirty frames leave half a second between strokes. The last stroke gets the pause
            // too, before recording stops.
            for (int pause = 0; pause < 30; ++pause) {
                scene.Frame(kFrame);
            }
        }
        recorder->StopRecording(false);
        const std::filesystem::path written = out / (std::string(qw::TouchDrawRecorder::FILENAME) + ".txt");
        if (!recorder->Save(out)) {
            return 1;
        }
        // Save uses the same name for every figure, so the file is renamed before the next one is
        // saved.
        const std::filesystem::path target =
            out / (std::string(qw::TouchDrawRecorder::FILENAME) + std::to_string(number) + ".xml");
        std::filesystem::rename(written, target);
        std::cout << target.string() << ": " << recorder->Points().size() << " points\n";
        // The recorder lives on an object of this scene, so its point count is printed before the
        // clear.
        scene.Clear();
        ++number;
    }
    return 0;
}
