#pragma once
// A component that plays sounds through the audio device: its own clip (music, a looping
// effect) with Play and Stop, and any number of overlapping one-shot effects. Its loudness is
// `volume` times the gain of its mixer parameter, followed live while it plays. Disabling or
// destroying the component stops what it plays.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever it is enabled

    float Volume() const { return volume_; }
    // 0..1 (clamped); applied at once to what plays.
    void SetVolume(float volume);

    // Routes the source through `parameter` of `mixer`; a null mixer plays at `volume` alone.
    void SetOutput(std::shared_ptr<AudioMixer> mixer, std::string parameter);
    const std::string& OutputParameter() const { return outputParameter_; }

    // Starts the clip from its beginning (restarting it when it plays already). A disabled
    // source, or one on an inactive object, plays nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays `oneShot` once at `volumeScale` times the source's volume, overlapping whatever
    // else plays. It does not stop with Stop, only when the component goes.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    float EffectiveGain(float volumeScale) const;
    void ApplyGain();
    void StopAll();
    void PruneOneShots();

    float volume_ = 1;
    std::shared_ptr<AudioMixer> mixer_;
    std::string outputParameter_;
    Subscription mixerSubscription_;
    VoiceId voice_ = NoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
