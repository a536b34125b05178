/*
 * Delivers a component's enable and disable callbacks and hands its routines and delayed calls to
 * the shared Runtime. SetEnabled records what is wanted, while enableDelivered_ remembers which
 * callback was delivered last, so the two alternate even when GameObject changes the active state
 * in between. Methods registered by name sit in a map that CallMethod searches.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Core/TypeName.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Runtime.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an inactive or not yet awoken object only the wish is stored; GameObject::Activate reads
    // enabled_ later and delivers OnEnable then.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enableDelivered_ && !destroyRequested_) {
        // Set before the callback, so a nested SetEnabled or activation sees OnEnable as delivered
        // and does not repeat it.
        enableDelivered_ = true;
        Runtime::CallOnEnable(*this);
        if (!started_)
            Runtime::Get().QueueStart(*this);
        else
            Runtime::Get().BecameDue(*this);
    } else if (!enabled && enableDelivered_) {
        enableDelivered_ = false;
        Runtime::CallOnDisable(*this);
    }
}

// Goes by the delivered callback, not by enabled_: already true inside OnEnable and already false
// inside OnDisable.
bool Component::IsActiveAndEnabled() const { return enableDelivered_; }

bool Component::IsDestroyRequested() const {
    return destroyRequested_ || (gameObject_ && gameObject_->IsDestroyRequested());
}

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }
std::string Component::FullTypeName() const { return Engine::FullTypeName(typeid(*this)); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's active state counts here, so a disabled component on an active object can
    // still start routines. A refused start returns an empty handle.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
        Services::Log().Error("Cannot start a routine of " + TypeName() + " on " +
                              (gameObject_ ? gameObject_->Path() : std::string("no object")) +
                              ": the object is inactive");
        return {};
    }
    return Runtime::Get().routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    // A handle without state, or one owned by another component, is ignored.
    if (auto state = routine.State(); state && state->owner.Get() == this) Runtime::Get().routines.Stop(*state);
}

void Component::StopAllRoutines() { Runtime::Get().routines.StopAll(*this); }

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    methods_[std::move(name)] = std::move(method);
}

bool Component::HasMethod(std::string_view name) const { return methods_.find(std::string(name)) != methods_.end(); }

bool Component::CallMethod(std::string_view name) {
    auto it = methods_.find(std::string(name));
    if (it == methods_.end()) return false;
    auto method = it->second;  // the method may re-register itself while it runs
    method();
    return true;
}

void Component::Invoke(std::string name, float delaySeconds) {
    // The empty function leaves only the name to identify the method; the last argument, 0, is the
    // repeat interval of a call made once.
    Runtime::Get().invokes.Add(*this, std::move(name), {}, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds) {
    Runtime::Get().invokes.Add(*this, std::move(name), {}, delaySeconds, repeatSeconds);
}

void Component::Invoke(std::string name, std::function<void()> method, float delaySeconds) {
    Runtime::Get().invokes.Add(*this, std::move(name), std::move(method), delaySeconds, 0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> method, float delaySeconds,
                                float repeatSeconds) {
    Runtime::Get().invokes.Add(*this, std::move(name), std::move(method), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view name) { Runtime::Get().invokes.Cancel(*this, name); }
void Component::CancelInvoke() { Runtime::Get().invokes.CancelAll(*this); }
bool Component::IsInvoking(std::string_view name) const { return Runtime::Get().invokes.IsInvoking(*this, name); }

}  // namespace Engine
