/*
 * Owns the objects of a scene, runs their component hooks in order each frame and tears them down.
 * While m_inFrame is set, a destroy request only marks and queues its target, so pointers held by
 * running hooks stay valid until FlushDestroyed at the end of the frame; outside a frame it acts
 * at once. Two flags track an object's end: m_destroyed hides it from lookups and hooks, and
 * m_tornDown keeps DestroyNow from tearing it down twice and lets it leave m_objects.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/MainThreadQueue.h"
#include "engine/Time.h"

namespace qw {

Scene* Scene::s_active = nullptr;

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
    // A scene that SetActive has already replaced must not clear the pointer to its successor.
    if (s_active == this) {
        s_active = nullptr;
    }
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, name);
    GameObject* raw = object.get();
    m_objects.push_back(std::move(object));
    if (parent != nullptr) {
        // Passing false keeps the local values, so the new object is placed relative to its parent
        // instead of holding its world position.
        raw->transform().SetParent(parent, false);
    }
    return raw;
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->m_destroyed) {
        return;
    }
    if (m_inFrame) {
        std::vector<GameObject*> all;
        object->CollectDescendants(all);
        // Marking everything now keeps later hooks of this frame away from these objects. Those
        // already marked are in the queue and must not enter it twice.
        for (GameObject* o : all) {
            if (!o->m_destroyed) {
                o->m_destroyed = true;
                m_pendingObjects.push_back(o);
            }
        }
        return;
    }
    DestroyNow(object);
}

void Scene::DestroyComponent(Component* component) {
    if (component == nullptr || component->m_destroyed) {
        return;
    }
    if (m_inFrame) {
        component->m_destroyed = true;
        m_pendingComponents.push_back(component);
        return;
    }
    // Set before the hook, so a request for the same component made inside OnDestroy returns at
    // the top instead of recursing.
    component->m_destroyed = true;
    component->OnDestroy();
    auto& list = component->m_gameObject->m_components;
    list.erase(std::remove_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; }),
               list.end());
}

void Scene::DestroyNow(GameObject* object) {
    std::vector<GameObject*> raw;
    object->CollectDescendants(raw);
    // Held so that hooks destroying other objects cannot free these under us.
    std::vector<std::shared_ptr<GameObject>> all;
    all.reserve(raw.size());
    for (GameObject* o : raw) {
        all.push_back(o->shared_from_this());
    }
    // Deepest first, so children go before the parents they hang from.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = it->get();
        // A hook run earlier in this loop may have destroyed this object through a nested
        // DestroyNow.
        if (o->m_tornDown) {
            continue;
        }
        o->m_destroyed = true;
        o->m_tornDown = true;
        // Indexed, with the size read again each time, because a hook may add components while
        // this runs.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            c->m_destroyed = true;
            c->OnDestroy();
        }
        for (auto& system : m_systems) {
            system->OnObjectDestroyed(*o);
        }
    }
    // Links and components go in a second pass so that an OnDestroy hook above can still reach its
    // parent and the components there.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = it->get();
        o->transform().DetachFromParent();
        // Children from this batch have detached themselves by now. One attached while the hooks
        // ran would still be here, and it becomes a root instead of keeping a dangling parent.
        for (GameObject* child : o->transform().m_children) {
            child->transform().m_parent = nullptr;
            ++Transform::s_globalStamp;  // poses worked out through the parent are stale
        }
        o->transform().m_children.clear();
        o->m_components.clear();
    }
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const std::shared_ptr<GameObject>& o) { return o->m_tornDown; }),
                    m_objects.end());
}

void Scene::FlushDestroyed() {
    // Destroying may request more destruction (OnDestroy hooks); loop until quiet.
    while (!m_pendingObjects.empty() || !m_pendingComponents.empty()) {
        // Taken out first, so that requests made by the hooks below collect in a fresh list for
        // the next pass.
        auto components = std::move(m_pendingComponents);
        m_pendingComponents.clear();
        for (Component* c : components) {
            GameObject* owner = c->m_gameObject;
            if (owner->m_destroyed) {
                continue;  // goes with its object below
            }
            c->OnDestroy();
            auto& list = owner->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        // Hold every pending object alive until all of them are torn down.
        std::vector<std::shared_ptr<GameObject>> objects;
        objects.reserve(m_pendingObjects.size());
        for (GameObject* o : m_pendingObjects) {
            objects.push_back(o->shared_from_this());
        }
        m_pendingObjects.clear();
        const bool wasInFrame = m_inFrame;
        // Switched off for the teardown, so a Destroy call made by these hooks acts at once. One
        // made by the component hooks above was still queued.
        m_inFrame = false;
        for (const auto& o : objects) {
            // Destroying a parent with two children queues three entries; tearing down the parent
            // takes all three, and the other two are skipped here.
            if (!o->m_tornDown) {
                DestroyNow(o.get());
            }
        }
        m_inFrame = wasInFrame;
    }
}

void Scene::Clear() {
    const bool wasInFrame = m_inFrame;
    m_inFrame = false;
    // The queues hold raw pointers into objects about to be freed, so they are emptied before the
    // teardown starts.
    m_pendingObjects.clear();
    m_pendingComponents.clear();
    while (!m_objects.empty()) {
        // Roots only; children go with them.
        GameObject* root = nullptr;
        for (const auto& o : m_objects) {
            if (o->transform().parent() == nullptr) {
                root = o.get();
                break;
            }
        }
        // Without a root in the list the first object is taken, so the loop still makes progress.
        if (root == nullptr) {
            root = m_objects.front().get();
        }
        DestroyNow(root);
    }
    // Comes after the teardown so that routines started by OnDestroy hooks are cancelled as well.
    m_routines.CancelAll();
    m_inFrame = wasInFrame;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : m_objects) {
        if (!o->m_destroyed && o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects) {
        if (!o->m_destroyed && o->tag() == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

void Scene::StartPending() {
    ForEachActiveComponent([](Component& c) {
        if (!c.m_started) {
            // Set before the call so that Start runs once. A component that is disabled or on an
            // inactive object is not visited and gets its Start in a later pass.
            c.m_started = true;
            c.Start();
        }
    });
}

void Scene::Frame(float unscaledDelta) {
    m_inFrame = true;
    // The clock moves first, so queued work, Start and the updates all read this frame's time.
    Time::BeginFrame(unscaledDelta);
    MainThreadQueue::RunPending();
    StartPending();
    while (Time::ConsumeFixedStep()) {
        Time::BeginFixedStep();
        ForEachActiveComponent([](Component& c) {
            if (c.m_started) {
                c.FixedUpdate();
            }
        });
        if (m_physicsAuto) {
            for (auto& system : m_systems) {
                system->FixedStep(Time::fixedDeltaTime());
            }
        }
        Time::EndFixedStep();
        // Components made during this step get their Start before the next step or the coming
        // Update.
        StartPending();
    }
    // Components made during this frame's updates start next frame, before
    // their first Update, never after it.
    ForEachActiveComponent([](Component& c) {
        if (c.m_started) {
            c.Update();
        }
    });
    m_routines.Tick();
    ForEachActiveComponent([](Component& c) {
        if (c.m_started) {
            c.LateUpdate();
        }
    });
    FlushDestroyed();
    m_inFrame = false;
}

void Scene::SendApplicationFocus(bool focus) {
    // There is no m_started check, so a component can receive this before its Start; the same
    // holds for the pause hook.
    ForEachActiveComponent([focus](Component& c) { c.OnApplicationFocus(focus); });
}

void Scene::SendApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace qw
