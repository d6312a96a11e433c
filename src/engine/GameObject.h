#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace qw {

class Scene;

// A scene object: name, layer, tag, active flag, transform and components.
// Owned by its scene; reached elsewhere through Ref<GameObject>.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    uint64_t id() const { return m_id; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return m_scene; }

    // Requests destruction of this object, its children and components:
    // deferred to the end of the frame while the scene runs.
    void Destroy();
    bool isDestroyed() const { return m_destroyed; }

    // Adds and wakes a component. Null when its Awake destroyed it at once
    // (a duplicate manager outside a frame).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;  // this object first, then ancestors
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;  // this object and descendants

    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

    // Destroys one component (deferred like objects while the scene runs).
    void DestroyComponent(Component* component);

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

private:
    friend class Scene;
    friend class Transform;
    // False when the component's Awake destroyed it (a duplicate manager does).
    bool RegisterComponent(std::shared_ptr<Component> component);
    void NotifyParentChanged();
    void NotifyActiveChanged(bool wasActive);
    void SendActiveHooks(bool nowActive, bool isRoot);
    void CollectDescendants(std::vector<GameObject*>& out);

    Scene& m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    uint64_t m_id;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_tornDown = false;
    Transform m_transform;
    std::vector<std::shared_ptr<Component>> m_components;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    return RegisterComponent(std::move(component)) ? raw : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->m_destroyed) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (c->m_destroyed) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->m_transform.parent()) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> out = GetComponents<T>();
    for (const GameObject* child : m_transform.children()) {
        auto more = child->GetComponentsInChildren<T>();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace qw
