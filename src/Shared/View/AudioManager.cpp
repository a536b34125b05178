#include "Shared/View/AudioManager.h"

#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View {

void AudioManager::Awake() {
    SingletonBaseView<AudioManager>::Awake();
    if (!Enabled()) return;  // a duplicate looks up nothing
    if (!audioMixer) {
        audioMixer = std::make_shared<Engine::AudioMixer>();
        audioMixer->AddParameter(MUSIC_VOLUME);
        audioMixer->AddParameter(EFFECTS_VOLUME);
    }
    effectsAudioSource = Engine::Ref<Engine::AudioSource>(FindSource(Parts::EFFECTS, EFFECTS_VOLUME));
    loopingEffectAudioSource = Engine::Ref<Engine::AudioSource>(FindSource(Parts::LOOPING_EFFECT, EFFECTS_VOLUME));
    mapBackgroundAudioSource = Engine::Ref<Engine::AudioSource>(FindSource(Parts::MAP_BACKGROUND, MUSIC_VOLUME));
    gameBackgroundAudioSource = Engine::Ref<Engine::AudioSource>(FindSource(Parts::GAME_BACKGROUND, MUSIC_VOLUME));
}

Engine::AudioSource& AudioManager::FindSource(const char* childName, const char* parameter) {
    Engine::GameObject* child = GetGameObject().FindChild(childName);
    auto* source = child ? child->GetComponent<Engine::AudioSource>() : nullptr;
    if (!source)
        throw std::runtime_error(std::string("AudioManager needs a child ") + childName + " with an audio source");
    // Sources the scene did not route go through the parameter their role belongs to.
    if (source->OutputParameter().empty()) source->SetOutput(audioMixer, parameter);
    return *source;
}

void AudioManager::SetMusicVolume(float decibels) { audioMixer->SetFloat(MUSIC_VOLUME, decibels); }

void AudioManager::SetEffectsVolume(float decibels) { audioMixer->SetFloat(EFFECTS_VOLUME, decibels); }

void AudioManager::PlayEffectSound(const Engine::AudioClip& effectSound, float volume) {
    if (auto* source = effectsAudioSource.Get()) source->PlayOneShot(effectSound, volume);
}

void AudioManager::PlayLoopingEffectSound(const Engine::AudioClip& effectSound) {
    auto* source = loopingEffectAudioSource.Get();
    if (!source) return;
    source->clip = effectSound;
    source->loop = true;
    source->Play();
}

void AudioManager::StopLoopingEffectSound() {
    if (auto* source = loopingEffectAudioSource.Get()) source->Stop();
}

void AudioManager::PlayMapMusic() { PlayMusic(mapBackgroundAudioSource.Get()); }

void AudioManager::PlayGameMusic() { PlayMusic(gameBackgroundAudioSource.Get()); }

bool AudioManager::CancelFade(Engine::AudioSource* requested) {
    Engine::AudioSource* fading = fadingSource_.Get();
    fadeTween_.Cancel();
    fadeRoutine_.Stop();
    fadingSource_.Reset();
    if (!fading) return false;
    // Back at its normal volume, whatever the fade had reached, so it never stays quieter.
    fading->SetVolume(fadingVolume_);
    if (fading == requested) return true;
    fading->Stop();
    return false;
}

void AudioManager::PlayMusic(Engine::AudioSource* audioSourceToPlay) {
    if (!audioSourceToPlay || playingAudioSource.Get() == audioSourceToPlay) return;
    Engine::Ref<Engine::AudioSource> oldSource = playingAudioSource;
    playingAudioSource = Engine::Ref<Engine::AudioSource>(audioSourceToPlay);

    if (fadeRoutine_.IsRunning()) {
        // A switch during a fade: the music that was to come has not started, so there is
        // nothing to fade; the music fading out is either asked back (and keeps playing) or
        // stopped, and the requested one starts now.
        if (!CancelFade(audioSourceToPlay)) audioSourceToPlay->Play();
        return;
    }
    if (!oldSource) {
        audioSourceToPlay->Play();
        return;
    }
    fadeRoutine_ = StartRoutine(PlayMusicCo(oldSource, playingAudioSource));
}

Engine::Routine AudioManager::PlayMusicCo(Engine::Ref<Engine::AudioSource> oldSource,
                                          Engine::Ref<Engine::AudioSource> newSource) {
    Engine::AudioSource* old = oldSource.Get();
    if (old) {
        fadingSource_ = oldSource;
        fadingVolume_ = old->Volume();
        const float volume = fadingVolume_;
        fadeTween_ = Engine::Tween::Value(old->GetGameObject(), volume, 0, MUSIC_FADE_SECONDS,
                                          [oldSource](float value) {
                                              if (auto* s = oldSource.Get()) s->SetVolume(value);
                                          })
                         .OnComplete([oldSource, volume] {
                             if (auto* s = oldSource.Get()) {
                                 s->Stop();
                                 s->SetVolume(volume);  // it plays at its normal volume next time
                             }
                         });
    }
    co_await Engine::WaitForSeconds{MUSIC_FADE_SECONDS};
    // The fade tween ends in this frame's tween step; from here on the old music counts as gone.
    if (auto* s = fadingSource_.Get()) {
        fadeTween_.Cancel();
        s->Stop();
        s->SetVolume(fadingVolume_);
    }
    fadingSource_.Reset();
    if (auto* s = newSource.Get()) s->Play();
}

}  // namespace Tavorin::Tessaro::Shared::View
