#pragma once
// The state of the running Application (private to the engine core): scenes, the lists
// the frame phases walk, routines and timers. Reached through Runtime::Get().
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "InvokeScheduler.h"
#include "RoutineScheduler.h"
#include "TweenRunner.h"

namespace Engine {

class Runtime {
public:
    Runtime();
    ~Runtime();

    static Runtime* Current() { return current_; }
    // Throws std::logic_error when no Application runs.
    static Runtime& Get();

    // ---- lifecycle calls, each guarded so an exception is logged and goes no further
    static void CallAwake(Component& c);
    static void CallOnEnable(Component& c);
    static void CallOnDisable(Component& c);
    static void CallStart(Component& c);
    static void CallOnDestroy(Component& c);
    template <typename F>
    static void Guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Services::Log().WriteException(e);
        } catch (...) {
            Services::Log().Write(LogLevel::Exception, "A callback threw something that is not a std::exception");
        }
    }

    // A component has just been added: it is visited by the update phases until its first
    // call shows it keeps the empty default (most components: transforms, renderers, layouts).
    void RegisterBehaviour(Component& c) {
        behaviours.emplace_back(&c);
        updaters.emplace_back(&c);
        lateUpdaters.emplace_back(&c);
    }
    void QueueStart(Component& c) { pendingStart.emplace_back(&c); }

    // ---- scenes
    Scene& NewScene(const std::string& name);  // not yet loaded
    void WakeScene(Scene& scene);
    void DestroyScene(Scene& scene);
    Scene& TemplateScene() { return *templateScene; }

    // ---- destruction
    void RequestDestroy(GameObject& o, float afterSeconds);
    void RequestDestroy(Component& c, float afterSeconds);
    void DestroyNow(GameObject& o);
    void DestroyNow(Component& c);

    // ---- frame phases
    void RunSceneOperations();
    void RunStarts();
    void RunUpdates();
    void RunAnimators();
    void RunLateUpdates();
    template <typename Call, typename KeepsDefault>
    void RunUpdatePhase(std::vector<Ref<Component>>& list, Call call, KeepsDefault keepsDefault);
    void RunDestroys();
    void BroadcastPause(bool paused);
    bool Due(Component* c);

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded and loading, in load order
    Scene* activeScene = nullptr;
    std::unique_ptr<Scene> templateScene;
    std::unordered_map<std::string, Ref<GameObject>> builtTemplates;

    struct SceneOperation {
        bool load;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<SceneOperation> sceneOperations;

    std::vector<Ref<Component>> behaviours;  // every live component, for the pause broadcast
    std::vector<Ref<Component>> updaters;      // those whose Update may do something
    std::vector<Ref<Component>> lateUpdaters;  // those whose LateUpdate may do something
    bool sweepBehaviours = false;  // the lists hold handles of destroyed or dropped components
    std::vector<Ref<Component>> pendingStart;

    struct TimedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<TimedDestroy> timedDestroys;

    RoutineScheduler routines;
    InvokeScheduler invokes;
    TweenRunner tweens;
    std::vector<Ref<Animator>> animators;

private:
    void DestroySubtree(GameObject& o);
    static void MarkDestroyRequested(GameObject& o);
    static Runtime* current_;
};

}  // namespace Engine
