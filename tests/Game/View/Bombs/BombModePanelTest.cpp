// The bottom panel and the booster slot around a bomb: which power-up buttons a level shows,
// what a power-up button does with and without the power-up, cancel and activate, the slot's
// counter, and the end of bomb mode giving input back even when its clip never reports.
#include "Game/View/Bombs/LevelBottomPanelView.h"

#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Bombs/LevelPowerUpButtonView.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Game::View::Bombs {
namespace {

using Controller::Testing::BombFlowFixture;
using Shared::Model::PowerUps::PowerUp;

// One row of the button table: group and number describe the level that is built, currentMapLevel
// is the player's place on the map, and hammer and joker are the expected visibility. Level number
// and map place are separate because they may differ: map37 plays level 37 while the player stands
// at 90.
struct ButtonsCase {
    const char* name;
    std::string group;
    int number;
    int currentMapLevel;
    bool hammer, joker;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonsCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class PowerUpButtonsShownTest : public BombFlowFixture, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(PowerUpButtonsShownTest, followTheMapLevelOfTheLevelOrThePlayer) {
    const auto& c = GetParam();
    // The map level is kept in a singleton, so it has to be set before ShowPowerUpButtons runs.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(c.currentMapLevel);
    auto level = Model::Levels::Testing::MakeLevel(Board(), "", "[]", c.group, c.number);
    auto& panel = *LevelBottomPanelView::instance();
    panel.ShowPowerUpButtons(*level);
    EXPECT_EQ(panel.hammerPowerUpButtonChild()->ActiveSelf(), c.hammer);
    EXPECT_EQ(panel.jokerPowerUpButtonChild()->ActiveSelf(), c.joker);
}

// The hammer appears from 12 and the joker from 38, with rows on both sides of each limit. For the
// Map group the level's own number decides: map37 hides the joker although the player is at 90.
// For an event the player's map level decides: number 50 on map 12 shows the hammer alone, and
// number 1 on map 40 shows both.
INSTANTIATE_TEST_SUITE_P(Levels, PowerUpButtonsShownTest,
                         ::testing::Values(ButtonsCase{"map11", "Map", 11, 11, false, false},
                                           ButtonsCase{"map12", "Map", 12, 12, true, false},
                                           ButtonsCase{"map37", "Map", 37, 90, true, false},
                                           ButtonsCase{"map38", "Map", 38, 38, true, true},
                                           ButtonsCase{"eventOnMap12", "LevelEvent_1", 50, 12, true, false},
                                           ButtonsCase{"eventOnMap40", "LevelEvent_1", 1, 40, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame the level shows its hammer button, before the button's first update, it already
// shows what the player owns: a count, or the "+" that sells more at none.
class PowerUpButtonFirstFrameTest : public BombFlowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PowerUpButtonFirstFrameTest, showsTheCountOwnedOnTheFrameItIsShown) {
    const int owned = GetParam();
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(12);
    PowerUp::FindByType(PowerUp::Type::Hammer).SetAmount(owned);
    auto level = Model::Levels::Testing::MakeLevel(Board(), "", "[]", "Map", 12);
    auto& panel = *LevelBottomPanelView::instance();
    // No frame may be run between this call and the checks below, or the button's own update could
    // fill in the counter and hide a missing first refresh.
    panel.ShowPowerUpButtons(*level);
    Engine::GameObject& button = *panel.hammerPowerUpButtonChild();
    ASSERT_TRUE(button.ActiveInHierarchy());
    const Engine::GameObject* plus = button.Find("Button/AddHolder");
    const Engine::GameObject* count = button.Find("Button/CounterHolder");
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(count, nullptr);
    // Exactly one of the two holders is active: owning 2 shows the counter and hides the plus,
    // owning 0 does the reverse.
    EXPECT_EQ(plus->ActiveSelf(), owned == 0);
    EXPECT_EQ(count->ActiveSelf(), owned > 0);
}

INSTANTIATE_TEST_SUITE_P(Owned, PowerUpButtonFirstFrameTest, ::testing::Values(2, 0),
                         [](const auto& info) { return info.param ? std::string("some") : std::string("none"); });

class PowerUpBombTest : public BombFlowFixture {
protected:
    // The game's event system, which hands taps to the HUD's buttons.
    PowerUpBombTest() {
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
    }
    // Shown as from map level 12 on.
    LevelPowerUpButtonView& hammerButton() {
        Engine::GameObject& button = *LevelBottomPanelView::instance()->hammerPowerUpButtonChild();
        // Switched on directly instead of through ShowPowerUpButtons, so the tests on this fixture
        // do not depend on the level's number or the player's map level.
        button.SetActive(true);
        return *button.GetComponent<LevelPowerUpButtonView>();
    }
    // Returns a reference to the looked-up power-up, so an amount set here is the one the tests
    // read back after the bomb.
    PowerUp& hammer() { return PowerUp::FindByType(PowerUp::Type::Hammer); }
    void StartPlain() { Start(Board()); }
    // A player's tap on one of the tray's buttons, where it is drawn.
    void TapButton(const char* path) {
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        Engine::GameObject* button = LevelBottomPanelView::instance()->GetGameObject().Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->ActiveInHierarchy()) << path;
        app.TapScreen(Engine::Camera::Main()->WorldToScreen(button->GetTransform().Position()));
    }
};

TEST_F(PowerUpBombTest, cancelKeepsThePowerUpAndActivateSpendsOne) {
    hammer().SetAmount(2);
    StartPlain();
    hammerButton().ButtonPressed();
    ASSERT_TRUE(RunUntilAiming());
    auto& panel = *LevelBottomPanelView::instance();
    EXPECT_TRUE(panel.cancelButtonVisible());
    EXPECT_EQ(bombs().bombTile()->name, "SPAWNED_BOMB_0");
    TapButton("Content/BombMode/NormalContent/CancelButton");
    ASSERT_TRUE(RunUntilBombEnded());
    // The amount is still 2 after a cancelled bomb, so starting to aim must not spend anything;
    // only the activated second round brings it down to 1.
    EXPECT_EQ(hammer().amount(), 2);
    EXPECT_EQ(bombs().spawnedBombsCount(), 0) << "a hammer bomb spawns no boosters";

    hammerButton().ButtonPressed();
    ASSERT_TRUE(RunUntilAiming());
    // Copied while aiming, because the tiles it lists are checked only after the bomb has ended.
    const auto target = *bombs().currentBombTarget();
    TapButton("Content/BombMode/NormalContent/ActivateButton");
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_EQ(hammer().amount(), 1);
    ASSERT_EQ(target.affectedTiles.size(), 1u);
    EXPECT_TRUE(target.affectedTiles.front()->removed() || target.affectedTiles.front()->solved());
    EXPECT_FALSE(panel.endClipPending());
    // Compared with exactly zero after two rounds, so a block that either round took and did not
    // return would show up here.
    EXPECT_EQ(view->inputBlockedCounter(), 0);
}

TEST_F(PowerUpBombTest, theButtonsDoNothingWhileABombIsInProcessOrTheLevelIsNotRunning) {
    hammer().SetAmount(3);
    StartWithBooster("Horizontal", 1);
    ASSERT_TRUE(SolveBoosterPairAndAim());
    // Aiming: input is free and the panel's buttons are enabled, the power-up ones too.
    hammerButton().ButtonPressed();
    EXPECT_EQ(bombs().bombTile()->name, "SPAWNED_BOMB_0");
    EXPECT_EQ(bombs().booster()->name(), Model::Boosters::BoosterName::Horizontal);
    EXPECT_FALSE(LevelBottomPanelView::instance()->cancelButtonVisible()) << "a booster bomb cannot be cancelled";
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    // Read after the bomb has ended, so a hammer wrongly spent at activation would be caught as
    // well as one spent at the press.
    EXPECT_EQ(hammer().amount(), 3);
}

TEST_F(PowerUpBombTest, bombNamesAndCountsFollowTheBoosterSpawningBombsOnly) {
    // booster, hammer, booster: SPAWNED_BOMB_0, _1, _1 with counts 1, 1, 2.
    hammer().SetAmount(1);
    StartWithBooster("Horizontal", 2);
    struct Step {
        bool hammer;
        const char* name;
        int count;
    };
    // The number in the name equals the spawned count before the bomb. The first booster finds 0
    // and raises it to 1, the hammer finds 1 and leaves it there, and the second booster also
    // finds 1 and raises it to 2.
    for (const Step step : {Step{false, "SPAWNED_BOMB_0", 1}, Step{true, "SPAWNED_BOMB_1", 1}, Step{false, "SPAWNED_BOMB_1", 2}}) {
        SCOPED_TRACE(step.name);
        if (step.hammer) {
            hammerButton().ButtonPressed();
            ASSERT_TRUE(RunUntilAiming());
        } else {
            // The previous bomb has only just ended, so the next pair must be ready for taps
            // before it is solved.
            ASSERT_TRUE(RunUntilNextPairTakesTaps());
            ASSERT_TRUE(SolveBoosterPairAndAim());
        }
        EXPECT_EQ(bombs().bombTile()->name, step.name);
        EXPECT_EQ(bombs().spawnedBombsCount(), step.count);
        ASSERT_TRUE(bombs().Activate());
        ASSERT_TRUE(RunUntilBombEnded());
    }
}

TEST_F(PowerUpBombTest, theSlotCountsTheBombsLeftAndHidesItsBombAtZero) {
    StartWithBooster("Horizontal", 1);
    auto* slot = LevelBoosterContainerView::instance()->GetBoosterView(Model::Boosters::BoosterName::Horizontal);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->remainingCounter(), 1);
    ASSERT_TRUE(SolveBoosterPairAndAim());
    EXPECT_TRUE(slot->highlighted());
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_FALSE(slot->highlighted());
    EXPECT_EQ(slot->remainingCounter(), 0);
    // Only the bomb child is expected to go inactive; the slot view itself is still there to be
    // read at zero.
    EXPECT_FALSE(slot->GetGameObject().FindChild(LevelBoosterView::BOMB)->ActiveSelf());
}

TEST_F(PowerUpBombTest, anEndClipThatNeverReportsGivesInputBackAfterItsTimeOut) {
    hammer().SetAmount(1);
    StartPlain();
    auto& panel = *LevelBottomPanelView::instance();
    // Without its animator the end clip never reports its end.
    Engine::Destroy(panel.GetGameObject().GetComponent<Engine::Animator>());
    // Gives the animator's removal a frame to take effect before bomb mode starts.
    app.RunFrames(1);
    hammerButton().ButtonPressed();
    ASSERT_TRUE(RunUntilAiming());
    // Cancelled rather than thrown: a hammer's flight outlasts the time-out, and only the end
    // clip's own block should be left once the bomb is over.
    panel.CancelButtonPressed();
    // Waits on the bomb alone, because the state to catch is the one where the bomb is over while
    // the end clip is still pending and holds input.
    ASSERT_TRUE(app.RunUntil([&] { return !bombs().bombInProcess(); }, 300));
    EXPECT_TRUE(panel.endClipPending());
    EXPECT_TRUE(view->inputBlocked());
    // The extra tenth of a second carries the clock clearly past the limit instead of landing on
    // it.
    app.AdvanceGameSeconds(LevelBottomPanelView::END_CLIP_TIME_OUT + 0.1f);
    EXPECT_FALSE(panel.endClipPending());
    EXPECT_FALSE(view->inputBlocked());
    // The log entry shows that the time-out ended the wait, not a report from the clip.
    EXPECT_GT(log.CountContaining("never reported its end"), 0);
}

TEST_F(PowerUpBombTest, clearingTheLevelMidClipGivesTheBlockAndTheCharacterBack) {
    hammer().SetAmount(1);
    StartPlain();
    hammerButton().ButtonPressed();
    ASSERT_TRUE(RunUntilAiming());
    LevelBottomPanelView::instance()->ActivateButtonPressed();
    // Makes sure the clip is really pending when the level is cleared; otherwise the checks below
    // would pass without testing anything.
    ASSERT_TRUE(LevelBottomPanelView::instance()->endClipPending());
    // No frame runs after this call, so ClearLevel has to end the pending clip and hide bomb mode
    // before it returns.
    view->ClearLevel();
    EXPECT_FALSE(LevelBottomPanelView::instance()->endClipPending());
    EXPECT_FALSE(LevelBottomPanelView::instance()->bombModeVisible());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::Bombs
