// The map entry after a won level, played headless through the game's scenes: the first-go
// celebration, the next level's unlock with its sound, the box of a freed booster, and the
// entries that must leave the map as it was.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/SceneManager.h"
#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/BoosterBoxView.h"
#include "Map/View/LevelButtonView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/View/UIDisabler.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView;
using Map::Model::MapModel;
using Testing::EnterMapAt;
using Testing::GameFlowHarness;
using Testing::ReturnToMap;
using Testing::WinLevel;

constexpr const char* BOXES_PATH = "MapView/Canvas Map/MapContainer/Content/Boxes/";

// Reads layer 0 only. An object without an Animator gives an empty string, so comparing it with a
// named state such as "End" fails the expectation instead of dereferencing null.
std::string StateOf(const Engine::GameObject& object) {
    const auto* animator = object.GetComponent<Engine::Animator>();
    return animator ? animator->CurrentStateName(0) : "";
}

// Two independent conditions: the button's own interactable flag, and no UIDisabler block still
// counted on it. A block left over from the entry makes this false even when the button itself is
// interactable.
bool TakesClicks(const Map::View::LevelButtonView& button) {
    return button.button()->Interactable() && Shared::View::UIDisabler::BlockCount(*button.button()) == 0;
}

// The parameter is whether level 44 was solved on the first go; it feeds WinLevel and picks the
// expected animator state.
class MapEntryAfterWinTest : public ::testing::TestWithParam<bool> {};

TEST_P(MapEntryAfterWinTest, level44WonUnlocks45WithItsSoundAndOpensTheFixerBox) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const bool solvedOnFirstGo = GetParam();
    GameFlowHarness game;
    ASSERT_NO_FATAL_FAILURE(EnterMapAt(game, 44));
    WinLevel(44, solvedOnFirstGo);
    // ReenterMap rather than ReturnToMap, because the latter also waits until the map takes taps,
    // and here the popup has to be tapped away first.
    ASSERT_NO_FATAL_FAILURE(Testing::ReenterMap(game));
    // The freed booster's popup waits for the player's way on.
    auto& popup = game.popups()->GetPopupView<UnlockBoosterBoxPopupView>();
    // Matching by address keeps another popup's opening from ending the wait, and |= keeps the
    // flag set if one opens afterwards. The subscription stays in a named variable so that it
    // outlives the RunUntil below.
    bool settled = false;
    const Engine::Subscription opened = game.popups()->OnOpenPopupFinished().Subscribe(
        [&](Main::View::PopupView& view) { settled |= &view == &popup; });
    ASSERT_TRUE(game.app.RunUntil([&] { return settled; }, 1200));
    game.app.TapWorld(popup.buttonButton()->GetGameObject().GetTransform().Position());
    ASSERT_TRUE(game.RunUntilMapTakesTaps());

    // Fetched only now: re-entry unloaded the first map scene, so a view or button taken before it
    // would belong to the old map.
    auto* map = game.map();
    auto& button44 = *map->GetLevelButtonViewForLevel(44);
    auto& button45 = *map->GetLevelButtonViewForLevel(45);
    EXPECT_EQ(StateOf(button44.GetGameObject()), solvedOnFirstGo ? "End" : "Default") << "the first-go celebration";
    EXPECT_EQ(button44.solvedOnFirstGo, solvedOnFirstGo);
    // The log also holds the first entry at level 44, so exactly one means that neither entry
    // played it a second time.
    EXPECT_EQ(game.log.CountContaining("Playing unlock sound for level 45"), 1);
    EXPECT_TRUE(button45.isCurrentLevel);
    EXPECT_FALSE(button45.isLockedLevel);
    EXPECT_FALSE(button44.disableUpdateButtonStates);
    EXPECT_FALSE(button45.disableUpdateButtonStates);

    auto* box = Engine::SceneManager::FindObject(std::string(BOXES_PATH) + "FixerBooster", true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(StateOf(*box), "End") << "the cage opened";
    EXPECT_EQ(game.log.CountContaining("No unlock popup for FixerBooster"), 0);
    // The two children are alternatives: an opened box must show Open and hide Locked, so both are
    // checked.
    EXPECT_TRUE(box->FindChild("Open")->ActiveSelf());
    EXPECT_FALSE(box->FindChild("Locked")->ActiveSelf());
    EXPECT_TRUE(TakesClicks(button45)) << "the UI ends enabled";
    EXPECT_TRUE(TakesClicks(button44));
    EXPECT_EQ(game.log.CountContaining("did not finish"), 0) << "every animation reached its end in time";
}

// Bool() runs the test with false and then true; the generator turns these into readable suffixes,
// solvedLater and solvedOnFirstGo.
INSTANTIATE_TEST_SUITE_P(FirstGo, MapEntryAfterWinTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("solvedOnFirstGo") : std::string("solvedLater"); });

TEST(MapEntryTest, theLastLevelWonUnlocksNothingAndLeavesTheUiEnabled) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    ASSERT_NO_FATAL_FAILURE(EnterMapAt(game, 180));
    WinLevel(180, true);
    ASSERT_NO_FATAL_FAILURE(ReturnToMap(game));
    auto& button180 = *game.map()->GetLevelButtonViewForLevel(180);
    // The uncapped number moves past the last level, from 180 to 181, while button 180 keeps the
    // current look checked below.
    EXPECT_EQ(MapModel::instance().currentLevelNumberUncapped(), 181);
    EXPECT_EQ(StateOf(button180.GetGameObject()), "End");
    EXPECT_EQ(game.log.CountContaining("Playing unlock sound"), 0);
    EXPECT_TRUE(button180.isCurrentLevel) << "the last level stays the current look";
    EXPECT_TRUE(TakesClicks(button180));
    // Level 1 is checked as well, so a block left on buttons away from the won level would also
    // show.
    EXPECT_TRUE(TakesClicks(*game.map()->GetLevelButtonViewForLevel(1)));
}

TEST(MapEntryTest, aLevelWonAgainQueuesNothing) {
    GameFlowHarness game;
    ASSERT_NO_FATAL_FAILURE(EnterMapAt(game, 30));
    WinLevel(12, false);  // an earlier level: the map does not move on
    ASSERT_NO_FATAL_FAILURE(ReturnToMap(game));
    // Winning 12 while the player is at 30 leaves 30 current, so neither the first entry nor the
    // return may log an unlock step.
    EXPECT_EQ(game.log.CountContaining("Playing coroutineOnShowMap: 2"), 0);
    EXPECT_EQ(game.log.CountContaining("AnimateLevelUnlockedCo"), 0);
    EXPECT_TRUE(game.map()->GetLevelButtonViewForLevel(30)->isCurrentLevel);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
