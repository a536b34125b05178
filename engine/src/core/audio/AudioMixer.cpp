/*
 * Stores named levels in decibels and tells subscribers the name of a level that SetFloat changes.
 * Listeners then read the new level through Gain.
 */
#include "Engine/Audio/AudioMixer.h"

#include "Engine/Audio/Decibels.h"

namespace Engine {

void AudioMixer::AddParameter(std::string name, float decibels) { parameters_[std::move(name)] = decibels; }

bool AudioMixer::HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    // True means the parameter exists, not that it changed; an equal value raises no event.
    if (it->second == decibels) return true;
    it->second = decibels;
    onChanged_.Invoke(it->first);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::Gain(std::string_view name) const {
    auto it = parameters_.find(name);
    // An unknown name gives gain 1, which leaves the volume as it is.
    return it == parameters_.end() ? 1.0f : DecibelsToGain(it->second);
}

}  // namespace Engine
