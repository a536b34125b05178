#pragma once
// A node of the scene graph: a name, an active flag, a transform, ordered children and
// components. A GameObject is owned by its parent (or, as a root, by its scene); everything
// else holds Ref<GameObject>.
//
// Active state: ActiveSelf is the object's own flag; ActiveInHierarchy also needs every
// parent active and the scene loaded. Objects of a scene that is still being built, and
// object templates, are never active in the hierarchy: their components do not wake.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class Scene;

namespace Detail {
// One distinct address per component type: the key of GetComponent's per-object cache.
template <typename T>
inline char componentLookupKey = 0;
}  // namespace Detail

class GameObject final : public Object {
public:
    // A new active object: under `parent` when given, else a root object of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    static GameObject& Create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        NamesChanged();
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable (or OnDisable, stopping routines) of the subtree synchronously.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    GameObject& Root();
    // Moves the object under `parent` (null: a root of its scene) as its last child. With
    // worldPositionStays the world position, rotation and scale are kept. An object waiting to
    // be destroyed over frames (see DestroyOverFrames) is left where it is.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Detaches every child at once; they become roots of the scene.
    void DetachChildren();

    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_.at(index); }
    std::vector<GameObject*> Children() const;  // a snapshot, safe to change the graph meanwhile
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A direct child by name, or null.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by relative path ("TextModule/Text"), or null.
    GameObject* Find(std::string_view path) const;
    // "Root/Panel/Button".
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // By registered type name, short or full (see ComponentRegistry); throws std::invalid_argument
    // with "Unknown component type: <name>" when nothing is registered under it.
    Component& AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Self first, then depth first in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first T of GetComponentsInChildren's order that `accept` takes, or null; stops there.
    template <typename T, typename Accept>
    T* FindComponentInChildren(bool includeInactive, const Accept& accept) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Whether any of its components is of one of these EngineKind bits.
    bool HasComponentOfKind(std::uint32_t kinds) const { return (engineKinds_ & kinds) != 0; }

    // Calls the method registered under `name` on every component of this object. False when none had one.
    bool SendMessage(std::string_view name);

    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class Cloner;
    GameObject(std::string name, Scene& scene);

    Component& Attach(std::unique_ptr<Component> component, Component::CloneFunction cloner);
    void RefreshActive();
    void Activate();
    void Deactivate();
    void AppendChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> TakeFromParent();
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Every change to the component list drops the cached lookups and sums up the kinds again.
    void ForgetLookups() const {
        nearLookupCount_ = 0;
        moreLookups_.clear();
        engineKinds_ = 0;
        for (const auto& c : components_) engineKinds_ |= c->engineKinds_;
    }

    // GetComponent<T>'s answers, found or null: a frame asks the same objects for the same
    // components many times over, and each dynamic_cast along the list compares type names.
    struct ComponentLookup {
        const void* type;
        void* found;
    };
    // The first few answers live in the object itself: a new copy asks for its own
    // components at once, and growing a list for them took an allocation per answer.
    static constexpr std::size_t NEAR_LOOKUPS = 4;
    void KeepLookup(const void* type, void* found) const {
        if (nearLookupCount_ < NEAR_LOOKUPS)
            nearLookups_[nearLookupCount_++] = {type, found};
        else
            moreLookups_.push_back({type, found});
    }

    std::string name_;
    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::array<ComponentLookup, NEAR_LOOKUPS> nearLookups_{};
    mutable std::uint8_t nearLookupCount_ = 0;
    mutable std::vector<ComponentLookup> moreLookups_;
    mutable std::uint32_t engineKinds_ = 0;  // of all its components
    // Path() as last worked out, good while no object anywhere was renamed or moved to
    // another parent since: every drawn item takes its object's path each frame.
    mutable std::string path_;
    mutable std::uint64_t pathRevision_ = 0;
    static inline std::uint64_t namesRevision_ = 1;
    static void NamesChanged() { ++namesRevision_; }
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool tearingDown_ = false;  // OnDisable/OnDestroy of its destruction are running
};

// Marks for destruction: with 0 seconds at the end of this frame, else once that many game
// seconds have passed. Until then the object still resolves but gets no Update. Null is ignored.
void Destroy(GameObject* object, float afterGameSeconds = 0);
void Destroy(Component* component, float afterGameSeconds = 0);
// Destroys at once (OnDisable, OnDestroy, then gone). Not from inside the object's own callbacks.
void DestroyImmediate(GameObject* object);
// For letting go of many objects at once (a whole board): each is taken out of its scene at
// once, so it draws, updates, runs routines, invokes and tweens no more (its OnDisable runs
// now), and is marked as being destroyed; its OnDestroy and the freeing follow in one of the
// next frames, a few objects a frame, so no single frame pays for all of them, or at once when
// the scene it was taken from unloads first. Until then it still resolves, but stays out of
// every loaded scene: SetParent leaves it where it is, and tweens or timers started on it
// later never run. Null is ignored.
void DestroyOverFrames(GameObject* object);

// A copy of `original` (a template or a live object) with all its children and components
// under `parent` (null: a root of the active scene). Without worldPositionStays the copy takes
// the original's local values under its new parent. Refs inside the copied hierarchy point at
// the copies. The copy is active as the original is: a copy of an inactive template stays inactive.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);

namespace Detail {
template <typename T>
Component* CloneComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(original));
    } else if constexpr (std::is_default_constructible_v<T>) {
        return new T();  // not copyable (holds events or tokens): a fresh one, which sets itself up in Awake
    } else {
        return nullptr;
    }
}
}  // namespace Detail

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), &Detail::CloneComponent<T>);
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    using Plain = std::remove_cv_t<T>;
    // A type of an engine kind (or derived from one) is only where a component of that kind is.
    if constexpr (requires { Plain::ENGINE_KIND; })
        if (!(engineKinds_ & Plain::ENGINE_KIND)) return nullptr;
    const void* type = &Detail::componentLookupKey<Plain>;
    for (std::uint8_t i = 0; i < nearLookupCount_; ++i)
        if (nearLookups_[i].type == type) return static_cast<Plain*>(nearLookups_[i].found);
    for (const auto& lookup : moreLookups_)
        if (lookup.type == type) return static_cast<Plain*>(lookup.found);
    Plain* found = nullptr;
    for (const auto& c : components_)
        if ((found = dynamic_cast<Plain*>(c.get()))) break;
    KeepLookup(type, found);
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T, typename Accept>
T* GameObject::FindComponentInChildren(bool includeInactive, const Accept& accept) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) return t;
    for (const auto& child : children_)
        if (T* found = child->FindComponentInChildren<T>(includeInactive, accept)) return found;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace Engine
