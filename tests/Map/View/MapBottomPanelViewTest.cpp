// The map's bottom panel: the current level's text, the boosters-overview button and its
// upgrade counter, the play button's appearance and the developer input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapBottomPanelView.h"
#include "Map/View/MapSceneFixture.h"

namespace Tavorin::Tessaro::Map::View {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Model::MapModel;

// Loads the map scene headless and checks that its bottom panel follows the stored models. Tests
// prepare the shared MapModel, Booster and app-info state, call LoadMap, then change a model or
// call the panel and read the child objects back. The panel exists only once the map is loaded, so
// state meant for waking is set first. The parameterized part feeds texts to the developer input
// and compares the resulting level and scroll position.
class MapBottomPanelTest : public Testing::MapSceneFixture {
protected:
    // Dereferences the loaded map's view without a check, so call it only after LoadMap.
    MapBottomPanelView& panel() const { return *map()->mapBottomPanelView(); }
    // Replaces the whole app info with a fresh one that differs only in this flag. Callers do this
    // before LoadMap, so the panel wakes with the chosen build kind.
    void UseBuild(bool debugBuild) {
        auto info = std::make_shared<Engine::AppInfo>();
        info->debugBuild = debugBuild;
        Engine::Services::SetApp(info);
    }
    static Booster& Moves() { return *Booster::FindByName(BoosterName::Moves); }
    // Cards for one level more than the booster has: an upgrade is waiting.
    static void GiveUpgrade(Booster& booster) {
        // The first pass writes back the count the booster already has, and each later pass adds
        // one card until an upgrade is offered. The 100000 bound keeps the loop finite if none
        // ever is. Nothing is saved here; the caller calls Save.
        for (int cards = booster.cards(); !booster.upgradeAvailable() && cards < 100000; ++cards) booster.SetCards(cards);
    }
};

TEST_F(MapBottomPanelTest, theLevelTextShowsTheCurrentLevelCappedAtTheLastOne) {
    // 181 is one past the last level: the model keeps it uncapped, while the panel's text must
    // stop at 180.
    MapModel::instance().SetCurrentLevelNumberUncapped(181);
    LoadMap();
    EXPECT_EQ(panel().textLevelText()->text, "Level 180");
    MapModel::instance().SetCurrentLevelNumberUncapped(37);
    MapModel::instance().Save();
    EXPECT_EQ(panel().textLevelText()->text, "Level 37") << "the panel follows the model's change";
}

TEST_F(MapBottomPanelTest, theOverviewButtonShowsFromMovesBoosterLevel2OrAnUpgradeAndCountsTheUpgrades) {
    LoadMap();
    // The hidden state checked below means something only if no upgrade is waiting at the start.
    ASSERT_FALSE(Moves().upgradeAvailable());
    EXPECT_FALSE(panel().boosterOverviewButtonChild()->ActiveSelf());
    EXPECT_FALSE(panel().upgradeCounterChild()->ActiveSelf());
    EXPECT_FALSE(panel().mapBoosterUpgradeAvailableChild()->ActiveSelf());
    EXPECT_EQ(panel().upgradeCounterValueText()->text, "0");

    Moves().SetLevelNumber(2);
    Moves().Save();
    EXPECT_TRUE(panel().boosterOverviewButtonChild()->ActiveSelf()) << "a saved booster refreshes the panel";

    // Back to level 1, so that only the waiting upgrade can keep the button shown.
    Moves().SetLevelNumber(1);
    GiveUpgrade(Moves());
    Moves().Save();
    EXPECT_TRUE(panel().boosterOverviewButtonChild()->ActiveSelf());
    EXPECT_TRUE(panel().upgradeCounterChild()->ActiveSelf());
    EXPECT_TRUE(panel().mapBoosterUpgradeAvailableChild()->ActiveSelf());
    EXPECT_EQ(panel().upgradeCounterValueText()->text, std::to_string(Booster::FindAllWithUpgradeAvailable().size()));
}

TEST_F(MapBottomPanelTest, showingThePlayButtonTwicePlaysItsAppearanceOnce) {
    LoadMap();
    // Hiding first makes the next call a real change from hidden to shown, which is what starts
    // the appearance.
    panel().ShowPlayButton(false);
    EXPECT_FALSE(map()->playButtonVisisble());
    panel().ShowPlayButton(true);
    auto* animator = panel().playButtonChild()->GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->CurrentStateName(0), MapBottomPanelView::BUTTON_APPEAR_STATE);
    app.RunFrames(6);
    const float played = animator->NormalizedTime(0);
    // From a start of 0, even a restarted clip would pass the last check after one frame. With six
    // frames played, a restart would fall back below this value.
    ASSERT_GT(played, 0);
    panel().ShowPlayButton(true);
    app.RunFrames(1);
    EXPECT_GT(animator->NormalizedTime(0), played) << "a second show does not start it again";
}

TEST_F(MapBottomPanelTest, aReleaseBuildHidesTheDeveloperInputAndFrameCounter) {
    UseBuild(false);
    LoadMap();
    EXPECT_FALSE(Shown("MapView/CanvasUI/BottomPanel/CurrentLevelInputField"));
    EXPECT_FALSE(Shown("MapView/CanvasUI/BottomPanel/FPS Text"));
}

struct DebugInputCase {
    const char* text;
    // Expected uncapped level, which may be 181 even though the map scrolls no further than level
    // 180.
    int currentLevel;
    bool scrolls;
};

class MapDebugInputTest : public MapBottomPanelTest, public ::testing::WithParamInterface<DebugInputCase> {};

TEST_P(MapDebugInputTest, theDeveloperInputMakesALevelOfTheMapCurrentAndScrollsThere) {
    UseBuild(true);
    // A starting level that no accepted text leads to, so the rejected texts can be seen to leave
    // it at 20.
    MapModel::instance().SetCurrentLevelNumberUncapped(20);
    // Nothing played yet: the map goes to the current level.
    MapModel::instance().SetLastPlayedLevelNumber(0);
    LoadMap();
    ASSERT_TRUE(Shown("MapView/CanvasUI/BottomPanel/CurrentLevelInputField"));
    EXPECT_TRUE(Shown("MapView/CanvasUI/BottomPanel/FPS Text"));
    const float before = map()->contentY();
    panel().currentLevelInputField()->SetText(GetParam().text);
    // The handler is called directly, as the test sets the field's text from code instead of
    // typing it.
    panel().CurrentLevelInputFieldChanged();
    EXPECT_EQ(MapModel::instance().currentLevelNumberUncapped(), GetParam().currentLevel);
    if (GetParam().scrolls)
        EXPECT_FLOAT_EQ(map()->contentY(), map()->GetScrollPositionForLevel(std::min(GetParam().currentLevel, 180)));
    else
        EXPECT_FLOAT_EQ(map()->contentY(), before) << "a text that is no whole number changes nothing";
}

// Numbers are clamped to 1..181: "999" becomes 181, "0" and "-4" become 1. "12x" is refused as a
// whole, not read as 12, so level 20 stays.
INSTANTIATE_TEST_SUITE_P(Cases, MapDebugInputTest,
                         ::testing::Values(DebugInputCase{"75", 75, true}, DebugInputCase{"181", 181, true},
                                           DebugInputCase{"999", 181, true}, DebugInputCase{"0", 1, true},
                                           DebugInputCase{"-4", 1, true}, DebugInputCase{"abc", 20, false},
                                           DebugInputCase{"12x", 20, false}));

}  // namespace
}  // namespace Tavorin::Tessaro::Map::View
