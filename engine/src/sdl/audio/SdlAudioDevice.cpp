/*
 * Plays clips on SDL_mixer channels and hands out rising voice numbers as handles. Play takes the
 * sample from the cache or loads it, starts it on a free channel and writes the voice at that
 * channel's index in channelVoice_. The other calls find the channel again through ChannelOf, and
 * do nothing or answer false when the voice no longer holds one.
 */
#include "SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "Engine/Services/Services.h"

namespace Engine {

namespace {
// A gain of 0.5 gives 64 of 128; gains outside 0 to 1 are clamped first.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioDevice::SdlAudioDevice() : channelVoice_(static_cast<std::size_t>(Mix_AllocateChannels(ChannelCount)), NoVoice) {}

Mix_Chunk* SdlAudioDevice::Load(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second.get();
    // A failed clip is not tried again, even if its file appears later.
    if (missing_.count(clip.path)) return nullptr;
    const auto file = Services::Resources().FindFile(clip.path);
    Mix_Chunk* chunk = file ? Mix_LoadWAV(file->string().c_str()) : nullptr;
    if (!chunk) {
        Services::Log().Error("Cannot load sound " + clip.path + ": " + (file ? Mix_GetError() : "no such resource"));
        missing_[clip.path] = true;
        return nullptr;
    }
    chunks_[clip.path].reset(chunk);
    return chunk;
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, float gain, bool loop) {
    if (clip.IsEmpty()) return NoVoice;
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return NoVoice;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return NoVoice;  // all channels busy
    // Volume belongs to the channel, so it is set anew for each sound.
    Mix_Volume(channel, MixVolume(gain));
    const VoiceId voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    // Idle channels hold NoVoice, so searching for it would find one.
    if (voice == NoVoice) return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(gain));
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoice_[static_cast<std::size_t>(channel)] = NoVoice;
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace Engine
