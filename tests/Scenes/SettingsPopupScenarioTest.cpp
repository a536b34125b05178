// The settings popup opened by the map's settings button, played by touches through the game's
// scenes: each switch flips what it stands for and back, and what the player chose is there
// after a restart; the version, the player id, the support mail and the privacy policy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Main/View/SettingsPopup/NotificationsButton.h"
#include "Main/View/SettingsPopup/SettingsPopupView.h"
#include "Main/View/Shared/AudioButton.h"
#include "Map/View/MapView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Settings.h"
#include "Shared/View/AudioManager.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::SettingsPopup::SettingsPopupView;
using Shared::Model::Settings;
using Shared::View::AudioManager;
using Testing::GameFlowHarness;

constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};
constexpr const char* SETTINGS_BUTTON = "MapView/CanvasUI/SettingsButton";
constexpr const char* POPUP_PATH = "PopupManager/SettingsPopup/SettingsPopupContent/";

std::shared_ptr<Engine::AppInfo> AppInfo(const std::string& language = "English", bool debugBuild = false) {
    auto info = GameFlowHarness::ReleaseAppInfo();
    info->systemLanguage = language;
    info->debugBuild = debugBuild;
    return info;
}

// The game on the map at level 8 with the settings opened by the map's button.
struct SettingsFlow {
    explicit SettingsFlow(std::shared_ptr<Engine::AppInfo> appInfo = AppInfo())
        : info(appInfo), game(std::move(appInfo)) {
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
        game.app.TapObject(SETTINGS_BUTTON);
        EXPECT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&popup()); }, 300));
    }
    SettingsPopupView& popup() const { return game.popups()->GetPopupView<SettingsPopupView>(); }
    Engine::GameObject* Part(const std::string& name) const { return popup().GetGameObject().Find(name); }
    // Past the buttons' guard against double clicks.
    void Tap(const std::string& name) {
        game.app.TapObject(std::string(POPUP_PATH) + name);
        game.app.RunFrames(40);
    }
    float Decibels(const char* parameter) const {
        float decibels = 1;
        EXPECT_TRUE(AudioManager::instance()->audioMixer->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }

    std::shared_ptr<Engine::AppInfo> info;
    GameFlowHarness game;
};

struct SwitchCase {
    const char* name;
    const char* button;
    bool Settings::*setting;
    const char* storedKey;
    const char* mixerParameter;  // null: the switch does not reach the mixer
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SettingsSwitchTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    // What the player sees and hears of the switch: its marks, and the mixer where it reaches it.
    static void ExpectShows(SettingsFlow& flow, const SwitchCase& c, bool on) {
        Engine::GameObject* button = flow.Part(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->FindChild("OffIcon")->ActiveSelf(), !on) << c.name;
        if (auto* check = button->FindChild("CheckIcon")) {
            EXPECT_EQ(check->ActiveSelf(), on);
        }
        if (c.mixerParameter) {
            EXPECT_FLOAT_EQ(flow.Decibels(c.mixerParameter), on ? 0 : -80);
        }
    }
};

TEST_P(SettingsSwitchTest, aSwitchTappedTwiceComesBackAndOnceStaysThroughARestart) {
    const SwitchCase& c = GetParam();
    {
        SettingsFlow flow;
        EXPECT_TRUE(Settings::instance().*c.setting);
        ExpectShows(flow, c, true);
        flow.Tap(c.button);
        EXPECT_FALSE(Settings::instance().*c.setting);
        EXPECT_EQ(Engine::Services::Settings().GetInt(c.storedKey, -1), 0) << "stored at once";
        ExpectShows(flow, c, false);
        flow.Tap(c.button);
        EXPECT_TRUE(Settings::instance().*c.setting);
        ExpectShows(flow, c, true);
        flow.Tap(c.button);
        ExpectShows(flow, c, false);
    }
    // A new run reads the records afresh from the same store.
    Shared::Model::ModelRegistry::ResetAllForTests();
    SettingsFlow again;
    EXPECT_FALSE(Settings::instance().*c.setting);
    ExpectShows(again, c, false);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{"music", "Music", &Settings::musicEnabled,
                                                      "Settings.MusicEnabled", AudioManager::MUSIC_VOLUME},
                                           SwitchCase{"effects", "Effects", &Settings::soundEffectsEnabled,
                                                      "Settings.AudioEffectsEnabled", AudioManager::EFFECTS_VOLUME},
                                           SwitchCase{"reminders", "Notifications", &Settings::notificationsEnabled,
                                                      "Settings.NotificationsEnabled", nullptr}),
                         TestSupport::NameFrom<&SwitchCase::name>{});

struct LookCase {
    const char* name;
    const char* language;
    bool debugBuild;
    const char* versionText;
    const char* golden;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class SettingsLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(SettingsLookTest, theSettingsShowTheVersionAndPlayerIdAndOnlyButtonsThatLeadSomewhere) {
    const LookCase& c = GetParam();
    SettingsFlow flow(AppInfo(c.language, c.debugBuild));
    SettingsPopupView& popup = flow.popup();
    EXPECT_EQ(popup.versionInfo()->text, c.versionText);
    EXPECT_EQ(popup.userIdText()->text, "User-ID: ") << "no cloud account on the stubs";
    EXPECT_FALSE(flow.Part("RestorePurchases")->ActiveSelf());
    // The profile popup is in the game; the stubs have no network to connect to.
    EXPECT_TRUE(flow.Part("EditProfile")->ActiveSelf());
    EXPECT_FALSE(popup.connectedContainer()->ActiveSelf());
    EXPECT_FALSE(popup.disconnectedContainer()->ActiveSelf());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, c.golden, kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsLookTest,
                         ::testing::Values(LookCase{"english", "English", false, "Version 1.0.0", "popups/settings"},
                                           LookCase{"germanDebug", "German", true, "Debug Version 1.0.0",
                                                    "popups/settings-de"}),
                         TestSupport::NameFrom<&LookCase::name>{});

TEST(SettingsPopupScenarioTest, contactOpensTheSupportMailAndPrivacyThePolicyWhileTheSettingsStay) {
    SettingsFlow flow;
    auto& opened = static_cast<Engine::AppInfo&>(Engine::Services::App()).openedUrls;
    flow.Tap("Contact");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), Settings::instance().EmailLink("Contact Email", ""));
    EXPECT_EQ(opened.back().rfind("mailto:support@tavorin.games?subject=Contact%20Email", 0), 0u) << opened.back();
    flow.Tap("PrivacyPolicy");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back(), Shared::Model::Consent::PRIVACY_POLICY_URL);
    EXPECT_TRUE(flow.popup().isOpen());
    // The close button and the back key both lead back to the map.
    flow.game.app.PressBack();
    EXPECT_TRUE(flow.game.RunUntilMapTakesTaps());
    EXPECT_EQ(flow.game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
