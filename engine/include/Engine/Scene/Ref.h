#pragma once
// A non-owning, generation-checked handle to a GameObject or a Component. Get() gives the
// object while it lives and null once it has been destroyed, so "does the view still exist"
// is a real check and never a dangling pointer. Copying a Ref while a hierarchy is being
// cloned points it at the copy when its target lies inside the cloned hierarchy.
#include <type_traits>

#include "Engine/Scene/Object.h"

namespace Engine {

namespace Detail {
struct CloneMap;
// Set while Instantiate copies components: maps handles of the original hierarchy to the clone.
extern const CloneMap* activeCloneMap;
Handle RemapThroughClone(Handle handle);
inline Handle RemapDuringClone(Handle handle) { return activeCloneMap ? RemapThroughClone(handle) : handle; }
}  // namespace Detail

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->GetHandle() : Handle{}) {}
    Ref(T& object) : Ref(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(Detail::RemapDuringClone(other.GetHandle())) {}

    Ref(const Ref& other) : handle_(Detail::RemapDuringClone(other.handle_)) {}
    Ref& operator=(const Ref& other) {
        handle_ = other.handle_;
        return *this;
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // A handle of a more derived type, or null when the target is not one.
    template <typename U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    Handle handle_;
};

}  // namespace Engine
