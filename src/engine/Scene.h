#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routines.h"
#include "engine/SceneSystem.h"

namespace qw {

// Owns every scene object and drives one frame at a time:
//   main-thread queue, Start, physics steps (FixedUpdate then the systems),
//   Update, routines, LateUpdate, then the destructions requested this frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game is running; set by whoever creates it.
    static Scene* Active() { return s_active; }
    static void SetActive(Scene* scene) { s_active = scene; }

    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void DestroyComponent(Component* component);
    // Destroys everything at once (end of the scene).
    void Clear();

    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    size_t objectCount() const { return m_objects.size(); }
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return m_objects; }

    // Advances the clock by `unscaledDelta` real seconds and runs one frame.
    void Frame(float unscaledDelta);
    bool isRunningFrame() const { return m_inFrame; }

    Routines& routines() { return m_routines; }

    // Systems live as long as the scene; the first added is stepped first.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = system.get();
        m_systems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : m_systems) {
            if (auto* typed = dynamic_cast<T*>(s.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // Physics stepping on or off; FixedUpdate still runs while off.
    void SetPhysicsAutoSimulation(bool on) { m_physicsAuto = on; }
    bool physicsAutoSimulation() const { return m_physicsAuto; }

    // Sends the app focus and pause hooks to every component.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);

    // Runs fn on every live component of every active object.
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn);

private:
    void StartPending();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);

    static Scene* s_active;
    std::vector<std::shared_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_pendingObjects;
    std::vector<Component*> m_pendingComponents;
    std::vector<std::unique_ptr<SceneSystem>> m_systems;
    Routines m_routines;
    bool m_inFrame = false;
    bool m_physicsAuto = true;
};

template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn) {
    // Index loops: hooks may create objects and components as they run.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject* object = m_objects[i].get();
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        for (size_t j = 0; j < object->components().size(); ++j) {
            Component* c = object->components()[j].get();
            if (c->isDestroyed() || !c->enabled()) {
                continue;
            }
            fn(*c);
        }
    }
}

}  // namespace qw
