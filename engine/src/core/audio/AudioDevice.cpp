/*
 * Holds the one audio device the process plays through, silent at first and again whenever null is
 * set. SetDevice returns the previous device so the caller can restore it.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/SilentAudioDevice.h"

namespace Engine::Audio {

namespace {
std::shared_ptr<IAudioDevice>& Slot() {
    static std::shared_ptr<IAudioDevice> device = std::make_shared<SilentAudioDevice>();
    return device;
}
}  // namespace

IAudioDevice& Device() { return *Slot(); }

std::shared_ptr<IAudioDevice> SetDevice(std::shared_ptr<IAudioDevice> device) {
    if (!device) device = std::make_shared<SilentAudioDevice>();
    auto previous = std::move(Slot());
    Slot() = std::move(device);
    return previous;
}

}  // namespace Engine::Audio
