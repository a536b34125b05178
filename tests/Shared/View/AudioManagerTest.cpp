// The audio manager on the silent device: effects overlap on one source, music switches fade
// the old music out before the new one starts, and a switch during a fade never leaves any
// music quieter than its own volume. The settings view applies the stored switches.
#include <gtest/gtest.h>

#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Settings.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SettingsView.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::AudioSource;
using Engine::GameObject;

// Builds a complete audio manager with four sources on a device that records what is played. The
// device is shared by the process, so the earlier one is kept and put back in TearDown.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the manager is made, so that whatever its sources play reaches this device.
        previous = Engine::Audio::SetDevice(device);
        manager = &MakeManager("Audio");
    }
    void TearDown() override { Engine::Audio::SetDevice(previous); }

    static AudioManager& MakeManager(const std::string& name) {
        auto& object = GameObject::Create(name);
        // Kept inactive while it is put together, so that the manager wakes only at
        // SetActive(true), when its sources exist with their clips and volumes.
        object.SetActive(false);
        for (const char* child : {"Effects", "LoopingEffect", "MapBackground", "GameBackground"}) {
            auto& source = GameObject::Create(child, &object).AddComponent<AudioSource>();
            source.clip = {std::string("Audio/") + child};
            // The two Background sources loop; the two effect sources do not.
            source.loop = std::string(child).find("Background") != std::string::npos;
            // Below full volume, so a test can tell a restored volume from one that was simply
            // reset to 1.
            source.SetVolume(0.6f);
        }
        auto& manager = object.AddComponent<AudioManager>();
        object.SetActive(true);
        return manager;
    }
    AudioSource& Map() const { return *manager->MapBackgroundAudioSource(); }
    AudioSource& Game() const { return *manager->GameBackgroundAudioSource(); }

    Engine::Headless::TestApp app;
    std::shared_ptr<Engine::SilentAudioDevice> device = std::make_shared<Engine::SilentAudioDevice>();
    std::shared_ptr<Engine::IAudioDevice> previous;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, theFirstMusicPlaysAtOnceAndAskingForItAgainDoesNothing) {
    manager->PlayMapMusic();
    EXPECT_TRUE(Map().IsPlaying());
    EXPECT_EQ(manager->PlayingAudioSource(), &Map());
    manager->PlayMapMusic();
    // The second request must not start the clip again, so the device has seen one play in all.
    EXPECT_EQ(device->Played().size(), 1u);
}

TEST_F(AudioManagerTest, switchingMusicFadesTheOldOneOutThenStartsTheNewAndRestoresTheOldVolume) {
    manager->PlayMapMusic();
    manager->PlayGameMusic();
    // 0.4 seconds in, the fade is under way but not over; the further 0.45 seconds take it past
    // its end. A changed fade length would need both steps adjusted.
    app.AdvanceGameSeconds(0.4f);
    EXPECT_LT(Map().Volume(), 0.5f) << "fading";
    EXPECT_GT(Map().Volume(), 0.1f);
    EXPECT_FALSE(Game().IsPlaying()) << "the two are not mixed";
    app.AdvanceGameSeconds(0.45f);
    EXPECT_TRUE(Game().IsPlaying());
    EXPECT_FALSE(Map().IsPlaying());
    // The fade lowers the source's own volume, so it has to be put back after stopping, or the map
    // music would come back silent.
    EXPECT_FLOAT_EQ(Map().Volume(), 0.6f) << "it plays at its normal volume next time";
    EXPECT_FLOAT_EQ(Game().Volume(), 0.6f);
}

TEST_F(AudioManagerTest, switchesDuringAFadeNeverLeaveTheMusicQuieterThanItsVolume) {
    manager->PlayMapMusic();
    manager->PlayGameMusic();
    app.AdvanceGameSeconds(0.4f);
    // The level music was still waiting for the fade to end, so this must both cancel that wait
    // and undo the lowered volume.
    manager->PlayMapMusic();  // back before the level music started
    EXPECT_TRUE(Map().IsPlaying());
    EXPECT_FLOAT_EQ(Map().Volume(), 0.6f) << "the fading music is asked back: full volume at once";
    manager->PlayGameMusic();
    app.AdvanceGameSeconds(0.2f);
    // Two switches within one frame, in the middle of another fade. The last request wins, and the
    // volume to restore must be the original 0.6, not the lowered value the source had when the
    // new fade began.
    manager->PlayMapMusic();
    manager->PlayGameMusic();
    app.AdvanceGameSeconds(2);
    EXPECT_TRUE(Game().IsPlaying());
    EXPECT_FALSE(Map().IsPlaying());
    EXPECT_FLOAT_EQ(Map().Volume(), 0.6f);
    EXPECT_FLOAT_EQ(Game().Volume(), 0.6f);

    // A full switch back afterwards shows that no earlier fade is still working on either source.
    manager->PlayMapMusic();
    app.AdvanceGameSeconds(2);
    EXPECT_TRUE(Map().IsPlaying());
    EXPECT_FLOAT_EQ(Map().Volume(), 0.6f);
}

TEST_F(AudioManagerTest, effectsOverlapAtTheirScaleAndFollowTheEffectsVolume) {
    manager->PlayEffectSound({"Audio/Click"});
    manager->PlayEffectSound({"Audio/Solve"}, 0.5f);
    ASSERT_EQ(device->Played().size(), 2u);
    // The gain is the source's volume times the effect's scale: 0.6 * 1 = 0.6 for the first and
    // 0.6 * 0.5 = 0.3 for the second.
    EXPECT_FLOAT_EQ(device->Played()[0].gain, 0.6f);
    EXPECT_FLOAT_EQ(device->Played()[1].gain, 0.3f);
    manager->SetEffectsVolume(-80);
    manager->PlayEffectSound({"Audio/Click"});
    // The lowest mixer setting must give exactly 0, not merely a very small gain. The sound is
    // still passed to the device.
    EXPECT_EQ(device->Played()[2].gain, 0);
}

TEST_F(AudioManagerTest, aSecondManagerDisablesItselfAndLooksUpNothing) {
    Engine::Services::Log().SetConsoleOutput(false);
    auto& second = MakeManager("OtherAudio");
    Engine::Services::Log().SetConsoleOutput(true);
    EXPECT_FALSE(second.Enabled());
    // The second manager gives way before finding its sources, so callers holding it get null
    // although its child objects exist.
    EXPECT_EQ(second.EffectsAudioSource(), nullptr);
    EXPECT_EQ(AudioManager::instance(), manager);
}

struct SwitchCase {
    bool music;
    bool effects;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << "music " << (c.music ? "on" : "off") << ", effects " << (c.effects ? "on" : "off"); }

// Inherits the audio fixture, so a manager with its mixer is already there when the settings view
// starts.
class SettingsViewTest : public AudioManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsViewTest, theStoredSwitchesSetTheMixerFromTheFirstFrameAndTogglesFlipAndStoreThem) {
    auto& settings = Model::Settings::instance();
    // Set before the view is created, since the view applies the switches it finds by its first
    // frame.
    settings.musicEnabled = GetParam().music;
    settings.soundEffectsEnabled = GetParam().effects;
    auto& view = GameObject::Create("Settings").AddComponent<SettingsView>();
    app.RunFrames(1);
    // 1 is neither of the two values the mixer may hold, so an output left untouched would fail
    // the checks.
    float music = 1, effects = 1;
    ASSERT_TRUE(manager->audioMixer->GetFloat("MusicVolume", music));
    ASSERT_TRUE(manager->audioMixer->GetFloat("EffectsVolume", effects));
    EXPECT_EQ(music, GetParam().music ? 0 : -80);
    EXPECT_EQ(effects, GetParam().effects ? 0 : -80);

    // Started before the toggles, so that switching the music off happens while it plays. Off only
    // lowers the mixer to -80 and does not stop the source.
    manager->PlayMapMusic();
    view.ToggleMusic();
    view.ToggleSoundEffects();
    manager->audioMixer->GetFloat("MusicVolume", music);
    manager->audioMixer->GetFloat("EffectsVolume", effects);
    EXPECT_EQ(music, GetParam().music ? -80 : 0);
    EXPECT_EQ(effects, GetParam().effects ? -80 : 0);
    EXPECT_TRUE(Map().IsPlaying()) << "music switched off keeps playing, silently";
    // The toggle stores the flipped switch at once: on becomes 0, off becomes 1, and the default
    // of -1 would reveal a value that was never written.
    EXPECT_EQ(Engine::Services::Settings().GetInt("Settings.MusicEnabled", -1), GetParam().music ? 0 : 1);
}

// All four combinations, so a switch that moved the other one's mixer value would be caught.
INSTANTIATE_TEST_SUITE_P(Switches, SettingsViewTest,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true}, SwitchCase{true, false},
                                           SwitchCase{false, false}));

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
