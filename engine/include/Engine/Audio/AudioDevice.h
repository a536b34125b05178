#pragma once
// What plays the samples: the SDL mixer on a real device, or a silent device without one (CI,
// tests, a machine with no sound card). Each playing sound is a voice the caller can change
// the gain of and stop. All calls are made on the main thread.
#include <cstdint>
#include <memory>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Starts the clip at the linear gain (0..1). NoVoice when it cannot play (a missing file,
    // no free channel); that is logged, never thrown.
    virtual VoiceId Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // True until a one-shot voice has finished or a voice was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // True when sound really comes out of speakers.
    virtual bool IsAudible() const = 0;
};

namespace Audio {

// The device sources play on; a silent one until the backend installs a real one.
IAudioDevice& Device();
// Returns the previous device. Null installs a fresh silent device.
std::shared_ptr<IAudioDevice> SetDevice(std::shared_ptr<IAudioDevice> device);

}  // namespace Audio

}  // namespace Engine
