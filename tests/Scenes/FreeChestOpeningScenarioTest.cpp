// A ready free chest opened on the map through the main view: the standalone chest popup with
// its background and opening, its button once the last treasure is placed, and the free chest
// armed again for its next opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapBottomPanelView.h"
#include "Map/View/MapView.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Chests/BoosterTreasure.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Boosters::Booster;
using Main::View::OpenChestPopup::BoosterTreasureView;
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

// The map's free chest shows once its chest is ready, and a tap on it opens the chest popup for
// that chest, standalone.
TEST(FreeChestOpeningScenarioTest, tappingTheMapsReadyFreeChestOpensTheChestPopupForIt) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    const std::string container = "MapView/CanvasUI/FreeChests/ChestContainer";
    auto& chest = Chest::FindOrInitializeById<FreeChest>(FreeChest::IDS().front());
    chest.Activate();
    ASSERT_FALSE(chest.isReady());
    ASSERT_EQ(Engine::SceneManager::FindObject(container), nullptr) << "a first chest that is not ready hides the container";
    auto& popup = game.popups()->GetPopupView<OpenChestPopupView>();

    ASSERT_TRUE(chest.SkipTimer());
    const int indexBefore = chest.index();
    // The container shows its ready look at its next refresh, within a second.
    ASSERT_TRUE(game.app.RunUntil([&] { return Engine::SceneManager::FindObject(container + "/ChestReady") != nullptr; }, 120));
    game.app.TapObject(container);
    ASSERT_TRUE(game.app.RunUntil([&] { return game.popups()->IsPopupOpen(popup) && popup.opening(); }, 120));
    EXPECT_FALSE(popup.transparentMode());
    EXPECT_TRUE(popup.backgroundChild()->ActiveSelf());
    EXPECT_EQ(chest.index(), indexBefore + 1) << "the tapped chest was opened and armed again";
    EXPECT_FALSE(chest.isReady());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// The map reached through the start popup, with a ready free chest opened standalone.
OpenChestPopupView* OpenReadyFreeChest(GameFlowHarness& game) {
    auto& chest = Chest::FindOrInitializeById<FreeChest>(FreeChest::IDS().front());
    chest.Activate();
    if (!chest.SkipTimer()) return nullptr;
    auto* popup = game.mainView()->OpenOpenChestPopup(chest, false);
    if (!popup || !game.app.RunUntil([&] { return popup->opening(); }, 120)) return nullptr;
    return popup;
}

// A second opener while the chest popup opens and reveals (a late tap, a queued routine)
// leaves the popup as it is: its treasures stay the ones it shows and the reveal runs to its end.
TEST(FreeChestOpeningScenarioTest, openingTheChestPopupAgainWhileItOpensLeavesItsTreasuresAndItsReveal) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    auto* popup = OpenReadyFreeChest(game);
    ASSERT_NE(popup, nullptr);
    const std::size_t count = popup->treasures().size();
    ASSERT_GE(count, 1u);
    const auto* first = popup->treasures().front().get();

    auto& chest = Chest::FindOrInitializeById<FreeChest>(FreeChest::IDS().front());
    EXPECT_EQ(game.mainView()->OpenOpenChestPopup(chest, true), nullptr);
    EXPECT_EQ(popup->treasures().size(), count);
    EXPECT_EQ(popup->treasures().front().get(), first);
    EXPECT_FALSE(popup->transparentMode());
    EXPECT_EQ(game.log.CountContaining("OpenChestPopupView already open"), 1);

    ASSERT_TRUE(game.app.RunUntil([&] { return popup->animationFinished(); }, 60 * 30));
    EXPECT_EQ(popup->nextTreasureIndex(), static_cast<int>(count));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

Booster* ALockedBooster() {
    Booster* locked = nullptr;
    for (auto* booster : Booster::FindAll())
        if (booster->locked()) locked = booster;
    return locked;
}

// Reveals an unlocking treasure of `booster` in the open chest popup, as its reveal places one.
BoosterTreasureView* RevealUnlock(OpenChestPopupView& popup, Shared::Model::Chests::BoosterTreasure& unlock) {
    Engine::GameObject& view = Engine::Instantiate(*popup.treasurePrefabsByTypeName().at("BoosterTreasure"), popup.treasuresChild(), false);
    view.SetActive(true);
    auto* treasureView = view.GetComponent<BoosterTreasureView>();
    if (treasureView) treasureView->CollectTreasure(unlock);
    return treasureView;
}

// A booster that the chest's cards unlock shows the unlock instead of a bar, and its picture
// waits hidden for the next map entry (key 8), where it flies to the booster button, or, while
// the map shows none, is dropped without holding the player up.
TEST(FreeChestOpeningScenarioTest, aBoosterTreasureThatUnlocksShowsTheUnlockAndItsPictureLeavesOnTheNextMapEntry) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    Booster* locked = ALockedBooster();
    ASSERT_NE(locked, nullptr) << "a fresh game has boosters still locked";

    // The chest popup wakes on its first opening and keeps its templates beside it.
    auto* popup = OpenReadyFreeChest(game);
    ASSERT_NE(popup, nullptr);
    Shared::Model::Chests::BoosterTreasure unlock(*locked, 3);
    auto* treasureView = RevealUnlock(*popup, unlock);
    ASSERT_NE(treasureView, nullptr);
    Engine::GameObject& view = treasureView->GetGameObject();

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
    EXPECT_EQ(game.log.CountContaining("Done animating booster clone"), 0) << "no button to fly to";
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// Once the bottom panel shows its booster button, the freed booster's picture flies there on
// the next map entry with the UI held, and the solve effect plays where it landed.
TEST(FreeChestOpeningScenarioTest, theFreedBoostersPictureFliesToTheBoosterButtonOnTheNextMapEntry) {
    // A player whose Moves booster was upgraded once: the panel shows the booster button.
    Booster* moves = Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    ASSERT_NE(moves, nullptr);
    moves->SetLevelNumber(2);
    moves->Save();
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    Engine::GameObject* target = game.map()->mapBottomPanelView()->boosterOverviewButtonChild();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->ActiveInHierarchy());
    Booster* locked = ALockedBooster();
    ASSERT_NE(locked, nullptr);

    auto* popup = OpenReadyFreeChest(game);
    ASSERT_NE(popup, nullptr);
    Shared::Model::Chests::BoosterTreasure unlock(*locked, 3);
    auto* treasureView = RevealUnlock(*popup, unlock);
    ASSERT_NE(treasureView, nullptr);
    Engine::Ref<Engine::GameObject> clone = treasureView->boosterClone();
    ASSERT_TRUE(clone);
    const Engine::Vector3 start = clone->GetTransform().Position();
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->animationFinished(); }, 60 * 30));
    popup->OpenPressed();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());

    game.mainView()->OpenMenuMap();
    ASSERT_TRUE(game.app.RunUntil([&] { return clone && clone->ActiveSelf(); }, 60 * 10)) << "shown for its flight";
    const Engine::Vector3 to = game.map()->mapBottomPanelView()->boosterOverviewButtonChild()->GetTransform().Position();
    float closest = std::abs(start.x - to.x) + std::abs(start.y - to.y);
    Engine::Vector3 last = start;
    bool heldTheUi = false;
    ASSERT_TRUE(game.app.RunUntil([&] {
        if (!clone) return true;
        last = clone->GetTransform().Position();
        closest = std::min(closest, std::abs(last.x - to.x) + std::abs(last.y - to.y));
        heldTheUi = heldTheUi || Shared::View::UIDisabler::BlockCount(*game.map()->GetLevelButtonViewForLevel(1)->button()) > 0;
        return false;
    }, 60 * 5));
    EXPECT_LT(closest, 2.0f) << "it reached the booster button";
    EXPECT_TRUE(heldTheUi);
    ASSERT_TRUE(game.app.RunUntil([&] { return game.log.CountContaining("Done animating booster clone") == 1; }, 60));
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*game.map()->GetLevelButtonViewForLevel(1)->button()), 0) << "the UI is given back";
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// The bottom panel's upgrade mark is read again when the chest popup closes, also for a change
// to a booster that the panel was not told of.
TEST(FreeChestOpeningScenarioTest, closingTheChestPopupRefreshesTheMapsUpgradeMark) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    auto* panel = game.map()->mapBottomPanelView();
    auto* popup = OpenReadyFreeChest(game);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->animationFinished(); }, 60 * 30));
    Booster* waiting = nullptr;
    for (auto* booster : Booster::FindAll())
        if (!booster->upgradeAvailable() && !booster->maxLevelReached()) waiting = booster;
    ASSERT_NE(waiting, nullptr);
    const auto before = Booster::FindAllWithUpgradeAvailable().size();
    waiting->SetCards(1000000);  // unsaved, so no saved-event reaches the panel
    ASSERT_TRUE(waiting->upgradeAvailable());
    EXPECT_EQ(panel->upgradeCounterChild()->ActiveSelf(), before > 0) << "the panel has not heard of it yet";
    popup->OpenPressed();
    EXPECT_TRUE(panel->upgradeCounterChild()->ActiveSelf());
    EXPECT_TRUE(panel->mapBoosterUpgradeAvailableChild()->ActiveSelf());
    EXPECT_EQ(panel->upgradeCounterValueText()->text, std::to_string(before + 1));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
