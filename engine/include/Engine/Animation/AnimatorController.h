#pragma once
// The states of an animator: layers ("Base Layer" first), each with named states that play a
// clip, and transitions between them on integer parameters or at the end of a clip. Built in
// code and shared by every Animator that uses it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"

namespace Engine {

struct AnimatorTransition {
    std::string to;
    // When set, the parameter must equal `equals`.
    std::string parameter;
    int equals = 0;
    // When set, the state must have played to this normalised time (1 = its clip's end).
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // cross-fade, as a fraction of the target state's length
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: a state that does nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    AnimatorState& AddTransition(AnimatorTransition transition) {
        transitions.push_back(std::move(transition));
        return *this;
    }
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // the first state added unless set
    std::vector<AnimatorState> states;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
        if (defaultState.empty()) defaultState = stateName;
        states.push_back({std::move(stateName), std::move(clip), 1, {}});
        return states.back();
    }
    const AnimatorState* FindState(std::string_view stateName) const {
        for (const auto& s : states)
            if (s.name == stateName) return &s;
        return nullptr;
    }
};

class AnimatorController {
public:
    static constexpr const char* BaseLayer = "Base Layer";

    AnimatorLayer& AddLayer(std::string name) {
        layers.push_back({std::move(name), {}, {}});
        return layers.back();
    }
    // Declares an integer parameter with its starting value.
    AnimatorController& AddParameter(std::string name, int initial = 0) {
        parameters[std::move(name)] = initial;
        return *this;
    }

    std::vector<AnimatorLayer> layers;
    std::map<std::string, int, std::less<>> parameters;
};

}  // namespace Engine
