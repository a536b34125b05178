// The title screen as a new player meets it, played through the game's scenes: Play takes no
// press while the opening clip runs and leads to the map once it has, a clip that never ends
// holds Play no longer than its length and one second, and the social account shows as the
// network stands, never under the loading cover's tip. Then the news of this version on the
// first map entry of a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/NewsPopup/NewsPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SocialNetworks/ScriptedSocialNetwork.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::NewsPopup::NewsPopupView;
using Main::View::StartPopup::StartPopupView;
using Shared::Model::SocialNetworks::ScriptedSocialNetwork;
using Shared::Model::SocialNetworks::SocialNetwork;
using Testing::GameFlowHarness;

constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};
constexpr float kOpenClipSeconds = 1.2f;

StartPopupView& StartPopup(GameFlowHarness& game) { return game.popups()->GetPopupView<StartPopupView>(); }

// Until the popup manager and the start popup are there, before the popup opens.
StartPopupView& WaitForStartPopupBuilt(GameFlowHarness& game) {
    EXPECT_TRUE(game.app.RunUntil([&] { return game.popups() != nullptr; }, 300));
    return StartPopup(game);
}

TEST(TitleScreenScenarioTest, playTakesNoPressDuringTheOpeningClipAndEntersTheMapOnceItHasEnded) {
    GameFlowHarness game;
    StartPopupView& start = WaitForStartPopupBuilt(game);
    ASSERT_TRUE(game.app.RunUntil([&] { return start.isOpen() && start.opening(); }, 900));
    const double openedAt = Engine::Time::GameTime();
    ASSERT_NE(start.playButton(), nullptr);
    EXPECT_FALSE(start.playButton()->Interactable());
    game.app.RunFrames(20);
    game.app.TapObject(Testing::START_PLAY_PATH);
    game.app.RunFrames(5);
    EXPECT_FALSE(game.mainView()->enteringMap()) << "a press during the clip does nothing";
    EXPECT_TRUE(start.isOpen());
    auto* audio = Shared::View::AudioManager::instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->PlayingAudioSource(), nullptr) << "silence while the title comes in";

    ASSERT_TRUE(game.app.RunUntil([&] { return start.playButton()->Interactable(); }, 180));
    EXPECT_GE(Engine::Time::GameTime() - openedAt, kOpenClipSeconds - 0.05) << "Play waits for the clip";
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 60));
    EXPECT_EQ(audio->PlayingAudioSource(), audio->MapBackgroundAudioSource()) << "the title opened into the map's music";
    game.app.TapObject(Testing::START_PLAY_PATH);
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(TitleScreenScenarioTest, aClipThatNeverReachesItsEndHoldsPlayNoLongerThanItsLengthAndOneSecond) {
    GameFlowHarness game;
    StartPopupView& start = WaitForStartPopupBuilt(game);
    ASSERT_FALSE(start.isOpen());
    // The opening state plays its clip and stays there: nothing leads to "End".
    auto stuck = std::make_shared<Engine::AnimatorController>();
    auto& layer = stuck->AddLayer(Engine::AnimatorController::BaseLayer);
    layer.AddState("Idle", nullptr);
    layer.AddState(StartPopupView::OPEN_CLIP,
                   std::make_shared<Engine::AnimationClip>(StartPopupView::OPEN_CLIP, kOpenClipSeconds));
    auto* animator = start.GetGameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr) << "the title screen plays its opening on its own animator";
    animator->SetController(stuck);

    ASSERT_TRUE(game.app.RunUntil([&] { return start.isOpen() && start.opening(); }, 900));
    const double openedAt = Engine::Time::GameTime();
    ASSERT_TRUE(game.app.RunUntil([&] { return start.playButton()->Interactable(); }, 60 * 4));
    const double held = Engine::Time::GameTime() - openedAt;
    EXPECT_GE(held, kOpenClipSeconds + 1 - 0.05);
    EXPECT_LE(held, kOpenClipSeconds + 1 + 0.1);
    EXPECT_EQ(game.log.CountContaining("did not finish StartPopupOpen to End"), 1);
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 60));
    game.app.TapObject(Testing::START_PLAY_PATH);
    EXPECT_TRUE(game.RunUntilMapTakesTaps()) << "the way into the game stays open";
}

// --- the social account under Play ----------------------------------------------------------------

struct AccountCase {
    const char* name;
    bool initialized;
    bool connected;
    bool connecting;
    bool connectedShown;
    bool connectShown;
    const char* golden;  // null: no picture
};
void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

class TitleAccountTest : public ::testing::TestWithParam<AccountCase> {};

TEST_P(TitleAccountTest, theTitleShowsTheAccountAsTheNetworkStandsAndNeitherWhileItIsOnItsWay) {
    const AccountCase& c = GetParam();
    GameFlowHarness game;
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> scripted{
        SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<ScriptedSocialNetwork>(); }};
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 900));
    auto& network = static_cast<ScriptedSocialNetwork&>(SocialNetwork::instance());
    network.Set(c.initialized, c.connected);
    if (c.connecting) network.StartConnecting();
    game.app.RunFrames(2);
    StartPopupView& start = StartPopup(game);
    EXPECT_EQ(start.connectedContainer()->ActiveSelf(), c.connectedShown);
    EXPECT_EQ(start.disconnectedContainer()->ActiveSelf(), c.connectShown);
    if (c.golden) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, c.golden, kTolerance));
    }
    // Once the connection settles, the state it settled in shows.
    if (c.connecting) {
        network.StopConnecting();
        network.Set(true, true);
        game.app.RunFrames(2);
        EXPECT_TRUE(start.connectedContainer()->ActiveSelf());
        EXPECT_FALSE(start.disconnectedContainer()->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, TitleAccountTest,
    // A build without a network (its stub never starts) has nothing to connect to.
    ::testing::Values(AccountCase{"noNetwork", false, false, false, false, false, nullptr},
                      AccountCase{"notConnected", true, false, false, false, true, "popups/title-not-connected"},
                      AccountCase{"connecting", true, false, true, false, false, nullptr},
                      AccountCase{"connected", true, true, false, true, false, "popups/title-connected"}),
    TestSupport::NameFrom<&AccountCase::name>{});

// At start-up the loading cover fades out over the opening title: its tip box, where the
// account's plate stands, must never show together with the plate.
TEST(TitleScreenScenarioTest, theAccountPlateWaitsUntilTheLoadingCoversTipIsGone) {
    GameFlowHarness game;
    Shared::Model::ScopedTypeRegistration<SocialNetwork> scripted{
        SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<ScriptedSocialNetwork>(); }};
    // A player well into the map, for whom the cover has tips.
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(30);
    map.SetPreviousLevelNumberUncapped(30);
    map.Save();
    StartPopupView& start = WaitForStartPopupBuilt(game);
    static_cast<ScriptedSocialNetwork&>(SocialNetwork::instance()).Set(true, true);
    auto* loader = Loader::View::LoaderView::instance();
    ASSERT_NE(loader, nullptr);
    int framesWithTip = 0;
    const bool settled = game.app.RunUntil(
        [&] {
            const bool tip = loader->visible() && loader->coverTipContainerChild()->ActiveInHierarchy();
            // The popup finds its parts when it first wakes, which may be a few frames in.
            const Engine::GameObject* plate = start.connectedContainer();
            framesWithTip += tip && start.isOpen() ? 1 : 0;
            EXPECT_FALSE(tip && start.isOpen() && plate && plate->ActiveInHierarchy()) << "the plate under the fading tip";
            return Testing::StartPopupTakesTaps();
        },
        900);
    ASSERT_TRUE(settled);
    game.app.RunFrames(2);
    EXPECT_GT(framesWithTip, 0) << "the cover with its tip fades out over the opened title";
    EXPECT_TRUE(start.connectedContainer()->ActiveInHierarchy()) << "shown once the title has opened";
}

// --- the news of this version ---------------------------------------------------------------------

struct NewsCase {
    const char* name;
    int lastNewsIdShown;  // 0: a fresh install
    int level;
    const char* platform;
    bool shown;
    bool firstPageShown;
    const char* golden;
};
void PrintTo(const NewsCase& c, std::ostream* os) { *os << c.name; }

class NewsPopupTest : public ::testing::TestWithParam<NewsCase> {};

TEST_P(NewsPopupTest, theFirstMapEntryShowsTheNewsToAPlayerWhoDismissedOnlyOlderOnesUntilNextStoresIt) {
    const NewsCase& c = GetParam();
    auto appInfo = GameFlowHarness::ReleaseAppInfo();
    appInfo->platform = c.platform;
    GameFlowHarness game(appInfo);
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(c.level);
    map.SetPreviousLevelNumberUncapped(c.level);
    map.SetLastNewsIdShown(c.lastNewsIdShown);
    map.Save();
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    auto& news = game.popups()->GetPopupView<NewsPopupView>();
    if (!c.shown) {
        ASSERT_TRUE(game.RunUntilMapTakesTaps());
        EXPECT_FALSE(news.isOpen());
        EXPECT_EQ(map.lastNewsIdShown(), c.lastNewsIdShown == 0 ? NewsPopupView::NEWS_ID : c.lastNewsIdShown)
            << "a fresh install counts the news of its version as seen";
        return;
    }
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&news); }, 1200));
    EXPECT_EQ(news.news1()->ActiveSelf(), c.firstPageShown);
    EXPECT_EQ(map.lastNewsIdShown(), c.lastNewsIdShown) << "stored only once the player has read it";
    if (c.golden) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, c.golden, kTolerance));
    }
    game.app.TapWorld(news.nextButton()->GetGameObject().GetTransform().Position());
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_EQ(map.lastNewsIdShown(), NewsPopupView::NEWS_ID);
    EXPECT_EQ(Engine::Services::Settings().GetInt("Map.LastNewsIdShown", 0), NewsPopupView::NEWS_ID) << "stored";
}

INSTANTIATE_TEST_SUITE_P(News, NewsPopupTest,
                         ::testing::Values(NewsCase{"freshInstall", 0, 8, "Linux", false, false, nullptr},
                                           NewsCase{"olderNewsOnTheDesktop", 6, 8, "Linux", true, true, "popups/news"},
                                           NewsCase{"olderNewsOnAndroid", 6, 8, "Android", true, false, nullptr},
                                           NewsCase{"olderNewsAtLevel6", 6, 6, "Linux", true, true, nullptr},
                                           NewsCase{"olderNewsBelowLevel6", 6, 5, "Linux", false, false, nullptr},
                                           NewsCase{"thisNewsDismissed", 7, 8, "Linux", false, false, nullptr}),
                         TestSupport::NameFrom<&NewsCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
