#pragma once

#include <memory>

#include "engine/Ref.h"

namespace qw {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a scene object. The scene calls the hooks:
//   Awake        when the component is added (created)
//   Start        once, before its first Update, when enabled and active
//   FixedUpdate  before every physics step
//   Update       every frame;  LateUpdate after every Update of the frame
//   OnCollision* / OnTrigger*  after the physics step that found the contact
//   OnDestroy    when it (or its object) is destroyed
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return m_destroyed; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_started = false;
    bool m_destroyed = false;
};

}  // namespace qw
