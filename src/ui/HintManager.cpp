/*
 * Plays a hint by copying its timed points from a section and passing them to the touch drawing
 * code, which is given HintParent to draw under. ShowHint hides the level and calls Restart,
 * Update then draws points as their times pass, and Restart begins the next playback while the
 * last sketch stays behind it. ClearHint ends the loop, destroys both sketches and makes the level
 * visible again. Points are kept in the section's own space and turned into world positions on
 * each use.
 */
#include "ui/HintManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/render/Renderer.h"
#include "flow/GameStateManager.h"
#include "input/TouchDrawPhysics.h"
#include "level/LevelCharacter.h"
#include "level/LevelManager.h"
#include "level/TouchItLevel.h"

namespace qw {

namespace {

const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// The level's play time, for the trace: a hint must not cost any.
float Playtime() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr ? flow->Playtime() : 0.0f;
}

void SetRenderersEnabled(GameObject* root, bool enabled) {
    if (root == nullptr) {
        return;
    }
    for (Renderer* r : root->GetComponentsInChildren<Renderer>()) {
        r->SetEnabled(enabled);
    }
}

}  // namespace

const TouchItLevel* HintManager::SectionOfCharacter(const LevelManager& levels) {
    if (levels.LevelSections().empty()) {
        return levels.Level();
    }
    const GameObject* character = LevelCharacter::Current();
    const TouchItLevel* found = levels.LevelSections().front().get();
    if (character == nullptr) {
        return found;
    }
    const float y = character->transform().position2D().y;
    // Sections are stacked bottom first.
    for (const auto& section : levels.LevelSections()) {
        // Needs the sections in rising order, since the last match wins: with feet at 0, 10 and 20
        // and the character at 12, the second is found. Below the first foot, or without a
        // character, the first section stands.
        if (section->ParentObjRef && section->ParentObjRef->transform().position2D().y <= y) {
            found = section.get();
        }
    }
    return found;
}

void HintManager::ShowHint(const TouchItLevel& section) {
    // A hint still running is ended first, so its sketches are gone and m_hintRoot is empty when
    // Restart shifts it to the previous one.
    ClearHint();
    m_hint = section.Hint;
    m_sectionRoot = section.ParentObjRef;
    m_running = true;
    m_playbacks = 0;
    m_progress = 0.0f;
    m_prevHintRoot.reset();
    Restart();
    SetLevelShown(false);
    Trace::Emit("hint", {{"action", "shown"}, {"section", section.Id}, {"points", m_hint.Points.size()},
                         {"playtime", Playtime()}});
}

void HintManager::Restart() {
    m_startTime = Time::unscaledTime();
    m_pointIndex = 0;
    m_fadePointIndex = -1;
    if (m_hint.Points.empty()) {
        return;
    }
    m_endTime = m_startTime + m_hint.Points.back().Time;
    m_prevPoint = WorldPoint(0);
    // At most two sketches are kept: the one from two playbacks ago goes, the last one is moved to
    // z 0.5, and a new one starts.
    if (GameObject* old = m_prevHintRoot.get()) {
        old->Destroy();
    }
    m_prevHintRoot = m_hintRoot;
    if (GameObject* behind = m_prevHintRoot.get()) {
        behind->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.5f));
    }
    m_hintRoot.reset();
    TouchDrawPhysics* draw = TouchDrawPhysics::Instance();
    if (draw != nullptr && HintParent) {
        m_hintRoot = draw->StartDrawHintObject(*HintParent).ref();
    }
}

std::optional<Rect> HintManager::SketchBounds() const {
    if (!m_running || m_hint.Points.empty()) {
        return std::nullopt;
    }
    Vector2 low = WorldPoint(0), high = low;
    for (size_t i = 1; i < m_hint.Points.size(); ++i) {
        const Vector2 p = WorldPoint(i);
        low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    const TouchDrawPhysics* draw = TouchDrawPhysics::Instance();
    const float radius = draw != nullptr ? draw->PointRadius() : 0.0f;
    return Rect{low.x - radius, low.y - radius, high.x - low.x + 2.0f * radius, high.y - low.y + 2.0f * radius};
}

Vector2 HintManager::WorldPoint(size_t index) const {
    const SerializableVector2& p = m_hint.Points[index].Position;
    const Vector2 local(p.x, p.y);
    return m_sectionRoot ? m_sectionRoot->transform().TransformPoint(local) : local;
}

void HintManager::Update() {
    if (!m_running) {
        return;
    }
    const float now = Time::unscaledTime();
    TouchDrawPhysics* draw = TouchDrawPhysics::Instance();
    if (m_pointIndex < m_hint.Points.size()) {
        const HintPoint& point = m_hint.Points[m_pointIndex];
        // After a slow frame the overdue points follow one per Update, and the restart below waits
        // until they have all been taken.
        if (now > m_startTime + point.Time) {
            const Vector2 p = WorldPoint(m_pointIndex);
            if (draw != nullptr && m_hintRoot) {
                // A Start point is joined to itself, so no line runs from the end of the stroke
                // before.
                draw->DrawHintObject(p, point.PointType == HintPointType::Start ? p : m_prevPoint);
            }
            if (point.PointType == HintPointType::End) {
                m_fadePointIndex = static_cast<int>(m_pointIndex);
            }
            m_prevPoint = p;
            ++m_pointIndex;
        }
    } else if (now > m_endTime + s_delayAtEnd && !m_hint.Points.empty()) {
        ++m_playbacks;
        Restart();
        Trace::Emit("hint", {{"action", "restarted"}, {"playbacks", m_playbacks}});
    }
    Recolour();
    const float length = m_endTime - m_startTime;
    // For a last point at 4 s this is 0.5 after 2 s, then stays at 1 through the closing pause.
    m_progress = m_hint.Points.empty() ? 0.0f : (length > 0.0f ? std::min((now - m_startTime) / length, 1.0f) : 1.0f);
}

void HintManager::Recolour() {
    GameObject* sketch = m_hintRoot.get();
    if (sketch == nullptr) {
        return;
    }
    const auto& children = sketch->transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* renderer = children[i]->GetComponent<Renderer>();
        if (renderer == nullptr) {
            continue;
        }
        // Counts on two children for each point: with an End at point 3, children 0 to 7 turn grey
        // and those from 8 on stay white. The blend starts from the present colour, so white's 1.0
        // goes to 0.95, then 0.905, towards 0.5.
        const bool drawing = static_cast<int>(i / 2) > m_fadePointIndex;
        renderer->SetColor(drawing ? Color::White() : Color::Lerp(renderer->color(), kGrey, s_fadeRate));
    }
}

void HintManager::ClearHint() {
    const bool wasRunning = m_running;
    m_running = false;
    if (GameObject* old = m_prevHintRoot.get()) {
        old->Destroy();
    }
    if (GameObject* current = m_hintRoot.get()) {
        current->Destroy();
    }
    m_prevHintRoot.reset();
    m_hintRoot.reset();
    m_progress = 0.0f;
    // ShowHint calls this even when no hint runs; then the level's renderers are left alone and
    // nothing is traced.
    if (wasRunning) {
        SetLevelShown(true);
        Trace::Emit("hint", {{"action", "cleared"}, {"playbacks", m_playbacks}, {"playtime", Playtime()}});
    }
}

void HintManager::SetLevelShown(bool shown) {
    SetRenderersEnabled(LevelParent.get(), shown);
    SetRenderersEnabled(ShapeParent.get(), shown);
    SetRenderersEnabled(FragmentParent.get(), shown);
}

}  // namespace qw
