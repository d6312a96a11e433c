/*
 * Draws small figures in code and plays them as looping frames. Instantiate builds an object with
 * a sprite and an animator and fills its state from DrawFrames, whose textures carry a paint
 * function that uses DrawBird, DrawFlag or a TutorialHandArt. Play selects a state, Update turns
 * scaled time into frame steps, and ShowFrame puts the current frame on the sprite.
 */
#include "fx/FigureAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "fx/TutorialHandArt.h"

namespace qw {

namespace {

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    // The point is projected on the line and clamped to the segment's ends. For a (0,0), b (10,0)
    // and p (13,4) the share is 1.3, clamped to 1, so the distance is 5. The small floor keeps the
    // division defined when a and b coincide.
    const float t = Clamp01(Vector2::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-6f));
    return Vector2::Distance(p, a + ab * t);
}

// A bird seen from the front: a round body and head between two wings
// that beat from raised to lowered over the frames.
PixelBuffer DrawBird(int w, int h, float phase, Color body, Color beak) {
    PixelBuffer pixels(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Vector2 centre{0.5f * fw, 0.6f * fh};
    // One full turn per loop: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. Row numbers grow
    // downwards, so lift is subtracted to raise a wing.
    const float lift = std::cos(phase * 2.0f * kPi);  // 1 raised, -1 lowered
    const float thickness = 0.09f * fh;
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const Vector2 elbow{centre.x + s * 0.25f * fw, centre.y - lift * 0.2f * fh};
        const Vector2 tip{centre.x + s * 0.48f * fw, centre.y - lift * 0.45f * fh + 0.1f * fh};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // The 1.4 makes the outer half of the wing thinner, as its pixels pass up to a
                // distance of thickness / 1.4.
                const float d = std::min(SegmentDistance(p, centre, elbow), SegmentDistance(p, elbow, tip) * 1.4f);
                if (d <= thickness) {
                    pixels.SetPixel(x, y, body);
                }
            }
        }
    }
    const Vector2 head{centre.x, centre.y - 0.2f * fh};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float bx = (p.x - centre.x) / (0.12f * fw), by = (p.y - centre.y) / (0.2f * fh);
            if (bx * bx + by * by <= 1.0f || Vector2::Distance(p, head) <= 0.14f * fh) {
                pixels.SetPixel(x, y, body);
            }
            // The beak: a small downward triangle under the head.
            const float below = p.y - (head.y + 0.05f * fh);
            // The allowed half width shrinks evenly from 0.06 * fw at the top to 0 at 0.12 * fh
            // below it. The beak is set after the body so that it wins where they overlap.
            if (below >= 0.0f && below <= 0.12f * fh && std::fabs(p.x - head.x) <= 0.06f * fw * (1.0f - below / (0.12f * fh))) {
                pixels.SetPixel(x, y, beak);
            }
        }
    }
    return pixels;
}

// A flag on a pole; a wave runs along the cloth over the frames, growing
// towards the free end.
PixelBuffer DrawFlag(int w, int h, float phase, Color cloth, Color pole) {
    PixelBuffer pixels(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // At least 1 pixel of half width keeps the pole visible on narrow figures: at w = 20 the share
    // alone gives 0.6.
    const float poleX = 0.08f * fw, poleHalf = std::max(0.03f * fw, 1.0f);
    const float clothLeft = poleX + poleHalf, clothRight = 0.96f * fw;
    const float clothTop = 0.06f * fh, clothHeight = 0.4f * fh;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (std::fabs(px - poleX) <= poleHalf) {
                pixels.SetPixel(x, y, pole);
                continue;
            }
            if (px < clothLeft || px > clothRight) {
                continue;
            }
            // u is 0 at the pole and 1 at the free end. Multiplying the wave by it pins the cloth
            // to the pole; at fh = 50 the edge moves by up to 2 pixels at u = 0.5 and 4 at u = 1.
            const float u = (px - clothLeft) / (clothRight - clothLeft);
            const float wave = std::sin((u * 1.5f - phase) * 2.0f * kPi);
            const float top = clothTop + wave * u * 0.08f * fh;
            if (py >= top && py <= top + clothHeight) {
                // Folds turned away from the light are darker.
                const float shade = 0.8f + 0.2f * std::cos((u * 1.5f - phase) * 2.0f * kPi);
                pixels.SetPixel(x, y, Color(cloth.r * shade, cloth.g * shade, cloth.b * shade, cloth.a));
            }
        }
    }
    return pixels;
}

}  // namespace

std::vector<std::shared_ptr<Texture>> FigureAnimator::DrawFrames(const GameplayData::FigureTemplate& figure) {
    // Size in units becomes pixels, with at least 1 each way: 1.5 units at 40 pixels per unit give
    // 60.
    const int w = std::max(1, static_cast<int>(std::lround(figure.Size.x * s_pixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(figure.Size.y * s_pixelsPerUnit)));
    std::shared_ptr<const TutorialHandArt> hand;
    // One art object serves all frames of the figure; the paint functions share its ownership, so
    // it lives as long as one of them does.
    if (TutorialHandArt::Draws(figure.Art)) {
        hand = std::make_shared<const TutorialHandArt>(figure.Art, w, h, figure.MainColor, figure.DetailColor);
    }
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < figure.FrameCount; ++i) {
        // With 4 frames the phases are 0, 0.25, 0.5 and 0.75; 1 is left out because bird and flag
        // would look as they do at 0.
        const float phase = static_cast<float>(i) / static_cast<float>(figure.FrameCount);
        // Each frame is painted when first shown, so a level loads without
        // drawing them all and a hidden figure never draws any.
        auto paint = [hand, art = figure.Art, w, h, phase, main = figure.MainColor, detail = figure.DetailColor] {
            if (hand) {
                return hand->Frame(phase);
            }
            return art == GameplayData::FigureArt::Bird ? DrawBird(w, h, phase, main, detail)
                                                        : DrawFlag(w, h, phase, main, detail);
        };
        frames.push_back(Texture::CreatePainted(w, h, std::move(paint), figure.Name + "-" + std::to_string(i)));
    }
    return frames;
}

FigureAnimator* FigureAnimator::Instantiate(const GameplayData::FigureTemplate& figure, GameObject& parent) {
    GameObject* object = parent.scene().CreateObject(figure.Name, &parent);
    object->transform().SetLocalPosition(Vector3(0, 0, 0));
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSize(figure.Size);
    auto* animator = object->AddComponent<FigureAnimator>();
    // Adding a state does not start it: no frame is shown until Play("Idle") is called.
    animator->AddState("Idle", {DrawFrames(figure), figure.FramesPerSecond});
    return animator;
}

void FigureAnimator::AddState(const std::string& name, State state) {
    m_states.insert_or_assign(name, std::move(state));
    // Replacing keeps the map node, so m_playing still points at the state, but m_frame may lie
    // past a shorter new list; hence the restart.
    if (name == m_current) {
        Play(name);
    }
}

bool FigureAnimator::Play(const std::string& name) {
    const auto it = m_states.find(name);
    // An unknown name or a state without frames leaves m_playing and the frame count as they were.
    if (it == m_states.end() || it->second.Frames.empty()) {
        Logger::LogWarning("FigureAnimator: no state \"" + name + "\" on " + gameObject().name());
        return false;
    }
    m_playing = &it->second;
    m_current = name;
    m_frame = 0;
    m_elapsed = 0.0f;
    ShowFrame();
    return true;
}

void FigureAnimator::Update() {
    if (m_playing == nullptr) {
        return;
    }
    m_elapsed += Time::deltaTime();
    const float frameTime = 1.0f / m_playing->FramesPerSecond;
    const int frames = static_cast<int>(m_playing->Frames.size());
    bool changed = false;
    // A long frame may cover several steps: at 8 frames a second, 0.3 seconds advance two frames
    // and carry 0.05 over. The texture is set once, after the loop.
    while (m_elapsed >= frameTime) {
        m_elapsed -= frameTime;
        m_frame = (m_frame + 1) % frames;
        changed = true;
    }
    if (changed) {
        ShowFrame();
    }
}

void FigureAnimator::ShowFrame() {
    if (m_sprite == nullptr) {
        m_sprite = gameObject().GetComponent<SpriteRenderer>();
    }
    if (m_sprite != nullptr) {
        m_sprite->SetTexture(m_playing->Frames[static_cast<size_t>(m_frame)]);
    }
}

}  // namespace qw
