#pragma once
// A clip defined in code: a length, keyframed tracks that drive parts of the animated object
// (by child path relative to the animator's object, "" for the object itself), and events
// that call a named method (see Component::RegisterMethod) when playback passes their time.
//
//     auto pop = std::make_shared<Engine::AnimationClip>("Pop", 0.4f);
//     pop->AddTrack("Icon", Engine::AnimatedProperty::ScaleUniform,
//                   Engine::AnimationCurve::Smooth({{0, 1}, {0.2f, 1.3f}, {0.4f, 1}}))
//        .AddEvent(0.2f, "PlayPopSound");
#include <string>
#include <vector>

#include "Engine/Tweens/AnimationCurve.h"

namespace Engine {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    ScaleX,
    ScaleY,
    ScaleUniform,  // x and y together
    RotationZ,     // local, degrees
    Alpha,         // every AlphaTarget of the part and its descendants
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property;
    AnimationCurve curve;  // over clip time in seconds
};

struct AnimationEvent {
    float time;  // seconds into the clip
    std::string method;
};

struct AnimationClip {
    AnimationClip(std::string name, float length, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    AnimationClip& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve) {
        tracks.push_back({std::move(path), property, std::move(curve)});
        return *this;
    }
    AnimationClip& AddEvent(float time, std::string method) {
        events.push_back({time, std::move(method)});
        return *this;
    }

    std::string name;
    float length;  // seconds; a clip of length 0 is a still pose
    bool loop;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

}  // namespace Engine
