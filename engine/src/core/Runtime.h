#pragma once
// The state of the running Application (private to the engine core): scenes, the lists
// the frame phases walk, routines and timers. Reached through Runtime::Get().
#include <cstdint>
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

    // A component has just been added. It joins the update phases once it is due (see
    // BecameDue), in the order components were added.
    void RegisterBehaviour(Component& c) {
        c.behaviourOrder_ = ++lastBehaviourOrder;
        behaviours.emplace_back(&c);
    }
    // A component may just have become due for the update phases: started, and its OnEnable
    // delivered. It is listed until a phase finds it not due any more, or its first call shows
    // that it keeps the empty default (most components: transforms, renderers, layouts).
    void BecameDue(Component& c);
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
    // Hidden and marked now, destroyed by a later frame's RunDestroys (see DestroyOverFrames),
    // or with the scene it was taken from, whichever comes first.
    void RetireForDestroy(GameObject& o);
    // Waiting in the retired scene: no tween or timer reaches it, and it cannot be moved out.
    bool IsRetired(const GameObject& o) const { return o.GetScene() == retiredScene.get(); }
    // Objects of retired subtrees destroyed per frame: a tile view is about five.
    static constexpr std::size_t RETIRED_OBJECTS_PER_FRAME = 40;

    // ---- frame phases
    void RunSceneOperations();
    void RunStarts();
    void RunUpdates();
    void RunAnimators();
    void RunLateUpdates();
    void RunDestroys();
    void BroadcastPause(bool paused);
    static bool Due(const Component& c);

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
    std::uint64_t lastBehaviourOrder = 0;
    std::size_t behavioursAfterSweep = 0;

    // A component listed for an update phase. The list is sorted by `order`; an entry whose
    // component died or left keeps its order until the frame's end sweeps it out.
    struct Updater {
        std::uint64_t order;
        Handle component;
    };
    using UpdaterList = std::vector<Updater>;
    UpdaterList updaters;      // due components whose Update may do something
    UpdaterList lateUpdaters;  // due components whose LateUpdate may do something
    bool sweepUpdaters = false;  // the lists hold entries of dead or dropped components
    std::vector<Ref<Component>> pendingStart;

    struct TimedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<TimedDestroy> timedDestroys;
    // Never loaded, so whatever is moved into it is inactive: retired subtrees, oldest first,
    // each with the scene it was taken from.
    struct RetiredObject {
        Ref<GameObject> object;
        const Scene* from;
    };
    std::unique_ptr<Scene> retiredScene;
    std::vector<RetiredObject> retired;
    std::size_t retiredNext = 0;

    RoutineScheduler routines;
    InvokeScheduler invokes;
    TweenRunner tweens;
    std::vector<Ref<Animator>> animators;

private:
    template <typename Call, typename KeepsDefault, typename Listed>
    void RunUpdatePhase(UpdaterList& list, Call call, KeepsDefault keepsDefault, Listed listed);
    void List(UpdaterList& list, Component& c);
    void SweepBehaviours();
    UpdaterList* runningPhase_ = nullptr;  // the list an update phase walks, and where it stands
    std::size_t phaseIndex_ = 0;

    void DestroySubtree(GameObject& o);
    void DestroySomeRetired();
    void DestroyRetiredFrom(const Scene& scene);
    static void MarkDestroyRequested(GameObject& o);
    static Runtime* current_;
};

}  // namespace Engine
