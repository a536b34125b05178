// Audio sources on the silent device: their loudness is their volume times their mixer
// parameter's gain, followed live; one-shots overlap; a source that goes stops its sounds.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Decibels.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device is shared by the whole program, so the former one is kept and put back in
        // TearDown(); otherwise later tests would play on this one.
        previous = Audio::SetDevice(device);
        mixer->AddParameter("MusicVolume");
        mixer->AddParameter("EffectsVolume");
    }
    void TearDown() override { Audio::SetDevice(previous); }

    AudioSource& MakeSource(const char* name, const char* parameter) {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.SetOutput(mixer, parameter);
        return source;
    }
    // The gain the device was last given for the newest looping voice.
    float LoopGain(VoiceId voice) const { return device->GainOf(voice); }

    Headless::TestApp app;
    // Each test has its own device, so its list of played sounds starts empty and its voices are
    // numbered from 1.
    std::shared_ptr<SilentAudioDevice> device = std::make_shared<SilentAudioDevice>();
    std::shared_ptr<IAudioDevice> previous;
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
};

TEST_F(AudioSourceTest, playingMusicFollowsItsMixerParameterAndVolumeWhilePlaying) {
    auto& music = MakeSource("Music", "MusicVolume");
    music.clip = {"Audio/MapMusic"};
    music.loop = true;
    music.SetVolume(0.5f);
    music.Play();
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_EQ(device->Played().size(), 1u);
    // The first sound on a new device gets voice 1; a later test relies on the second getting 2.
    const VoiceId voice = 1;
    EXPECT_FLOAT_EQ(LoopGain(voice), 0.5f);

    // -20 dB is a gain of 0.1, so the voice already playing drops to 0.5 * 0.1 = 0.05 without a
    // new Play().
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -20));
    EXPECT_NEAR(LoopGain(voice), 0.05f, 1e-6f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80));
    EXPECT_EQ(LoopGain(voice), 0) << "silenced, but still playing";
    EXPECT_TRUE(music.IsPlaying());

    EXPECT_TRUE(mixer->SetFloat("EffectsVolume", 0 - 10.0f));
    mixer->SetFloat("MusicVolume", 0);
    music.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(LoopGain(voice), 0.25f) << "another parameter leaves it alone";

    EXPECT_FALSE(mixer->SetFloat("Missing", 0));
    float value = 1;
    // A failed read leaves the caller's variable as it was, so value keeps its 1.
    EXPECT_FALSE(mixer->GetFloat("Missing", value));
    EXPECT_EQ(value, 1);
}

TEST_F(AudioSourceTest, oneShotsOverlapWithTheirVolumeScaleAndSilenceWithTheirParameter) {
    auto& effects = MakeSource("Effects", "EffectsVolume");
    effects.SetVolume(0.8f);
    // -6.0206 dB halves the sound: 0.8 * 0.5 = 0.4 for the first shot and 0.8 * 0.5 * 0.5 = 0.2
    // for the second. For the third, 0.8 * 4 = 3.2 is cut to 1 before the mixer's gain applies,
    // giving 0.5; a cut after it would give 1.
    mixer->SetFloat("EffectsVolume", -6.0206f);
    effects.PlayOneShot({"Audio/Click"});
    effects.PlayOneShot({"Audio/Solve"}, 0.5f);
    effects.PlayOneShot({"Audio/Solve"}, 4.0f);
    ASSERT_EQ(device->Played().size(), 3u);
    EXPECT_NEAR(device->Played()[0].gain, 0.4f, 1e-4f);
    EXPECT_NEAR(device->Played()[1].gain, 0.2f, 1e-4f);
    EXPECT_NEAR(device->Played()[2].gain, 0.5f, 1e-4f) << "a scale never lifts a sound above full volume";
    EXPECT_FALSE(device->Played()[0].loop);

    mixer->SetFloat("EffectsVolume", SilenceDecibels);
    // A silenced shot still reaches the device with gain 0, so it is the fourth entry counted
    // below.
    effects.PlayOneShot({"Audio/Click"});
    EXPECT_EQ(device->Played().back().gain, 0);
    effects.PlayOneShot({});
    EXPECT_EQ(device->Played().size(), 4u) << "an empty clip plays nothing";
}

TEST_F(AudioSourceTest, aSourceThatIsDisabledOrDestroyedStopsAndADisabledOneStaysQuiet) {
    auto& music = MakeSource("Music", "MusicVolume");
    music.clip = {"Audio/GameMusic"};
    music.loop = true;
    music.Play();
    ASSERT_TRUE(music.IsPlaying());
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    // Still 1: Play() on the disabled source did not reach the device at all.
    EXPECT_EQ(device->Played().size(), 1u);

    music.SetEnabled(true);
    music.Play();
    ASSERT_TRUE(music.IsPlaying());
    const VoiceId voice = 2;
    ASSERT_TRUE(device->IsPlaying(voice));
    // The object goes by the end of the next frame and music is not usable after that, so the
    // check asks the device about the voice.
    Destroy(&music.GetGameObject());
    app.RunFrames(1);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(AudioSourceTest, playOnAwakePlaysWhenEnabledAndPlayRestartsInsteadOfDoubling) {
    auto& object = GameObject::Create("Loop");
    // Inactive while it is set up, so the clip and playOnAwake are in place before the source is
    // first enabled.
    object.SetActive(false);
    auto& loop = object.AddComponent<AudioSource>();
    loop.clip = {"Audio/MapMusic"};
    loop.loop = true;
    loop.playOnAwake = true;
    EXPECT_TRUE(device->Played().empty());
    object.SetActive(true);
    EXPECT_TRUE(loop.IsPlaying());
    loop.Play();
    EXPECT_EQ(device->Played().size(), 2u);
    EXPECT_FALSE(device->IsPlaying(1)) << "the first voice was stopped, not left running under the second";
    EXPECT_TRUE(device->IsPlaying(2));
}

}  // namespace
}  // namespace Engine
