#pragma once
// The game's sounds: one-shot effects, a looping effect, and the map and level music, each on
// its own child source ("Effects", "LoopingEffect", "MapBackground", "GameBackground"), all
// through one mixer whose "MusicVolume" and "EffectsVolume" the settings view sets. Switching
// between map and level music fades the old music out over 0.8 s before the new one starts.
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tweens/Tween.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Shared::View {

class AudioManager : public SingletonBaseView<AudioManager> {
public:
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* EFFECTS_VOLUME = "EffectsVolume";
    // One child with an audio source per role.
    struct Parts {
        static constexpr const char* EFFECTS = "Effects";
        static constexpr const char* LOOPING_EFFECT = "LoopingEffect";
        static constexpr const char* MAP_BACKGROUND = "MapBackground";
        static constexpr const char* GAME_BACKGROUND = "GameBackground";
    };
    static constexpr float MUSIC_FADE_SECONDS = 0.8f;

    // Set in the scene; when missing, the manager makes one with the two volume parameters.
    std::shared_ptr<Engine::AudioMixer> audioMixer;

    void SetMusicVolume(float decibels);
    void SetEffectsVolume(float decibels);

    // Plays the clip once over whatever plays already, at `volume` times the source's volume.
    void PlayEffectSound(const Engine::AudioClip& effectSound, float volume = 1);
    void PlayLoopingEffectSound(const Engine::AudioClip& effectSound);
    void StopLoopingEffectSound();

    void PlayMapMusic();
    void PlayGameMusic();

    Engine::AudioSource* EffectsAudioSource() const { return effectsAudioSource.Get(); }
    Engine::AudioSource* LoopingEffectAudioSource() const { return loopingEffectAudioSource.Get(); }
    Engine::AudioSource* MapBackgroundAudioSource() const { return mapBackgroundAudioSource.Get(); }
    Engine::AudioSource* GameBackgroundAudioSource() const { return gameBackgroundAudioSource.Get(); }
    // The music that plays or is about to play; null before the first music.
    Engine::AudioSource* PlayingAudioSource() const { return playingAudioSource.Get(); }

protected:
    void Awake() override;

private:
    Engine::AudioSource& FindSource(const char* childName, const char* parameter);
    void PlayMusic(Engine::AudioSource* audioSourceToPlay);
    // Ends a fade that is still running; true when it brought back `requested`, which was the
    // music fading out.
    bool CancelFade(Engine::AudioSource* requested);
    Engine::Routine PlayMusicCo(Engine::Ref<Engine::AudioSource> oldSource, Engine::Ref<Engine::AudioSource> newSource);

    Engine::Ref<Engine::AudioSource> effectsAudioSource;
    Engine::Ref<Engine::AudioSource> loopingEffectAudioSource;
    Engine::Ref<Engine::AudioSource> mapBackgroundAudioSource;
    Engine::Ref<Engine::AudioSource> gameBackgroundAudioSource;
    Engine::Ref<Engine::AudioSource> playingAudioSource;

    // The music fading out, its normal volume, and the steps that fade it and start the next.
    Engine::Ref<Engine::AudioSource> fadingSource_;
    float fadingVolume_ = 1;
    Engine::TweenHandle fadeTween_;
    Engine::RoutineHandle fadeRoutine_;
};

}  // namespace Tavorin::Tessaro::Shared::View
