#pragma once

#include <cstddef>
#include <memory>

namespace qw {

// A weak handle to a scene object or component. Once the target has been
// destroyed (at the end of the frame it was destroyed in), the handle reads
// as empty, so "does it still exist" is one check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& target) : m_target(target) {}
    template <class U>
    Ref(const Ref<U>& other) : m_target(other.weak()) {}

    T* get() const { return m_target.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !m_target.expired(); }
    void reset() { m_target.reset(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::weak_ptr<T>& weak() const { return m_target; }

private:
    std::weak_ptr<T> m_target;
};

// A handle to something owned through shared_from_this (objects, components).
template <class T>
Ref<T> RefTo(T* target) {
    if (target == nullptr) {
        return {};
    }
    return Ref<T>(std::static_pointer_cast<T>(target->shared_from_this()));
}

}  // namespace qw
