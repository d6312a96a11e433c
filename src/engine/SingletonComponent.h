#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace qw {

// A manager with one live instance. The first one created sets Instance; a
// second one destroys its own scene object.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() { return s_instance; }

    void Awake() override;
    void OnDestroy() override {
        if (s_instance == this) {
            s_instance = nullptr;
        }
    }

private:
    static inline T* s_instance = nullptr;
};

template <class T>
void SingletonComponent<T>::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        gameObject().Destroy();
        return;
    }
    s_instance = static_cast<T*>(this);
}

}  // namespace qw
