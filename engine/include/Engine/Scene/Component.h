#pragma once
#include <cstdint>
// Base of every behaviour on a GameObject.
//
// Lifecycle (each call made at most once per transition, exceptions are logged and swallowed
// so one faulty component never stops the frame):
// - Awake: the first time the object is active in the hierarchy of a loaded scene. It runs
//   synchronously: inside AddComponent on an active object, inside SetActive(true), or when the
//   object's scene finishes loading.
// - OnEnable / OnDisable: whenever "enabled and active in hierarchy" turns on or off; OnEnable
//   follows Awake directly.
// - Start: once, in the start phase of the next frame, before the component's first Update.
// - Update / LateUpdate: every frame while enabled and active, not once Destroy was asked for.
// - OnDestroy: when the component or its object is destroyed (only if it had woken).
// - OnApplicationPause(bool): when the app goes to the background (true) and comes back.
//
// Named methods: a component registers callables by name (RegisterMethod, best done in Awake
// so clones get their own); Invoke, InvokeRepeating, animation events and
// GameObject::SendMessage call them. Timers keep running while the object is inactive
// and end when the component is destroyed.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Kinds of component the engine's walks ask every object for, each frame: a bit per kind
// that an object without one answers at once, instead of searching its components.
namespace EngineKind {
constexpr std::uint32_t RENDERER = 1u << 0;
constexpr std::uint32_t CANVAS = 1u << 1;
constexpr std::uint32_t GRAPHIC = 1u << 2;
constexpr std::uint32_t RECT_TRANSFORM = 1u << 3;
constexpr std::uint32_t RECT_MASK = 1u << 4;
constexpr std::uint32_t SAFE_AREA = 1u << 5;
}  // namespace EngineKind

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and woken.
    bool IsActiveAndEnabled() const;
    bool IsDestroyRequested() const;

    // The EngineKind bits of its class.
    std::uint32_t EngineKinds() const { return engineKinds_; }

    // The class's short name ("TileView") and full name ("Tavorin::Tessaro::Game::View::TileView").
    std::string TypeName() const;
    std::string FullTypeName() const;

    // Routines (see Engine/Routines/Routine.h). Starting one on an inactive object logs an error
    // and returns a handle that is not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Named methods and timed invocation, all on game time.
    void RegisterMethod(std::string name, std::function<void()> method);
    bool HasMethod(std::string_view name) const;
    bool CallMethod(std::string_view name);  // false when no method has that name
    void Invoke(std::string name, float delaySeconds);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds);
    // The same with a callable of its own; `name` still identifies the timer for CancelInvoke.
    void Invoke(std::string name, std::function<void()> method, float delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> method, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;
    // Clones copy a component's own fields; the base copies only the enabled flag.
    Component(const Component& other) : Object(), engineKinds_(other.engineKinds_), enabled_(other.enabled_) {}
    // For a class of EngineKind, from its constructor; a copy keeps its original's kinds.
    void AddEngineKind(std::uint32_t kind) { engineKinds_ |= kind; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults say they are empty, so the frame stops visiting a component that keeps them.
    virtual void Update() { keepsDefaultUpdate_ = true; }
    virtual void LateUpdate() { keepsDefaultLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Cloner;
    using CloneFunction = Component* (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    CloneFunction cloner_ = nullptr;
    std::uint32_t engineKinds_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable called and OnDisable not yet
    bool destroyRequested_ = false;
    bool keepsDefaultUpdate_ = false;
    bool keepsDefaultLateUpdate_ = false;
    bool inUpdaters_ = false;      // listed for the frame's Update phase
    bool inLateUpdaters_ = false;  // and for its LateUpdate phase
    std::uint64_t behaviourOrder_ = 0;  // when it was added: the update phases call in this order
    std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace Engine
