/*
 * Plays a controller's states on an object and its parts, with one running state per layer and,
 * during a fade, the one being left. Play, CrossFade and automatic transitions all switch states
 * through Enter. Advance moves the layers' times on, fires clip events, takes transitions and
 * finally has ApplyPose sample the clips and write the values to the parts. Event methods may
 * change or destroy the animator in the middle of that, so Advance checks its state again after
 * firing them.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Runtime.h"

namespace Engine {
namespace {

using PoseKey = std::pair<std::string, AnimatedProperty>;
using Pose = std::map<PoseKey, float>;

// Maps a state's running time into its clip. With length 1, time 2.5 samples at 0.5 when looping
// and at 1 otherwise; negative times sample the start.
float ClipTime(const AnimationClip& clip, float time) {
    if (clip.length <= 0) return 0;
    if (clip.loop) return std::fmod(std::max(0.0f, time), clip.length);
    return std::clamp(time, 0.0f, clip.length);
}

float ClipLength(const AnimatorState& state) { return state.clip ? state.clip->length : 0; }

// Adds the clip's values to pose. A state without a clip adds nothing, so it leaves the parts as
// they are.
void Sample(const AnimatorState* state, float time, Pose& pose) {
    if (!state || !state->clip) return;
    const float t = ClipTime(*state->clip, time);
    for (const auto& track : state->clip->tracks) pose[{track.path, track.property}] = track.curve.Evaluate(t);
}

// Position and scale are read whole and written back with one axis changed, so values that other
// tracks set on the other axes survive. ScaleUniform leaves z alone.
void Set(GameObject& part, AnimatedProperty property, float value) {
    Transform& t = part.GetTransform();
    Vector3 p = t.LocalPosition(), s = t.LocalScale();
    switch (property) {
        case AnimatedProperty::LocalPositionX: p.x = value; t.SetLocalPosition(p); break;
        case AnimatedProperty::LocalPositionY: p.y = value; t.SetLocalPosition(p); break;
        case AnimatedProperty::LocalPositionZ: p.z = value; t.SetLocalPosition(p); break;
        case AnimatedProperty::ScaleX: s.x = value; t.SetLocalScale(s); break;
        case AnimatedProperty::ScaleY: s.y = value; t.SetLocalScale(s); break;
        case AnimatedProperty::ScaleUniform: s.x = s.y = value; t.SetLocalScale(s); break;
        case AnimatedProperty::RotationZ: t.SetLocalRotation(value); break;
        case AnimatedProperty::Alpha:
            // Each alpha target found gets the same value, replacing its own alpha rather than
            // multiplying it.
            for (auto* c : part.GetComponentsInChildren<Component>(true))
                if (auto* a = dynamic_cast<AlphaTarget*>(c)) a->SetAlpha(value);
            break;
    }
}

}  // namespace

void Animator::Awake() {
    Runtime::Get().animators.emplace_back(this);
    // Layers that SetController has already started keep their playback; entering the defaults
    // again would rewind them.
    if (controller_ && layers_.empty()) EnterDefaults();
}

// Starts the new controller from its default states. Parameters are copied, so SetInteger changes
// this animator's values and not the shared controller. The old layers are cleared because they
// point at states of the previous controller. Null leaves the animator idle.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    layers_.clear();
    if (!controller_) return;
    parameters_ = controller_->parameters;
    EnterDefaults();
}

// Needs a controller. A layer whose default state is not found keeps a null state, which Advance
// skips until something is played on it.
void Animator::EnterDefaults() {
    layers_.assign(controller_->layers.size(), LayerRun{});
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const auto& layer = controller_->layers[i];
        if (const auto* state = layer.FindState(layer.defaultState)) Enter(layers_[i], *state, 0, 0);
    }
}

bool Animator::CheckLayer(int layer) const {
    if (layer >= 0 && static_cast<std::size_t>(layer) < layers_.size()) return true;
    Services::Log().Error("Animator on " + GetGameObject().Path() + " has no layer " + std::to_string(layer));
    return false;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->layers.size(); ++i)
            if (controller_->layers[i].name == layerName) return static_cast<int>(i);
    Services::Log().Error("Cannot find layer " + std::string(layerName) + " at " + GetGameObject().Path());
    return -1;
}

// Asks without logging, unlike FindStateToEnter, so callers can probe for a state that may not
// exist.
bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller_ && layer >= 0 && static_cast<std::size_t>(layer) < controller_->layers.size() &&
           controller_->layers[static_cast<std::size_t>(layer)].FindState(stateName) != nullptr;
}

// Makes state the current one. With a fade the state being left moves to previous; if a fade was
// already running, its older state is dropped. Without a fade, or with nothing playing, the switch
// is immediate. Only a start at time 0 is marked fresh, which makes events at exactly 0 due.
void Animator::Enter(LayerRun& run, const AnimatorState& state, float time, float fadeSeconds) {
    if (fadeSeconds > 0 && run.current.state) {
        run.previous = run.current;
        run.fadeElapsed = 0;
        run.fadeDuration = fadeSeconds;
    } else {
        run.previous = {};
        run.fadeDuration = 0;
    }
    run.current = {&state, time, time == 0};
}

const AnimatorState* Animator::FindStateToEnter(int layer, std::string_view stateName) const {
    if (!CheckLayer(layer)) return nullptr;
    const auto& definition = controller_->layers[static_cast<std::size_t>(layer)];
    const auto* state = definition.FindState(stateName);
    if (!state)
        Services::Log().Error("No state " + std::string(stateName) + " in " + definition.name + " at " +
                              GetGameObject().Path());
    return state;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // normalizedTime is a share of the clip: 0.5 in a 2 second clip starts at 1 second.
    if (const auto* state = FindStateToEnter(layer, stateName))
        Enter(layers_[static_cast<std::size_t>(layer)], *state, normalizedTime * ClipLength(*state), 0);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransition, int layer) {
    // The fade is a share of the target clip's length: 0.25 into a 2 second clip fades for 0.5
    // seconds. A target without a clip has length 0 and is entered at once.
    if (const auto* state = FindStateToEnter(layer, stateName))
        Enter(layers_[static_cast<std::size_t>(layer)], *state, 0,
              std::max(0.0f, normalizedTransition) * ClipLength(*state));
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = parameters_.find(name);
    // Only parameters the controller defines can be set; an unknown name is logged and not added.
    if (it == parameters_.end()) {
        Services::Log().Error("Animator on " + GetGameObject().Path() + " has no parameter " + std::string(name));
        return;
    }
    it->second = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = parameters_.find(name);
    if (it != parameters_.end()) return it->second;
    Services::Log().Error("Animator on " + GetGameObject().Path() + " has no parameter " + std::string(name));
    return 0;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
    const auto* state = layers_[static_cast<std::size_t>(layer)].current.state;
    return state ? state->name : std::string();
}

// Not wrapped for looping clips: two and a half rounds give 2.5. A state without a clip or with
// length 0 counts as finished, so it returns 1.
float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0;
    const auto& playback = layers_[static_cast<std::size_t>(layer)].current;
    if (!playback.state || !playback.state->clip) return 1;
    const float length = playback.state->clip->length;
    return length > 0 ? playback.time / length : 1;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() &&
           layers_[static_cast<std::size_t>(layer)].fadeDuration > 0;
}

// Fires events after from and up to and including to, so one lying on the border of two frames
// fires once. includeStart adds those exactly at from, for a state just entered. Time running
// backwards fires none.
void Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeStart) {
    if (!state.clip || state.clip->events.empty() || to < from) return;
    const auto& clip = *state.clip;
    // A called method may destroy this animator; the reference then turns false and the remaining
    // events are skipped.
    Ref<Component> self(this);
    for (const auto& event : clip.events) {
        if (clip.loop && clip.length > 0) {
            // Visits each round the step touches. With length 1, an event at 0.25 and a step from
            // 0.9 to 2.3, the rounds start at 0, 1 and 2, and the event fires for 1.25 and 2.25.
            for (float base = std::floor(from / clip.length) * clip.length; base <= to; base += clip.length) {
                const float at = base + event.time;
                if ((at > from || (includeStart && at == from)) && at <= to && self) {
                    if (!GetGameObject().SendMessage(event.method))
                        Services::Log().Error("Animation event " + event.method + " of " + clip.name +
                                              " has no receiver on " + GetGameObject().Path());
                }
            }
        } else if ((event.time > from || (includeStart && event.time == from)) && event.time <= to && self) {
            if (!GetGameObject().SendMessage(event.method))
                Services::Log().Error("Animation event " + event.method + " of " + clip.name + " has no receiver on " +
                                      GetGameObject().Path());
        }
    }
}

void Animator::Advance(float seconds) {
    if (!controller_) return;
    Ref<Component> self(this);
    for (std::size_t i = 0; i < layers_.size() && self; ++i) {
        LayerRun& run = layers_[i];
        if (!run.current.state) continue;
        const AnimatorState* state = run.current.state;
        const bool fresh = run.current.fresh;
        const float from = run.current.time;
        const float to = from + seconds * state->speed;
        // Stored before events fire, so that a state played by an event's method keeps its own
        // start time.
        run.current.time = to;
        if (run.fadeDuration > 0) {
            // The state being left keeps moving while it fades, but its events no longer fire.
            run.previous.time += seconds * (run.previous.state ? run.previous.state->speed : 1);
            run.fadeElapsed += seconds;
            if (run.fadeElapsed >= run.fadeDuration) {
                run.fadeDuration = 0;
                run.previous = {};
            }
        }
        // A state with speed 0 stops here too, so its transitions are not tested either.
        if (to == from) continue;  // no time passed (time scale 0): a fresh state keeps its start events due
        run.current.fresh = false;
        FireEvents(*state, from, to, fresh);
        // An event's method may have played another state, or even replaced the controller.
        if (!self || !controller_ || i >= layers_.size()) break;
        // Looked up again because replacing the controller rebuilds layers_, which can leave run
        // dangling.
        LayerRun& after = layers_[i];
        // Transitions wait while a fade runs and are skipped if an event's method has switched to
        // another state.
        if (after.current.state != state || after.fadeDuration > 0) continue;
        // The first transition whose conditions hold wins, at most one per layer in each call. One
        // whose target is missing is logged and the next is tried.
        for (const auto& transition : state->transitions) {
            const bool parameterMet = transition.parameter.empty() || GetInteger(transition.parameter) == transition.equals;
            // An exit time of 0.9 on a 2 second clip is met from 1.8 seconds on, and stays met in
            // later rounds of a loop.
            const bool exitMet = !transition.hasExitTime || NormalizedTime(static_cast<int>(i)) >= transition.exitTime;
            // A transition with neither a parameter nor an exit time has no condition to wait for
            // and is never taken.
            if ((transition.parameter.empty() && !transition.hasExitTime) || !parameterMet || !exitMet) continue;
            const auto* target = FindStateToEnter(static_cast<int>(i), transition.to);
            if (!target) continue;
            Enter(after, *target, 0, transition.duration * ClipLength(*target));
            break;
        }
    }
    // Runs after all layers have moved, and also when no time passed, so a state just played shows
    // even at time scale 0.
    if (self) ApplyPose();
}

// Writes the layers in order, so a later layer overrides an earlier one where both animate the
// same property of a part.
void Animator::ApplyPose() {
    GameObject& object = GetGameObject();
    for (auto& run : layers_) {
        Pose current, previous;
        Sample(run.current.state, run.current.time, current);
        if (run.fadeDuration > 0) Sample(run.previous.state, run.previous.time, previous);
        const float w = run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 1.0f;
        // A property only the old state animates is held at its old value until the fade ends.
        for (const auto& [key, value] : previous)
            if (!current.count(key)) current[key] = value;
        for (auto& [key, value] : current) {
            // Fading from 2 to 6 at a quarter of the fade gives 2 + 4 * 0.25 = 3. A property only
            // the new state animates takes its full value at once.
            if (auto it = previous.find(key); it != previous.end()) value = it->second + (value - it->second) * w;
            GameObject* part = key.first.empty() ? &object : object.Find(key.first);
            if (!part) {
                // Each missing path is logged once; this runs on every advance and would otherwise
                // repeat the error.
                if (reportedMissingParts_.insert(key.first).second)
                    Services::Log().Error("Animator on " + object.Path() + " finds no part " + key.first);
                continue;
            }
            Set(*part, key.second, value);
        }
    }
}

}  // namespace Engine
