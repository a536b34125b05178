// The game played headless through its scenes: from the cover through the start popup to the
// map, into a level and back, and the back key on each screen.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Rendering/TextureResidency.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Main/View/QuitPopup/QuitPopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapBottomPanelView.h"
#include "Scenes/GameFlowHarness.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkFriend.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::MainView;
using Testing::GameFlowHarness;

// Plays whole trips through the scenes with GameFlowHarness and checks what each step leaves
// behind: the main view's state, the texts, the captured log and the loaded scenes. Each test
// builds its own harness, switches the tutorials off and then alternates one tap or back press
// with a wait for the next screen to take input. The last test takes its numbers from
// CountLeftovers, which sums scene objects, tweens, subscriptions and textures, and compares them
// from trip to trip.
constexpr const char* WON_LEAVE_PATH = "PopupManager/WonPopup/WonPopupContent/ContinueButton";

TEST(GameFlowTest, aFreshGameGoesFromTheStartPopupToTheMapWinsLevelOneAndComesBackWithLevelTwoCurrent) {
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    // Fatal like the other waits: without the map every later line would read views that are not
    // there.
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_EQ(game.mainView()->state, MainView::State::Map);
    ASSERT_NE(game.map()->mapBottomPanelView()->textLevelText(), nullptr);
    EXPECT_EQ(game.map()->mapBottomPanelView()->textLevelText()->text, "Level 1");

    // The map view goes with its scene once the level loads, so game.map() is asked anew after the
    // return and never kept in a variable.
    game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    ASSERT_TRUE(game.RunUntilPlayable());
    EXPECT_EQ(game.mainView()->state, MainView::State::Level);
    EXPECT_EQ(game.map(), nullptr) << "the map scene is unloaded during a level";
    EXPECT_EQ(game.level()->number, 1);
    // Solves one hint pair after another, up to 300, and returns false when the board has no pair
    // left before the level has finished.
    ASSERT_TRUE(game.PlayLevelToItsEnd());
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<Main::View::WonPopup::WonPopupView>, 600));
    EXPECT_EQ(game.mainView()->state, MainView::State::End);

    game.app.TapObject(WON_LEAVE_PATH);
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    auto& mapModel = Map::Model::MapModel::instance();
    // The win moved the current number from 1 to 2, and by the time the map takes taps the
    // previous number has caught up with it, so both read 2.
    EXPECT_EQ(mapModel.currentLevelNumberUncapped(), 2);
    EXPECT_EQ(mapModel.previousLevelNumberUncapped(), 2);
    EXPECT_EQ(game.map()->mapBottomPanelView()->textLevelText()->text, "Level 2");
    // Exactly one: the unlock of level 2 has to be played, and not a second time on the same map
    // entry.
    EXPECT_EQ(game.log.CountContaining("AnimateLevelUnlockedCo currentLevelButtonView: LevelButton0002"), 1);
    EXPECT_EQ(game.log.CountContaining("Playing coroutineOnShowMap: 2"), 1);
    const auto& energy = Shared::Model::Currencies::Currency::energy();
    EXPECT_EQ(energy.value(), energy.maxValue());
    EXPECT_EQ(game.mainView()->state, MainView::State::Map);
    EXPECT_FALSE(Loader::View::LoaderView::instance()->visible());
    EXPECT_EQ(game.levelView(), nullptr) << "the level scenes are unloaded on the map";
    // Compared with an empty list instead of asking for its size, so a failure prints the error
    // lines themselves.
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
    game.app.AdvanceGameSeconds(1.5f);  // the counters settle
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "game/map-after-level-1"));
}

TEST(GameFlowTest, theBackKeyQuitsFromTheStartPopupPausesALevelAndQuitsFromTheMap) {
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 900));
    // Fetched once and used to the end, through the level and back on the map, so the test relies
    // on the popup manager outliving both scene changes.
    auto* popups = game.popups();
    game.app.PressBack();
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<Main::View::QuitPopup::QuitPopupView>, 120));
    EXPECT_TRUE(game.log.Has(Engine::LogLevel::Info, "MainView: Escape - Quit due to StartPopupView"));
    // The quit popup has a close button: the back key closes it again.
    game.app.PressBack();
    ASSERT_TRUE(game.app.RunUntil([&] { return !popups->IsPopupOpen<Main::View::QuitPopup::QuitPopupView>(); }, 60));

    // The start popup stayed open under the quit popup, so its play button can be tapped as if
    // nothing had happened.
    game.app.TapObject(Testing::START_PLAY_PATH);
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    ASSERT_TRUE(game.RunUntilPlayable());
    game.app.PressBack();
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<Main::View::PausePopup::PausePopupView>, 120));
    EXPECT_TRUE(game.log.Has(Engine::LogLevel::Info, "MainView: Escape - Pause"));
    // The pause popup's close button resumes; the back key runs the same close.
    game.app.PressBack();
    // Playable needs a running level without blocked input, so this passes only once the pause is
    // really over.
    ASSERT_TRUE(game.RunUntilPlayable(120));
    EXPECT_FALSE(game.level()->finished);

    // Giving up leads to the map without a won popup, so the wait for the map follows directly.
    game.levelView()->GiveUp();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    game.app.PressBack();
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<Main::View::QuitPopup::QuitPopupView>, 120));
    EXPECT_TRUE(game.log.Has(Engine::LogLevel::Info, "MainView: Escape - Quit"));
    // Its own button is the one way out of the game.
    EXPECT_FALSE(game.app.App().QuitRequested());
    const auto* quit = popups->GetPopupView<Main::View::QuitPopup::QuitPopupView>().quitButton();
    ASSERT_NE(quit, nullptr);
    game.app.TapWorld(quit->GetGameObject().GetTransform().Position());
    // Gives the tap its frames to reach the button before the quit flag is read.
    game.app.RunFrames(2);
    EXPECT_TRUE(game.app.App().QuitRequested());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// What a round trip could leave behind: scene objects, running tweens, and subscriptions to
// the hubs that live for the whole run.
struct Leftovers {
    std::size_t sceneObjects = 0;
    int tweens = 0;
    // A sum over six level events: a failure tells that a subscription stayed, not on which event.
    std::size_t levelHubSubscriptions = 0;
    std::size_t mapHubSubscriptions = 0;
    std::size_t energySubscriptions = 0;
    // The map's own: friends, the social connection, boosters, and the pictures it holds.
    std::size_t mapViewSubscriptions = 0;
    std::size_t texturesHeld = 0;
    // Defaulted, so a new field is compared by itself; CountLeftovers and the printing below still
    // have to be extended by hand.
    bool operator==(const Leftovers&) const = default;
};

// GoogleTest prints both sides of a failed comparison with this; without it the failure would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Leftovers& l) {
    return out << "{objects " << l.sceneObjects << ", tweens " << l.tweens << ", level hub " << l.levelHubSubscriptions
               << ", map hub " << l.mapHubSubscriptions << ", energy " << l.energySubscriptions << ", map view "
               << l.mapViewSubscriptions << ", textures " << l.texturesHeld << "}";
}

// Counts the object itself and everything below it: a root with two childless children gives 3.
std::size_t CountObjects(const Engine::GameObject& object) {
    std::size_t count = 1;
    for (const auto* child : object.Children()) count += CountObjects(*child);
    return count;
}

Leftovers CountLeftovers() {
    auto& levelEvents = Game::Model::Levels::LevelEvents::instance();
    Leftovers l;
    for (const auto* scene : Engine::SceneManager::LoadedScenes())
        for (const auto* root : scene->RootGameObjects()) l.sceneObjects += CountObjects(*root);
    l.tweens = Engine::Tween::ActiveCount();
    l.levelHubSubscriptions = levelEvents.OnSelectedTileChanged.SubscriberCount() + levelEvents.OnUnsolvable.SubscriberCount() +
                              levelEvents.OnMove.SubscriberCount() + levelEvents.OnTilesSolved.SubscriberCount() +
                              levelEvents.OnFinished.SubscriberCount() + levelEvents.OnTileReplaced.SubscriberCount();
    l.mapHubSubscriptions = Map::Model::MapModel::instance().OnCurrentLevelNumberChanged().SubscriberCount();
    l.energySubscriptions = Shared::Model::Currencies::Currency::energy().OnChanged().SubscriberCount();
    l.mapViewSubscriptions = Shared::Model::SocialNetworks::SocialNetworkFriend::OnMapLevelChanged().SubscriberCount() +
                             Shared::Model::SocialNetworks::SocialNetwork::instance().OnConnectionChanged().SubscriberCount();
    // Adds to the sum assigned just above, so it has to stay behind that assignment.
    for (auto* booster : Game::Model::Boosters::Booster::FindAll()) l.mapViewSubscriptions += booster->OnSaved().SubscriberCount();
    l.texturesHeld = Engine::TextureResidency::Shared().HeldCount();
    return l;
}

TEST(GameFlowTest, tenRoundTripsFromTheMapIntoALevelAndGivingUpLeaveNothingBehind) {
    GameFlowHarness game;
    // About the game's flow, not its tutorials: they are switched off.
    GameFlowHarness::SwitchTutorialsOff();
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    // The baseline is taken after the first trip, not before it, so what is built once and then
    // kept for the run does not count as left behind. Trips 2 to 10 have to match it exactly: one
    // more object or subscription per trip fails at trip 2.
    Leftovers afterFirst;
    for (int trip = 1; trip <= 10; ++trip) {
        game.app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
        ASSERT_TRUE(game.RunUntilPlayable()) << "trip " << trip;
        game.levelView()->GiveUp();
        ASSERT_TRUE(game.RunUntilMapTakesTaps()) << "trip " << trip;
        // Lets what the level's end still has running come to rest before the count.
        game.app.RunFrames(30);
        if (trip == 1)
            afterFirst = CountLeftovers();
        else
            EXPECT_EQ(CountLeftovers(), afterFirst) << "trip " << trip;
    }
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
