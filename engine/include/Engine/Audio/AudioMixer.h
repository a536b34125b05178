#pragma once
// A mixer with named volume parameters in decibels ("MusicVolume", "EffectsVolume"). Audio
// sources send their sound through one parameter; changing it changes the loudness of every
// source on it at once, including those already playing.
#include <map>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"

namespace Engine {

class AudioMixer {
public:
    // Adds a parameter (at 0 dB unless given) so that it can be set and read.
    void AddParameter(std::string name, float decibels = 0);
    bool HasParameter(std::string_view name) const;

    // False (and nothing changes) for a parameter the mixer does not have.
    bool SetFloat(std::string_view name, float decibels);
    // The parameter's value in decibels, or false when the mixer has no such parameter.
    bool GetFloat(std::string_view name, float& decibels) const;

    // The linear gain of a parameter; 1 for an empty name or one the mixer does not have.
    float Gain(std::string_view name) const;

    // Raised with the parameter's name after its value changed.
    Event<const std::string&>& OnChanged() { return onChanged_; }

private:
    std::map<std::string, float, std::less<>> parameters_;
    Event<const std::string&> onChanged_;
};

}  // namespace Engine
