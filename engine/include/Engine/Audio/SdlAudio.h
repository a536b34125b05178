#pragma once
// Opens the SDL mixer and installs it as the audio device. Without a sound device (CI, a
// headless server) it logs why and keeps the silent device, so the game runs without sound.
// The returned guard closes the mixer and puts the silent device back when it goes.
#include <memory>

namespace Engine::Audio {

class SdlAudioSession {
public:
    virtual ~SdlAudioSession() = default;
    virtual bool IsAudible() const = 0;
};

std::unique_ptr<SdlAudioSession> OpenSdlAudio();

}  // namespace Engine::Audio
