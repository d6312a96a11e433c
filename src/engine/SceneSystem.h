#pragma once

namespace qw {

class GameObject;

// A scene-wide service the frame loop drives (the physics world, the
// renderer's bookkeeping). Systems are told of destroyed objects before
// the objects go, so they can drop what they hold for them.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One physics step of `dt` scaled seconds, after every FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace qw
