/*
 * Makes no sound but records each non-empty clip it is asked to play. Just looping voices are
 * tracked, so a one-off gets an id yet counts as already ended.
 */
#include "Engine/Audio/SilentAudioDevice.h"

namespace Engine {

VoiceId SilentAudioDevice::Play(const AudioClip& clip, float gain, bool loop) {
    if (clip.IsEmpty()) return NoVoice;
    played_.push_back({clip, gain, loop});
    const VoiceId voice = nextVoice_++;
    if (loop) loops_[voice] = Voice{gain};
    return voice;
}

void SilentAudioDevice::SetGain(VoiceId voice, float gain) {
    if (auto it = loops_.find(voice); it != loops_.end()) it->second.gain = gain;
}

void SilentAudioDevice::Stop(VoiceId voice) { loops_.erase(voice); }

bool SilentAudioDevice::IsPlaying(VoiceId voice) const { return loops_.count(voice) != 0; }

float SilentAudioDevice::GainOf(VoiceId voice) const {
    auto it = loops_.find(voice);
    // Marks a voice that is not looping, apart from a real gain of 0.
    return it == loops_.end() ? -1.0f : it->second.gain;
}

}  // namespace Engine
