// The tutorials over popups and the map walked through by a player who also taps about at
// random: between the taps a step asks for (the control its hole frames, then the cover) come
// taps at seeded random places of the screen. Each tutorial must end, finished or cancelled,
// within a frame cap, with the cover gone, no control left blocked and nothing at error level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Scenes/PlayPopupFixture.h"
#include "Scenes/TutorialSoakDriver.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/UIDisabler.h"
#include "TestSupport/CaseNames.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Shared::Model::Tutorials::TutorialName;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;

// Handed to the soak player as its screen, and its middle, (270, 480), is where the cover is
// tapped.
constexpr Engine::Vector2 kScreen{540, 960};

// The game brought to the moment the tutorial's trigger fires, each as a player gets there.
class PopupTutorialGame {
public:
    // The cases own their game through a pointer to this base, so deleting it needs a virtual
    // destructor to destroy the harness or fixture inside.
    virtual ~PopupTutorialGame() = default;
    // The reference points into this object and is valid only as long as it lives.
    virtual Testing::GameFlowHarness& game() = 0;
};

// Reaches the play popup of a level. The optional step runs after the tutorials are switched on
// and before the popup is offered, so the amounts it sets are in place when the popup opens. An
// empty function is skipped, since calling one would throw.
class AtPlayPopup final : public PopupTutorialGame {
public:
    AtPlayPopup(int level, const std::function<void()>& before) : fixture(level) {
        // The fixture is made for the popup's own tests, which switch the tutorials off.
        Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(true);
        if (before) before();
        EXPECT_TRUE(fixture.Offer("Map", level));
    }
    Testing::GameFlowHarness& game() override { return fixture.game; }
    Testing::PlayPopupFixture fixture;
};

// The first full chest opened after map level 10.
class AtFirstChest final : public PopupTutorialGame {
public:
    // The checks here are EXPECT because gtest's ASSERT macros return from the function and don't
    // compile in a constructor. A failed step is recorded, and the test goes on to wait for the
    // tutorial.
    AtFirstChest() {
        auto& map = Map::Model::MapModel::instance();
        // Both level numbers are set to 11 before the map is entered, so the map opens with level
        // 10 already behind the player.
        map.SetCurrentLevelNumberUncapped(11);
        map.SetPreviousLevelNumberUncapped(11);
        EXPECT_TRUE(Testing::TapStartPlay(harness.app));
        EXPECT_TRUE(harness.RunUntilMapTakesTaps());
        Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Horizontal)->SetLevelNumber(1);
        auto& chest = Shared::Model::Chests::Chest::FindOrInitializeById<Shared::Model::Chests::FreeChest>(
            Shared::Model::Chests::FreeChest::IDS().front());
        // The chest is activated first and its timer then skipped, so that it can be opened at
        // once instead of after its waiting time.
        chest.Activate();
        EXPECT_TRUE(chest.SkipTimer());
        EXPECT_NE(harness.mainView()->OpenOpenChestPopup(chest, false), nullptr);
    }
    Testing::GameFlowHarness& game() override { return harness; }
    Testing::GameFlowHarness harness;
};

// The map entered with the Moves booster's first upgrade waiting.
class AtMapWithUpgrade final : public PopupTutorialGame {
public:
    // The booster's level and cards are set and saved before the map is entered, so the upgrade is
    // already waiting on arrival. The harness is a member and therefore already exists when this
    // body runs.
    AtMapWithUpgrade() {
        auto& moves = *Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
        moves.SetLevelNumber(1);
        moves.SetCards(6);
        moves.Save();
        Map::Model::MapModel::instance().SetLastPlayedLevelNumber(30);
        Testing::EnterMapAt(harness, 30);
    }
    Testing::GameFlowHarness& game() override { return harness; }
    Testing::GameFlowHarness harness;
};

// The start is a function and not a finished game, because gtest builds the parameter values when
// it registers the tests. The game must only come up inside the test that plays it.
struct PopupSoakCase {
    const char* name;
    TutorialName tutorial;
    unsigned seed;
    std::function<std::unique_ptr<PopupTutorialGame>()> start;
};

// The first button on or below the object that takes a tap now.
Engine::Button* TappableButton(const Engine::GameObject& object) {
    // Both conditions are needed: a button can be interactable on a hidden object, or visible but
    // switched off. Buttons that fail either one are passed over in favour of a later one.
    for (auto* button : object.GetComponentsInChildren<Engine::Button>())
        if (button->Interactable() && button->IsActiveAndEnabled()) return button;
    // Null is an ordinary result, and the caller then leaves this target untapped.
    return nullptr;
}

// Holds no state; each test creates its game in its body and destroys it at the end.
class PopupTutorialSoakTest : public ::testing::TestWithParam<PopupSoakCase> {};

// Brings the game to the trigger, waits for the expected tutorial to be the current one, lets the
// soak player tap until it ends, and then checks what it left behind.
TEST_P(PopupTutorialSoakTest, endsWithinTheFrameCapWithTheCoverGoneNoControlBlockedAndNothingAtErrorLevel) {
    const PopupSoakCase& c = GetParam();
    // The game as it ships: tutorials on.
    const std::unique_ptr<PopupTutorialGame> started = c.start();
    // Refers into the started game, which is declared first and so outlives the player and the
    // lambdas that use it.
    Testing::GameFlowHarness& game = started->game();
    // The overlay is looked up anew on each call because it may not exist yet while the game is
    // starting; the wait below tests it for null first.
    const auto overlay = [] { return TutorialsView::instance(); };
    ASSERT_TRUE(game.app.RunUntil([&] { return overlay() && overlay()->currentTutorialView() == overlay()->FindView(c.tutorial); },
                                  600))
        << "did not start";
    // The player gets two kinds of purposeful tap: the first function taps the controls a step
    // points at, the second taps the cover in the middle of the screen.
    const Testing::SoakPlayer player{game.app, kScreen,
                                     [&](const TutorialView& view) {
                                         // A target that is missing or hidden is skipped, not
                                         // reported, because a random tap may have closed what the
                                         // step points at. After each tap two frames run, so the
                                         // next target is looked up in the state that tap led to.
                                         for (const std::string& target : Testing::StepTargets(view)) {
                                             auto* object = Engine::SceneManager::FindObject(target);
                                             if (!object || !object->ActiveInHierarchy()) continue;
                                             if (auto* button = TappableButton(*object)) {
                                                 game.app.TapWorld(button->GetTransform().Position());
                                                 game.app.RunFrames(2);
                                             }
                                         }
                                     },
                                     [&] { game.app.TapScreen({kScreen.x / 2, kScreen.y / 2}); }};
    // The seed fixes the random taps, so a failing case can be repeated. This is an EXPECT so that
    // the checks below still report the cover and the blocked controls when the cap is reached.
    EXPECT_TRUE(player.PlayUntilTheTutorialEnds(c.seed)) << "still running after " << Testing::kSoakFrameCap << " frames";
    EXPECT_FALSE(overlay()->clickCoverActive());
    // Half a second at 60 frames a second for the ending to settle before the blocks are counted.
    // A count above zero means that something disabled the button and has not released it.
    game.app.RunFrames(30);
    for (auto* button : Engine::SceneManager::FindObjectsOfType<Engine::Button>(true))
        EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*button), 0) << button->GetGameObject().Name() << " left blocked";
    // Taps along the way may spend currency, but neither balance may end below zero.
    EXPECT_GE(Shared::Model::Currencies::Currency::coins().value(), 0);
    EXPECT_GE(Shared::Model::Currencies::Currency::diamonds().value(), 0);
    EXPECT_TRUE(game.ErrorLines().empty());
}

// Each case has its own seed. The two BoosterUpgrade cases start from the same state and differ
// only in the seed, 35 and 36, so the same tutorial is walked through with two different runs of
// random taps.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupTutorialSoakTest,
    ::testing::Values(
        PopupSoakCase{"FirstBomb", TutorialName::FirstBomb, 31,
                      [] { return std::unique_ptr<PopupTutorialGame>(new AtPlayPopup(6, {})); }},
        PopupSoakCase{"PowerUpsOwned", TutorialName::PowerUps, 32,
                      [] {
                          // Here the player already owns one power-up when the popup opens.
                          return std::unique_ptr<PopupTutorialGame>(new AtPlayPopup(24, [] {
                              Shared::Model::PowerUps::PowerUp::FindByType(Shared::Model::PowerUps::PowerUp::Type::MagicOrbs)
                                  .SetAmount(1);
                          }));
                      }},
        PopupSoakCase{"PowerUpsBought", TutorialName::PowerUps, 33,
                      [] {
                          // The counterpart to the case above: the amounts are set to zero, so the
                          // same tutorial starts with none of these three in stock.
                          return std::unique_ptr<PopupTutorialGame>(new AtPlayPopup(24, [] {
                              for (const auto type : {Shared::Model::PowerUps::PowerUp::Type::MagicOrbs,
                                                      Shared::Model::PowerUps::PowerUp::Type::Moves,
                                                      Shared::Model::PowerUps::PowerUp::Type::Hammer})
                                  Shared::Model::PowerUps::PowerUp::FindByType(type).SetAmount(0);
                          }));
                      }},
        PopupSoakCase{"FirstChest", TutorialName::FirstChest, 34,
                      [] { return std::unique_ptr<PopupTutorialGame>(new AtFirstChest()); }},
        PopupSoakCase{"BoosterUpgrade", TutorialName::BoosterUpgrade, 35,
                      [] { return std::unique_ptr<PopupTutorialGame>(new AtMapWithUpgrade()); }},
        PopupSoakCase{"BoosterUpgradeAgain", TutorialName::BoosterUpgrade, 36,
                      [] { return std::unique_ptr<PopupTutorialGame>(new AtMapWithUpgrade()); }}),
    TestSupport::NameFrom<&PopupSoakCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
