/*
 * Runs one session on process-wide state: Start sets the data directory, date, random generator,
 * clocks and input before the scene is built, Step advances a frame, and Stop tears the scene
 * down. The m_started flag makes Stop do nothing before a Start or after an earlier Stop.
 */
#include "app/GameSession.h"

#include "app/GameScene.h"
#include "engine/DataDirectory.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "persist/DataStore.h"
#include "persist/DateHelper.h"
#include "ui/UICanvas.h"
#include "ui/Widget.h"

namespace qw {

GameSession::~GameSession() { Stop(); }

void GameSession::Start(const Options& options, int width, int height) {
    m_width = width;
    m_height = height;
    m_frame = 0;
    if (!options.dataDir.empty()) {
        DataDirectory::Set(options.dataDir);
    }
    if (!options.date.empty()) {
        DateHelper::SetOverride(options.date);
    }
    Random::InitState(options.seed.value_or(0));
    Time::Reset();
    Input::Reset();
    Scene::SetActive(&m_scene);
    // Set before Build, so that when Build throws, Stop still clears the half-built scene.
    m_started = true;
    GameScene::Build(m_scene, width, height, options);
}

void GameSession::Stop() {
    if (!m_started) {
        return;
    }
    m_scene.Clear();
    // Quitting waits for the last save to reach the disk.
    DataStore::Flush();
    if (Scene::Active() == &m_scene) {
        Scene::SetActive(nullptr);
    }
    m_started = false;
}

void GameSession::Step(float frameTime) {
    if (m_script) {
        // World positions go through the camera as the previous frame left it, or pass unchanged
        // without one. A named widget yields its middle: x 100 and width 40 give 120.
        m_script->FeedFrame(m_frame, [](Vector2 world) {
            const Camera* camera = Camera::Main();
            return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
        }, [](const std::string& name) -> std::optional<Vector2> {
            const Widget* widget = UICanvas::FindVisible(name);
            if (widget == nullptr) {
                return std::nullopt;
            }
            const Rect& r = widget->ScreenRect();
            return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        });
    }
    Input::BeginFrame();
    m_scene.Frame(frameTime);
    if (Camera* camera = Camera::Main()) {
        camera->SetPixelSize(m_width, m_height);
    }
    ++m_frame;
}

}  // namespace qw
