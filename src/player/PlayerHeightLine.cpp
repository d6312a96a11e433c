/*
 * Draws a line with a metre label at the greatest height reached in the level and stores that
 * height as level progress. ResetHeight loads the stored value, SetHeight raises the target, and
 * Draw moves the shown height towards it and places line and label. Draw runs in the same update
 * phase as the camera, because both objects are positioned and sized from the camera's view. Three
 * values matter: the height shown now, the height a rise began at and the height it aims for.
 */
#include "player/PlayerHeightLine.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "input/CameraTargeter.h"
#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "level/LevelProgress.h"
#include "level/LevelSavePoint.h"
#include "player/HeightRise.h"

namespace qw {

namespace {

// Loading and saving both use this key, so they reach the same record; it follows the current
// level at the time of the call.
std::string CurrentLevelKey() { return LevelCatalogue::GetLevelKey(LevelManager::CurrentLevelNumber(), GameMode::None); }

}  // namespace

PlayerHeightLine& PlayerHeightLine::AddTo(GameObject& host) {
    Scene& scene = host.scene();
    GameObject* lineObject = scene.CreateObject("Height Line");
    // In front of the level, so no wall hides it.
    lineObject->transform().SetLocalPosition(Vector3(0.0f, 0.0f, s_lineDepth));
    auto* line = lineObject->AddComponent<LineRenderer>();
    // Lies around its own origin, so Draw can keep it across the view by moving it to the camera's
    // x.
    line->SetPoints({{-s_lineHalfLength, 0.0f}, {s_lineHalfLength, 0.0f}});
    line->SetColors(s_lineColor, s_lineColor);
    line->SetSortingOrder(50);

    // The label lives in the world with the line, so the character passes in
    // front of both; its size and margin are kept in pixels as the view zooms.
    GameObject* container = scene.CreateObject("Height Text Container");
    container->transform().SetLocalPosition(Vector3(0.0f, 0.0f, s_lineDepth));
    GameObject* textObject = scene.CreateObject("Height Text", container);
    auto* text = textObject->AddComponent<TextRenderer>();
    text->SetFont(PlayerHeightLine::s_labelFace);
    text->SetAlignment(TextAlignment::Left);
    text->SetColor(s_labelColor);

    auto* heightLine = host.AddComponent<PlayerHeightLine>();
    heightLine->Line = RefTo(line);
    heightLine->HeightTextContainer = container->ref();
    heightLine->HeightText = RefTo(text);
    return *heightLine;
}

std::string PlayerHeightLine::MetresLabel(float metres) {
    float whole = std::round(metres);
    // A half goes to the even neighbour, as banker's rounding does.
    if (std::fabs(metres - std::trunc(metres)) == 0.5f) {
        // Doubling a rounded half lands on an even number: 2.5 gives 2 * round(1.25) = 2, where
        // round alone would give 3, and 3.5 gives 2 * round(1.75) = 4.
        whole = 2.0f * std::round(metres / 2.0f);
    }
    return std::to_string(static_cast<long long>(whole)) + "m";
}

// The target is set along with the height, or SetHeight would go on comparing with the old one.
// The line jumps to the stored value without a rise.
void PlayerHeightLine::ResetHeight() {
    m_height = LevelProgress::GetLevelMaxHeight(CurrentLevelKey());
    m_heightTarget = m_height;
    m_moving = false;
}

void PlayerHeightLine::SetHeight(float height, bool save) {
    // Compares with the target, not the height shown, so a lower value arriving during a rise does
    // not pull the line back. An equal height is ignored too, and then nothing is saved even if
    // asked.
    if (height <= m_heightTarget) {
        return;
    }
    m_heightTarget = height;
    // A running rise keeps its start and simply aims higher.
    if (!m_moving) {
        m_moving = true;
        m_heightStart = m_height;
        m_startTime = Time::unscaledTime();
    }
    if (save) {
        SaveHeight();
    }
}

void PlayerHeightLine::SaveHeight() {
    // During a rise the target is the height really reached and the shown one only lags behind: at
    // 12 on the way from 10 to 14, this stores 14.
    LevelProgress::SetLevelMaxHeight(CurrentLevelKey(), m_moving ? m_heightTarget : m_height);
}

// Only hides the objects. Draw still runs, so a rise goes on unseen and the line is up to date
// when it returns.
void PlayerHeightLine::SetActive(bool active) {
    const bool shown = active && ShowHeightLine;
    if (GameObject* container = HeightTextContainer.get()) {
        container->SetActive(shown);
    }
    if (LineRenderer* line = Line.get()) {
        line->gameObject().SetActive(shown);
    }
}

void PlayerHeightLine::Awake() {
    SingletonComponent<PlayerHeightLine>::Awake();
    // A component that is not the registered instance does not listen for checkpoints.
    if (Instance() == this) {
        LevelCheckpointListener::Connect(this);
    }
}

void PlayerHeightLine::OnDestroy() {
    LevelCheckpointListener::Disconnect(this);
    SingletonComponent<PlayerHeightLine>::OnDestroy();
}

void PlayerHeightLine::Start() {
    ResetHeight();
    Draw();
}

void PlayerHeightLine::FixedUpdate() {
    // Together with the same check in LateUpdate, this draws in the phase the camera uses. In the
    // other one the label and line would be placed from a view that is about to change.
    if (CameraTargeter::UpdateType() == CameraUpdateType::FixedUpdate) {
        Draw();
    }
}

void PlayerHeightLine::LateUpdate() {
    if (CameraTargeter::UpdateType() == CameraUpdateType::LateUpdate) {
        Draw();
    }
}

void PlayerHeightLine::Draw() {
    if (m_moving) {
        // Comes before the camera check, so the height advances even when there is nothing to draw
        // with.
        m_height = HeightRise::Step(m_heightStart, m_heightTarget, m_startTime, s_movementDuration, MovementCurve, m_moving);
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    if (TextRenderer* text = HeightText.get()) {
        text->SetText(MetresLabel(m_height));
    }
    // Turns pixel sizes into world sizes, so they look the same at any zoom: at 100 pixels per
    // unit, a width of 2 pixels is 0.02 units.
    const float unitsPerPixel = 1.0f / camera->pixelsPerUnit();
    if (GameObject* container = HeightTextContainer.get()) {
        // Only x is taken from the screen point, which keeps the label at the left margin; its
        // height comes from the line.
        const float left = camera->ScreenToWorldPoint({s_labelMarginPixels, 0.0f}).x;
        container->transform().SetPosition(Vector3(left, m_height, container->transform().position().z));
    }
    if (TextRenderer* text = HeightText.get()) {
        text->SetHeight(s_labelHeightPixels * unitsPerPixel);
        // Just above the line, so the line itself stays visible under it.
        text->transform().SetLocalPosition(Vector2(0.0f, s_labelHeightPixels * 0.6f * unitsPerPixel));
    }
    if (LineRenderer* line = Line.get()) {
        Transform& lineTransform = line->transform();
        lineTransform.SetPosition(Vector3(camera->transform().position2D().x, m_height, lineTransform.position().z));
        line->SetWidth(s_lineWidthPixels * unitsPerPixel);
    }
}

}  // namespace qw
