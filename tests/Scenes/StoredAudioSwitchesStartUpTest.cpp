// The player's stored music and sound switches reach the mixer when the game starts: music
// switched off stays silent from the first note, while effects still sound, and the other way round.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Scenes/GameScenes.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SettingsView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Shared::View::AudioManager;

struct SwitchCase {
    std::string name;
    int storedMusic;  // -1: nothing stored
    int storedEffects;
    bool musicHeard;
    bool effectsHeard;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class StoredAudioSwitchesStartUpTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    void SetUp() override { previous = Engine::Audio::SetDevice(device); }
    void TearDown() override {
        Engine::SceneManager::UnregisterAllScenes();
        Engine::Audio::SetDevice(previous);
    }

    float Decibels(const char* parameter) const {
        float decibels = 1;
        EXPECT_TRUE(AudioManager::instance()->audioMixer->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }
    // The gain the device was asked to play the last sound at.
    float LastGain() const { return device->Played().empty() ? -1 : device->Played().back().gain; }

    std::shared_ptr<Engine::SilentAudioDevice> device = std::make_shared<Engine::SilentAudioDevice>();
    std::shared_ptr<Engine::IAudioDevice> previous;
};

TEST_P(StoredAudioSwitchesStartUpTest, theMixerFollowsTheStoredSwitchesFromTheFirstFrameAfterStartUp) {
    const SwitchCase& c = GetParam();
    if (c.storedMusic >= 0) Engine::Services::Settings().SetInt("Settings.MusicEnabled", c.storedMusic);
    if (c.storedEffects >= 0) Engine::Services::Settings().SetInt("Settings.AudioEffectsEnabled", c.storedEffects);
    Engine::Headless::TestApp app;
    GameScenes::Register();
    Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    ASSERT_TRUE(app.RunUntil([] { return Main::View::MainView::instance() && Main::View::MainView::instance()->started(); }, 300));
    ASSERT_NE(Shared::View::SettingsView::instance(), nullptr) << "the settings view is part of the scenes";
    ASSERT_NE(AudioManager::instance(), nullptr);

    EXPECT_FLOAT_EQ(Decibels(AudioManager::MUSIC_VOLUME), c.musicHeard ? 0 : -80);
    EXPECT_FLOAT_EQ(Decibels(AudioManager::EFFECTS_VOLUME), c.effectsHeard ? 0 : -80);

    // What the player hears: the map music and a tap's sound, as the device is asked to play them.
    AudioManager::instance()->PlayMapMusic();
    ASSERT_TRUE(AudioManager::instance()->MapBackgroundAudioSource()->IsPlaying());
    if (c.musicHeard) {
        EXPECT_GT(LastGain(), 0.1f);
    } else {
        EXPECT_LT(LastGain(), 0.001f) << "the music plays, unheard";
        EXPECT_GE(LastGain(), 0);
    }
    AudioManager::instance()->PlayEffectSound({"Audio/Open"});
    if (c.effectsHeard) {
        EXPECT_GT(LastGain(), 0.1f);
    } else {
        EXPECT_LT(LastGain(), 0.001f);
        EXPECT_GE(LastGain(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, StoredAudioSwitchesStartUpTest,
                         ::testing::Values(SwitchCase{"musicOff", 0, 1, false, true},
                                           SwitchCase{"effectsOff", 1, 0, true, false},
                                           SwitchCase{"freshInstall", -1, -1, true, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
