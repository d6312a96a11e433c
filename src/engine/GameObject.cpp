/*
 * Carries changes of activity and parent through the object tree to the components' hooks.
 * SetActive compares the effective state before and after the flag changes, and the hooks go down
 * the subtree only if it flipped. Destruction is handed to the scene.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace qw {

namespace {
uint64_t g_nextObjectId = 1;
}

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_id(g_nextObjectId++), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->m_transform.parent()) {
        if (!o->m_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // no hook runs.
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    NotifyActiveChanged(wasActive);
}

void GameObject::NotifyActiveChanged(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        SendActiveHooks(nowActive, true);
    }
}

// isRoot exempts the object whose flag was just changed: when switched off, its own flag is
// already false, yet its components still need OnDisable.
void GameObject::SendActiveHooks(bool nowActive, bool isRoot) {
    // A descendant switched off on its own stays inactive, and so does its subtree.
    if (!isRoot && !m_activeSelf) {
        return;
    }
    // Indexing with a fresh size each pass copes with a hook that adds a component and reallocates
    // the vector.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed || !c->m_enabled) {
            continue;
        }
        if (nowActive) {
            c->OnEnable();
        } else {
            c->OnDisable();
        }
    }
    const auto children = m_transform.children();  // hooks may re-parent
    for (GameObject* child : children) {
        child->SendActiveHooks(nowActive, false);
    }
}

void GameObject::CollectDescendants(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* child : m_transform.children()) {
        child->CollectDescendants(out);
    }
}

bool GameObject::RegisterComponent(std::shared_ptr<Component> component) {
    // Awake may destroy this object outright; hold both until we are done.
    auto keepObject = shared_from_this();
    auto keepComponent = component;
    component->m_gameObject = this;
    m_components.push_back(std::move(component));
    keepComponent->Awake();
    if (keepComponent->m_destroyed) {
        return !m_tornDown;
    }
    // On an inactive object OnEnable is left to SendActiveHooks, which calls it once the object
    // becomes active.
    if (keepComponent->isActiveAndEnabled()) {
        keepComponent->OnEnable();
    }
    return true;
}

void GameObject::NotifyParentChanged() {
    // The subtree is gathered before any hook runs, so re-parenting inside a hook does not disturb
    // the walk.
    std::vector<GameObject*> objects;
    CollectDescendants(objects);
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            if (!o->m_components[i]->m_destroyed) {
                o->m_components[i]->OnTransformParentChanged();
            }
        }
    }
}

void GameObject::Destroy() { m_scene.Destroy(this); }

void GameObject::DestroyComponent(Component* component) { m_scene.DestroyComponent(component); }

}  // namespace qw
