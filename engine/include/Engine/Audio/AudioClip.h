#pragma once
// A sound by resource path ("Audio/Click" finds resources/Audio/Click.wav or .ogg). The
// audio device loads and caches the samples on first play; an empty clip plays nothing.
#include <string>

namespace Engine {

struct AudioClip {
    std::string path;

    bool IsEmpty() const { return path.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace Engine
