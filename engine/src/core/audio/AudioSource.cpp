/*
 * Plays one main voice and any number of one-shots on the current audio device, and keeps their
 * gain in step with the source's volume and a mixer parameter. Both volume changes and mixer
 * events end in ApplyGain, which updates the voices already playing. Disabling or destroying the
 * source stops them.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"

namespace Engine {

// Copies settings, not playback: voices and the mixer subscription stay with the original, whose
// callback is bound to its own address.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      mixer_(other.mixer_),
      outputParameter_(other.outputParameter_) {}

void AudioSource::Awake() {
    // A clone or a source set up before it woke subscribes here.
    SetOutput(mixer_, outputParameter_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixer> mixer, std::string parameter) {
    mixer_ = std::move(mixer);
    outputParameter_ = std::move(parameter);
    // The old subscription goes first, so the source follows at most one mixer and repeating the
    // call from Awake does not subscribe twice.
    mixerSubscription_.Reset();
    if (mixer_) {
        mixerSubscription_ = mixer_->OnChanged().Subscribe([this](const std::string& name) {
            if (name == outputParameter_) ApplyGain();
        });
    }
    ApplyGain();
}

float AudioSource::EffectiveGain(float volumeScale) const {
    const float mixerGain = mixer_ ? mixer_->Gain(outputParameter_) : 1.0f;
    // The clamp covers the source's own volume, not the mixer's gain. Volume 0.8 with scale 2 is
    // held at 1, and a mixer level of +6 dB then gives about 2.
    return std::clamp(volume_ * volumeScale, 0.0f, 1.0f) * mixerGain;
}

void AudioSource::Play() {
    // A disabled source would never be stopped by OnDisable: it stays quiet instead.
    if (!IsActiveAndEnabled()) return;
    auto& device = Audio::Device();
    // Playing again restarts the main voice instead of layering a second one whose id would be
    // lost.
    if (voice_ != NoVoice) device.Stop(voice_);
    voice_ = device.Play(clip, EffectiveGain(1), loop);
}

void AudioSource::Stop() {
    if (voice_ != NoVoice) Audio::Device().Stop(voice_);
    voice_ = NoVoice;
}

bool AudioSource::IsPlaying() const { return voice_ != NoVoice && Audio::Device().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    // One-shots end on their own, so old entries are dropped here to keep the list from growing.
    PruneOneShots();
    const VoiceId voice = Audio::Device().Play(oneShot, EffectiveGain(volumeScale), false);
    if (voice != NoVoice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::PruneOneShots() {
    auto& device = Audio::Device();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
}

void AudioSource::ApplyGain() {
    auto& device = Audio::Device();
    if (voice_ != NoVoice) device.SetGain(voice_, EffectiveGain(1));
    PruneOneShots();
    for (const auto& s : oneShots_) device.SetGain(s.voice, EffectiveGain(s.volumeScale));
}

void AudioSource::StopAll() {
    Stop();
    auto& device = Audio::Device();
    for (const auto& s : oneShots_) device.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() {
    StopAll();
    mixerSubscription_.Reset();
}

}  // namespace Engine
