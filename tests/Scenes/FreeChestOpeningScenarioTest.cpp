// A ready free chest opened on the map through the main view: the standalone chest popup with
// its background and opening, its button once the last treasure is placed, and the free chest
// armed again for its next opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/BoosterTreasureView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Chests/BoosterTreasure.h"
#include "Shared/Model/Chests/FreeChest.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::OpenChestPopup::OpenChestPopupView;
using Shared::Model::Chests::Chest;
using Shared::Model::Chests::FreeChest;
using Testing::GameFlowHarness;

TEST(FreeChestOpeningScenarioTest, aReadyFreeChestOpensStandaloneShowsItsButtonAtTheEndAndIsArmedAgain) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    auto& chest = Chest::FindOrInitializeById<FreeChest>(FreeChest::IDS().front());
    chest.Activate();
    ASSERT_TRUE(chest.SkipTimer());
    ASSERT_TRUE(chest.isReady());
    const int indexBefore = chest.index();

    auto* popup = game.mainView()->OpenOpenChestPopup(chest, false);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->opening(); }, 120));
    EXPECT_FALSE(popup->transparentMode());
    EXPECT_TRUE(popup->backgroundChild()->ActiveSelf());
    EXPECT_FALSE(popup->buttonChild()->ActiveSelf());
    ASSERT_FALSE(popup->treasures().empty());
    // Opening armed the free chest again at once.
    EXPECT_FALSE(chest.isReady());
    EXPECT_FALSE(chest.isDeleted());
    EXPECT_EQ(chest.index(), indexBefore + 1);

    auto* animator = popup->GetGameObject().GetComponent<Engine::Animator>();
    std::vector<std::string> states;
    ASSERT_TRUE(game.app.RunUntil([&] {
        const std::string state = animator->CurrentStateName();
        if (states.empty() || states.back() != state) states.push_back(state);
        return popup->animationFinished();
    }, 60 * 30));
    EXPECT_EQ(states, (std::vector<std::string>{OpenChestPopupView::OPEN_STAND_ALONE_STATE, "End"}));
    EXPECT_TRUE(popup->buttonChild()->ActiveSelf());
    game.app.TapObject("PopupManager/OpenChestPopup/OpenChestPopupContent/Button");
    // A second press arriving late finds the popup closing and does nothing.
    popup->OpenPressed();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_FALSE(game.popups()->IsPopupOpen<OpenChestPopupView>());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// A booster that the chest's cards unlock shows the unlock instead of a bar, and its picture
// waits hidden for the next map entry (key 8), where it flies to the booster button, or, while
// the map shows none, is dropped without holding the player up.
TEST(FreeChestOpeningScenarioTest, aBoosterTreasureThatUnlocksShowsTheUnlockAndItsPictureLeavesOnTheNextMapEntry) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    Game::Model::Boosters::Booster* locked = nullptr;
    for (auto* booster : Game::Model::Boosters::Booster::FindAll())
        if (booster->locked()) locked = booster;
    ASSERT_NE(locked, nullptr) << "a fresh game has boosters still locked";

    // The chest popup wakes on its first opening and keeps its templates beside it.
    auto& chest = Chest::FindOrInitializeById<FreeChest>(FreeChest::IDS().front());
    chest.Activate();
    ASSERT_TRUE(chest.SkipTimer());
    auto* popup = game.mainView()->OpenOpenChestPopup(chest, false);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->opening(); }, 120));
    Engine::GameObject& view = Engine::Instantiate(*popup->treasurePrefabsByTypeName().at("BoosterTreasure"), popup->treasuresChild(), false);
    view.SetActive(true);
    auto* treasureView = view.GetComponent<Main::View::OpenChestPopup::BoosterTreasureView>();
    ASSERT_NE(treasureView, nullptr);
    Shared::Model::Chests::BoosterTreasure unlock(*locked, 3);
    treasureView->CollectTreasure(unlock);

    EXPECT_TRUE(treasureView->isUnlockEvent());
    EXPECT_TRUE(view.FindChild("UnlockEvent")->ActiveSelf());
    EXPECT_FALSE(view.FindChild("BoosterProgressBar")->ActiveSelf());
    EXPECT_FALSE(view.FindChild("TextValue")->ActiveSelf());
    EXPECT_TRUE(locked->isNew());
    Engine::Ref<Engine::GameObject> clone = treasureView->boosterClone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Parent(), &game.mainView()->GetGameObject());
    EXPECT_FALSE(clone->ActiveSelf()) << "hidden until the map shows again";

    ASSERT_TRUE(game.app.RunUntil([&] { return popup->animationFinished(); }, 60 * 30));
    popup->OpenPressed();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_TRUE(clone) << "the flight waits for the next map entry";
    game.mainView()->OpenMenuMap();
    ASSERT_TRUE(game.app.RunUntil([&] { return !clone; }, 60 * 10));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
