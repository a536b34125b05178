#pragma once
// A device that plays nothing but keeps the voices' state, so the game runs the same without
// sound. A one-shot voice is over as soon as it has started (the device cannot know a clip's
// length); a looping voice plays until it is stopped. Every play is recorded for tests.
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

class SilentAudioDevice final : public IAudioDevice {
public:
    struct PlayRecord {
        AudioClip clip;
        float gain = 0;
        bool loop = false;
    };

    VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsAudible() const override { return false; }

    // The gain of a playing voice, or -1 when it is not playing.
    float GainOf(VoiceId voice) const;
    const std::vector<PlayRecord>& Played() const { return played_; }

private:
    struct Voice {
        float gain = 0;
    };
    std::unordered_map<VoiceId, Voice> loops_;
    std::vector<PlayRecord> played_;
    VoiceId nextVoice_ = 1;
};

}  // namespace Engine
