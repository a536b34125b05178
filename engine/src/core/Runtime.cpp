#include "Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"

namespace Engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime()
    : templateScene(std::make_unique<Scene>("ObjectTemplates")), retiredScene(std::make_unique<Scene>("Retired")) {
    current_ = this;
}

Runtime::~Runtime() {
    // Scenes go last-loaded first, with their OnDisable and OnDestroy, while the runtime still answers.
    routines.StopEverything();
    while (!scenes.empty()) DestroyScene(*scenes.back());
    // What is left was retired from no loaded scene (a template, say).
    for (auto* root : retiredScene->RootGameObjects()) DestroyNow(*root);
    retired.clear();
    for (auto* root : templateScene->RootGameObjects()) DestroyNow(*root);
    routines.StopEverything();
    invokes.Clear();
    tweens.Clear();
    templateScene.reset();
    retiredScene.reset();
    current_ = nullptr;
}

Runtime& Runtime::Get() {
    if (!current_) throw std::logic_error("No engine Application is running");
    return *current_;
}


void Runtime::CallAwake(Component& c) { Guarded([&] { c.Awake(); }); }
void Runtime::CallOnEnable(Component& c) { Guarded([&] { c.OnEnable(); }); }
void Runtime::CallOnDisable(Component& c) { Guarded([&] { c.OnDisable(); }); }
void Runtime::CallStart(Component& c) { Guarded([&] { c.Start(); }); }
void Runtime::CallOnDestroy(Component& c) { Guarded([&] { c.OnDestroy(); }); }

// ---- scenes

Scene& Runtime::NewScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes.back();
    if (!activeScene) activeScene = &scene;
    return scene;
}

void Runtime::WakeScene(Scene& scene) {
    scene.SetLoaded(true);
    for (auto* root : scene.RootGameObjects())
        if (root->GetScene() == &scene && !root->Parent()) root->RefreshActive();
}

void Runtime::DestroyScene(Scene& scene) {
    if (activeScene == &scene) {
        activeScene = nullptr;
        for (auto& s : scenes)
            if (s.get() != &scene) {
                activeScene = s.get();
                break;
            }
    }
    // Its retired objects go first, as they would have gone before it had they been destroyed
    // in the frame that retired them; then any its own destruction retired on the way.
    DestroyRetiredFrom(scene);
    for (auto* root : scene.RootGameObjects()) DestroyNow(*root);
    DestroyRetiredFrom(scene);
    std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
}

// ---- destruction


void Runtime::RequestDestroy(GameObject& o, float afterSeconds) {
    if (afterSeconds > 0) {
        timedDestroys.push_back({Ref<GameObject>(&o), {}, Time::GameTime() + afterSeconds});
        return;
    }
    if (o.destroyRequested_) return;
    MarkDestroyRequested(o);
    destroyObjects.emplace_back(&o);
}

void Runtime::RequestDestroy(Component& c, float afterSeconds) {
    if (afterSeconds > 0) {
        timedDestroys.push_back({{}, Ref<Component>(&c), Time::GameTime() + afterSeconds});
        return;
    }
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyComponents.emplace_back(&c);
}

void Runtime::MarkDestroyRequested(GameObject& o) {
    o.destroyRequested_ = true;
    for (auto* child : o.Children()) MarkDestroyRequested(*child);
}

void Runtime::DestroySubtree(GameObject& o) {
    o.tearingDown_ = true;
    o.destroyRequested_ = true;
    const bool wasActive = o.activeInHierarchy_;
    o.activeInHierarchy_ = false;
    std::vector<Ref<Component>> components;
    for (const auto& c : o.components_) components.emplace_back(c.get());
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        if (wasActive && c->enableDelivered_) {
            c->enableDelivered_ = false;
            CallOnDisable(*c);
        }
        routines.StopAll(*c);
        invokes.CancelAll(*c);
    }
    for (auto* child : o.Children())
        if (child->parent_ == &o) DestroySubtree(*child);
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->awoken_) CallOnDestroy(*c);
        if ((c = ref.Get())) {
            routines.StopAll(*c);  // OnDestroy may have started one
            invokes.CancelAll(*c);
        }
    }
}

void Runtime::DestroyNow(GameObject& o) {
    if (o.tearingDown_) return;
    Ref<GameObject> ref(&o);
    DestroySubtree(o);
    if (GameObject* alive = ref.Get()) alive->TakeFromParent();  // the owning pointer goes here
}

void Runtime::DestroyNow(Component& c) {
    Ref<Component> ref(&c);
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        CallOnDisable(c);
    }
    routines.StopAll(c);
    invokes.CancelAll(c);
    if (ref && c.awoken_) CallOnDestroy(c);
    if (!ref) return;
    routines.StopAll(c);
    invokes.CancelAll(c);
    auto& list = c.gameObject_->components_;
    GameObject& owner = *c.gameObject_;
    std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
    owner.ForgetLookups();
}

namespace {

std::size_t CountObjects(const GameObject& o) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) count += CountObjects(o.Child(i));
    return count;
}

}  // namespace

void Runtime::RetireForDestroy(GameObject& o) {
    if (o.destroyRequested_ || o.tearingDown_) return;
    MarkDestroyRequested(o);
    const Scene* from = o.scene_;
    std::unique_ptr<GameObject> self = o.TakeFromParent();
    if (!self) {
        // Not found in its scene's tree: nothing to hide it from, it goes at the frame's end.
        destroyObjects.emplace_back(&o);
        return;
    }
    const auto moveToRetired = [this](const auto& again, GameObject& object) -> void {
        object.scene_ = retiredScene.get();
        for (const auto& child : object.children_) again(again, *child);
    };
    moveToRetired(moveToRetired, o);
    retiredScene->AddRoot(std::move(self));
    const Ref<GameObject> alive(&o);
    o.RefreshActive();  // the retired scene never loads: OnDisable, routines stopped
    if (!alive) return;  // its OnDisable destroyed it at once
    // What its destruction would cancel is cancelled now, what its OnDisable started included;
    // whatever is started on it later is dropped by the phases (see IsRetired).
    const auto cancelScheduled = [this](const auto& again, GameObject& object) -> void {
        for (const auto& c : object.components_) invokes.CancelAll(*c);
        tweens.CancelAll(object, false);
        for (const auto& child : object.children_) again(again, *child);
    };
    cancelScheduled(cancelScheduled, o);
    retired.push_back({Ref<GameObject>(&o), from});
}

// Oldest first, whole subtrees, until this frame's share of objects is used; at least one.
void Runtime::DestroySomeRetired() {
    std::size_t budget = RETIRED_OBJECTS_PER_FRAME;
    while (budget > 0 && retiredNext < retired.size()) {
        GameObject* o = retired[retiredNext++].object.Get();
        if (!o || o->tearingDown_) continue;
        budget -= std::min(budget, CountObjects(*o));
        DestroyNow(*o);
    }
    if (retiredNext == retired.size()) {
        retired.clear();
        retiredNext = 0;
    }
}

// By index: an OnDestroy may retire more.
void Runtime::DestroyRetiredFrom(const Scene& scene) {
    for (std::size_t i = retiredNext; i < retired.size(); ++i) {
        if (retired[i].from != &scene) continue;
        retired[i].from = nullptr;
        if (GameObject* o = retired[i].object.Get()) DestroyNow(*o);
    }
}

// ---- frame phases

void Runtime::RunSceneOperations() {
    auto operations = std::move(sceneOperations);
    sceneOperations.clear();
    for (auto& op : operations) {
        const std::string& name = op.operation->SceneName();
        if (op.load) {
            if (SceneManager::GetSceneByName(name)) {
                op.operation->Finish(false);
                continue;
            }
            try {
                SceneManager::LoadScene(name);
                op.operation->Finish(false);
            } catch (const std::exception& e) {
                Services::Log().Error(std::string("Cannot load scene ") + name + ": " + e.what());
                op.operation->Finish(true);
            }
        } else {
            Scene* scene = SceneManager::GetSceneByName(name);
            if (scene) DestroyScene(*scene);
            op.operation->Finish(scene == nullptr);
        }
    }
}

void Runtime::RunStarts() {
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i].Get();
        if (!c || c->started_ || !c->enableDelivered_ || c->IsDestroyRequested()) continue;
        c->started_ = true;
        CallStart(*c);
        if ((c = pendingStart[i].Get())) BecameDue(*c);
    }
    pendingStart.clear();
}

// Whether a behaviour gets this frame's Update and LateUpdate.
bool Runtime::Due(const Component& c) {
    return c.started_ && c.enableDelivered_ && !c.destroyRequested_ && !(c.gameObject_ && c.gameObject_->destroyRequested_);
}

void Runtime::BecameDue(Component& c) {
    if (!Due(c)) return;
    if (!c.keepsDefaultUpdate_ && !c.inUpdaters_) {
        c.inUpdaters_ = true;
        List(updaters, c);
    }
    if (!c.keepsDefaultLateUpdate_ && !c.inLateUpdaters_) {
        c.inLateUpdaters_ = true;
        List(lateUpdaters, c);
    }
}

// Puts `c` in its place by order. One enabled during a phase is still called in that phase
// when its place lies ahead of the one being called, as if it had been listed all along.
void Runtime::List(UpdaterList& list, Component& c) {
    const auto at = std::upper_bound(list.begin(), list.end(), c.behaviourOrder_,
                                     [](std::uint64_t order, const Updater& u) { return order < u.order; });
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, Updater{c.behaviourOrder_, c.GetHandle()});
    if (runningPhase_ == &list && index <= phaseIndex_) ++phaseIndex_;
}

// One update phase over `list`: each due component is called. One found not due (disabled,
// deactivated, being destroyed) leaves the list until it is due again; one whose call ran the
// empty default leaves it for good (it is looked up again after the call, which may have
// destroyed it).
template <typename Call, typename KeepsDefault, typename Listed>
void Runtime::RunUpdatePhase(UpdaterList& list, Call call, KeepsDefault keepsDefault, Listed listed) {
    runningPhase_ = &list;
    for (phaseIndex_ = 0; phaseIndex_ < list.size(); ++phaseIndex_) {
        auto* c = static_cast<Component*>(Object::Resolve(list[phaseIndex_].component));
        if (c && Due(*c)) {
            Guarded([&] { call(*c); });
            c = static_cast<Component*>(Object::Resolve(list[phaseIndex_].component));
            if (!c || !keepsDefault(*c)) continue;
        }
        if (c) listed(*c) = false;
        list[phaseIndex_].component = {};
        sweepUpdaters = true;
    }
    runningPhase_ = nullptr;
}

void Runtime::RunUpdates() {
    RunUpdatePhase(
        updaters, [](Component& c) { c.Update(); }, [](const Component& c) { return c.keepsDefaultUpdate_; },
        [](Component& c) -> bool& { return c.inUpdaters_; });
}

void Runtime::RunAnimators() {
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators[i].Get();
        if (a && a->IsActiveAndEnabled() && !a->IsDestroyRequested())
            Guarded([a] { a->Advance(a->updateWithRealTime ? Time::RealDeltaTime() : Time::DeltaTime()); });
    }
    std::erase_if(animators, [](const Ref<Animator>& r) { return !r; });
}

void Runtime::RunLateUpdates() {
    RunUpdatePhase(
        lateUpdaters, [](Component& c) { c.LateUpdate(); }, [](const Component& c) { return c.keepsDefaultLateUpdate_; },
        [](Component& c) -> bool& { return c.inLateUpdaters_; });
}

void Runtime::RunDestroys() {
    const double now = Time::GameTime();
    auto due = std::partition(timedDestroys.begin(), timedDestroys.end(), [&](const TimedDestroy& t) { return t.at > now; });
    std::vector<TimedDestroy> ready(std::make_move_iterator(due), std::make_move_iterator(timedDestroys.end()));
    timedDestroys.erase(due, timedDestroys.end());
    for (auto& t : ready) {
        if (auto* o = t.object.Get()) RequestDestroy(*o, 0);
        if (auto* c = t.component.Get()) RequestDestroy(*c, 0);
    }
    if (!retired.empty()) DestroySomeRetired();
    // Destroying may ask for more destruction (OnDestroy of a view destroying its helpers).
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        auto components = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& ref : components)
            if (auto* c = ref.Get()) DestroyNow(*c);
        auto objects = std::move(destroyObjects);
        destroyObjects.clear();
        for (auto& ref : objects)
            if (auto* o = ref.Get()) DestroyNow(*o);
    }
    // What dies after this frame's updates is found by the next frame's.
    if (std::exchange(sweepUpdaters, false)) {
        const auto gone = [](const Updater& u) { return u.component == Handle{}; };
        std::erase_if(updaters, gone);
        std::erase_if(lateUpdaters, gone);
    }
    SweepBehaviours();
}

// The pause broadcast's list holds every component ever added; it is swept of dead ones when
// it has doubled since the last sweep, so a sweep costs a constant per added component.
void Runtime::SweepBehaviours() {
    if (behaviours.size() < 2 * behavioursAfterSweep + 1024) return;
    std::erase_if(behaviours, [](const Ref<Component>& r) { return !r; });
    behavioursAfterSweep = behaviours.size();
}

void Runtime::BroadcastPause(bool paused) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours[i].Get();
        if (c && c->enableDelivered_) Guarded([&] { c->OnApplicationPause(paused); });
    }
}

}  // namespace Engine
