/*
 * Runs a checkpoint from its restore to its activation. Attach puts the component on the marker
 * and fills in its Record, from which Start builds the trigger circle, the pin and the dot and
 * sets them on the ground below. When a character enters the trigger, Activate moves the spawn
 * point and banks the running counts, and SaveProgress then stores the collectables and saves the
 * record. Update only animates the pin: it bobs while idle and spins and fades out once the point
 * is reached. Textures are drawn in code and shared by all save points.
 */
#include "level/LevelSavePoint.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "flow/GameStateManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelCheckpointListener.h"
#include "level/LevelCharacter.h"
#include "level/LevelManager.h"
#include "level/LevelSavePointObject.h"
#include "level/SavePointLook.h"
#include "persist/DataStore.h"

namespace qw {

namespace {

// How far below the marker PlaceOnSurface looks for ground, in world units.
constexpr float kRayLength = 100.0f;

// A map pin: a round head over a point, with a white eye.
std::shared_ptr<Texture> PinTexture() {
    // The lambda runs once, on the first call; later pins share the same texture.
    static std::shared_ptr<Texture> texture = [] {
        const int w = 32, h = 48;
        const float cx = 16.0f, cy = 15.0f, r = 13.0f;
        const Color body{1.0f, 0.55f, 0.15f, 1.0f}, edge{0.55f, 0.25f, 0.05f, 1.0f};
        PixelBuffer pixels(w, h);
        pixels.Fill(Color::Clear());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Distances are measured from the pixel's centre, hence the half.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float d = std::hypot(px - cx, py - cy);
                // Below the head the sides narrow linearly to the tip.
                const float halfWidth = py > cy ? r * (static_cast<float>(h) - py) / (static_cast<float>(h) - cy) : 0.0f;
                // A pixel belongs to the pin if it lies in the head's circle or within the
                // narrowing sides. At py = 31.5 the half width is 13 * 16.5 / 33 = 6.5, and it
                // reaches 0 at py = 48, the tip.
                const bool inside = d <= r || std::fabs(px - cx) <= halfWidth;
                if (!inside) {
                    continue;
                }
                // The rim is 2 pixels wide: along the circle in the upper half of the head, and
                // along the narrowing sides below its centre. The test on d keeps the side rim
                // from being drawn across the inside of the head.
                const bool border = d > r - 2.0f && (py <= cy || std::fabs(px - cx) > halfWidth - 2.0f);
                pixels.SetPixel(x, y, d <= 5.0f ? Color::White() : border ? edge : body);
            }
        }
        return Texture::Create(std::move(pixels), "checkpoint-pin");
    }();
    return texture;
}

std::shared_ptr<Texture> DotTexture() {
    static std::shared_ptr<Texture> texture = Texture::Create(PixelBuffer::SoftCircle(32, Color::White(), 0.6f), "checkpoint-dot");
    return texture;
}

bool InSandbox() { return LevelCatalogue::CurrentMode() == GameMode::Sandbox; }

}  // namespace

LevelSavePoint* LevelSavePoint::Attach(GameObject& marker, LevelSavePointObject& record) {
    auto* point = marker.AddComponent<LevelSavePoint>();
    // Copied before the link is set, so the copy does not refer back to the point itself. It must
    // be filled before Start, which reads the circle and the id from it, and later changes to the
    // section's record do not reach it.
    point->Record = record;
    record.Ref = RefTo(point);
    return point;
}

void LevelSavePoint::SaveProgress() {
    if (LevelCharacter* players = LevelCharacter::Connected()) {
        players->StoreCollectables();
    }
    if (LevelCheckpointListener* listener = LevelCheckpointListener::Connected()) {
        listener->OnProgressBanked();
    }
    // Saved last, so that what the two steps above put into the record is written with it. Either
    // of them may be absent without stopping the save.
    DataStore::Save();
}

bool LevelSavePoint::IsPassed() const {
    if (InSandbox()) {
        const DataStore* store = DataStore::Instance();
        return store != nullptr && Record.Id == store->SandboxSpawnPointId;
    }
    const LevelManager* levels = LevelManager::Instance();
    // Ids are compared by order: with spawn point 3, points 1 to 3 are passed and 4 is not.
    // Without a level manager the spawn point counts as 0.
    return Record.Id <= (levels != nullptr ? levels->SpawnPointId() : 0);
}

void LevelSavePoint::Start() {
    m_characterLayer = PhysicsLayers::NameToLayer("Characters");
    m_objectsLayerMask = PhysicsLayers::GetMask({"Object"});
    m_collider = gameObject().AddComponent<CircleCollider>();
    m_collider->SetIsTrigger(true);
    m_collider->SetOffset(Record.TriggerOffset);
    m_collider->SetRadius(Record.Radius);
    CreateVisual();
    // Needs the sprites made by CreateVisual. A point already passed when the level is built shows
    // just its dot, at the passed opacity.
    if (IsPassed()) {
        m_pinSprite->SetVisible(false);
        m_dotSprite->SetColor(Color::White().WithAlpha(SavePointLook::Game().PassedDotAlpha));
    }
    PlaceOnSurface();
    // Taken after PlaceOnSurface has moved the pin, because Update bobs around this position;
    // taken earlier, the first idle frame would pull the pin back off the ground.
    m_pinPosition = m_pinSprite->transform().localPosition();
}

void LevelSavePoint::CreateVisual() {
    Scene& scene = gameObject().scene();
    GameObject* visual = scene.CreateObject("CheckpointPin", &gameObject());
    GameObject* pin = scene.CreateObject("Pin", visual);
    pin->transform().SetLocalPosition(Vector3(0, SavePointLook::Game().PinHeight, 0));
    m_pinSprite = pin->AddComponent<SpriteRenderer>();
    m_pinSprite->SetTexture(PinTexture());
    m_pinSprite->SetSize(SavePointLook::Game().PinSize);
    // The dot hangs under a holder of its own, which PlaceOnSurface moves and tilts. The pin is a
    // sibling of that holder and so stays upright on a slope.
    GameObject* dotHolder = scene.CreateObject("DotHolder", visual);
    GameObject* dot = scene.CreateObject("Dot", dotHolder);
    m_dotSprite = dot->AddComponent<SpriteRenderer>();
    m_dotSprite->SetTexture(DotTexture());
    m_dotSprite->SetSize(SavePointLook::Game().DotSize);
    m_dotSprite->SetColor(Color::White().WithAlpha(SavePointLook::Game().DotAlpha));
    m_visual = visual->ref();
    m_dotObject = dotHolder->ref();
}

void LevelSavePoint::PlaceOnSurface() {
    const Vector2 origin = transform().position2D();
    const RaycastHit hit =
        PhysicsWorld::Of(gameObject().scene()).Raycast(origin, Vector2(0, -1), kRayLength, m_objectsLayerMask, false);
    if (!hit) {
        return;  // nothing below: the template's own placement stays
    }
    Transform& dot = m_dotObject->transform();
    dot.SetPosition(Vector2(hit.point.x, hit.point.y - SavePointLook::Game().DotDrop));
    // The angle between the surface normal and straight up: a flat floor with normal (0, 1) gives
    // 0, and a slope with normal (-0.71, 0.71) gives 45 degrees. It is added to the rotation the
    // holder already has.
    const float tilt = std::atan2(-hit.normal.x, hit.normal.y) * 180.0f / 3.14159265f;
    dot.SetRotation(dot.rotation() + tilt);
    Transform& pin = m_pinSprite->transform();
    pin.SetPosition(Vector3(hit.point.x, hit.point.y + SavePointLook::Game().PinHeight, pin.position().z));
}

void LevelSavePoint::Update() {
    if (m_pinSprite == nullptr) {
        return;  // made during this frame's updates (a reload): Start comes next frame
    }
    const float step = Time::deltaTime() * Time::timeScale();
    Transform& pin = m_pinSprite->transform();
    if (m_spinning) {
        m_spinAngle += step * SavePointLook::Game().SpinSpeed;
        // The turn is faked by squeezing the width with the cosine: full at 0 degrees, half at 60,
        // nothing at 90, and mirrored beyond that.
        pin.SetLocalScale(Vector2(std::cos(m_spinAngle * 3.14159265f / 180.0f), 1.0f));
        const float t = (Time::time() - m_spinningStartTime) / SavePointLook::Game().SpinDuration;
        if (t > 1.0f) {
            m_spinning = false;
            m_spinAngle = 0.0f;
            pin.SetLocalScale(Vector2(1.0f, 1.0f));
            // A frame rarely lands exactly on t = 1, so the last fade step can leave some opacity;
            // it is set to 0 here. The idle bobbing then goes on with the pin invisible.
            m_pinSprite->SetColor(Color::White().WithAlpha(0.0f));
        } else {
            m_pinSprite->SetColor(Color::White().WithAlpha(1.0f - t));
        }
        return;
    }
    const float bob = SavePointLook::Game().BobHeight;
    // The extra bob lifts the sine's range from -bob..bob to 0..2 * bob, so with a height of 0.1
    // the pin moves between 0 and 0.2 above its resting place and does not dip into the ground.
    pin.SetLocalPosition(
        Vector3(m_pinPosition.x, m_pinPosition.y + std::sin(m_idleAngle) * bob + bob, m_pinPosition.z));
    m_idleAngle += step * SavePointLook::Game().IdleSpeed;
    if (m_idleAngle > 360.0f) {
        m_idleAngle = 0.0f;
    }
}

void LevelSavePoint::OnTriggerEnter(Collider& other) {
    // IsPassed has to be asked before Activate, which makes this point the current one.
    if (other.gameObject().layer() != m_characterLayer || m_activated || IsPassed()) {
        return;
    }
    Logger::Log("New save point reached: " + std::to_string(Record.Id));
    m_activated = true;
    m_spinning = true;
    m_spinningStartTime = Time::time();
    m_dotSprite->SetColor(Color::White().WithAlpha(SavePointLook::Game().ReachedDotAlpha));
    // Must precede SaveProgress: in the sandbox the new spawn point is kept in the record that
    // SaveProgress writes.
    Activate();
    SaveProgress();
}

void LevelSavePoint::Activate() {
    if (InSandbox()) {
        if (DataStore* store = DataStore::Instance()) {
            store->SandboxSpawnPointId = Record.Id;
        }
    } else if (LevelManager* levels = LevelManager::Instance()) {
        levels->SetSpawnPointId(Record.Id);
    }
    GameStateManager* flow = GameStateManager::Instance();
    if (flow == nullptr) {
        return;
    }
    // Only the split between banked and running counts moves.
    flow->BankLaunches();
    // The running time is added before the timer is reset, or it would be lost: 40 s banked and
    // 12.5 s running become 52.5 s banked.
    flow->StoredPlaytime += flow->Playtime();
    flow->ResetTimer();
    // Emitted last, so the trace carries the totals with this stretch already banked.
    Trace::Emit("checkpoint", {{"id", Record.Id}, {"time", flow->StoredPlaytime}, {"jumps", flow->StoredJumpCount}});
}

}  // namespace qw
