#pragma once
// The audio device over SDL2_mixer: every voice is a mixer channel, samples are decoded once
// per clip and kept. Voices remember the channel's generation, so a voice whose channel was
// taken over by a later sound reads as finished instead of steering the newcomer.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

class SdlAudioDevice final : public IAudioDevice {
public:
    static constexpr int ChannelCount = 32;
    SdlAudioDevice();

    VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsAudible() const override { return true; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    Mix_Chunk* Load(const AudioClip& clip);
    // The channel the voice still owns, or -1.
    int ChannelOf(VoiceId voice) const;

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::unordered_map<std::string, bool> missing_;  // logged once per clip
    std::vector<VoiceId> channelVoice_;
    VoiceId nextVoice_ = 1;
};

}  // namespace Engine
