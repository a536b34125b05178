// The tutorials over popups laid out on the desktop window and on a tall 9:20 phone with a
// notch and a home bar: the first booster on level 6's start popup, the power-up slots on
// level 24's and the buy popup after them, and the first full chest. Each step's bubble, hand
// and framed control lie whole inside the safe area, none covering another, and the bubble's
// tail points at the control.
#include <gtest/gtest.h>

#include <string>

#include "Game/Model/Boosters/Booster.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/PlayPopupFixture.h"
#include "Scenes/ScreenCases.h"
#include "Scenes/StartPopupSteps.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Tutorials/Tutorial.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Shared::Model::PowerUps::PowerUp;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Testing::ScreenCase;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;

class PopupTutorialsLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    const Engine::ScreenInfo& screen() const { return GetParam().screen; }
    static TutorialsView& overlay() { return *TutorialsView::instance(); }
    // The tutorial running, once its step shows and has settled.
    static TutorialView* RunUntilStepShows(Testing::GameFlowHarness& game, TutorialName name, int step) {
        const bool shown = game.app.RunUntil([&] {
            auto* view = TutorialsView::instance() ? overlay().currentTutorialView() : nullptr;
            return view && view == overlay().FindView(name) && view->IsStepVisible(step);
        }, 600);
        if (!shown) return nullptr;
        game.app.AdvanceGameSeconds(1);
        return overlay().currentTutorialView();
    }
};

TEST_P(PopupTutorialsLayoutTest, theFirstBoosterOnTheLevelStartPopupOfLevelSix) {
    Testing::PlayPopupFixture fixture(6, "English", false, screen());
    Tutorial::SetTutorialsEnabled(true);
    ASSERT_TRUE(fixture.Offer("Map", 6));
    TutorialView* view = RunUntilStepShows(fixture.game, TutorialName::FirstBomb, 1);
    ASSERT_NE(view, nullptr);
    Testing::ExpectStepWhollyInsideAndApart(*view, 1, screen());
    EXPECT_TRUE(fixture.game.ErrorLines().empty());
}

// With none owned and no coins, the slot's tap opens the buy popup, which the second step frames.
TEST_P(PopupTutorialsLayoutTest, thePowerUpSlotsOfLevelTwentyFourAndTheBuyPopupAfterThem) {
    Testing::PlayPopupFixture fixture(24, "English", false, screen());
    Tutorial::SetTutorialsEnabled(true);
    PowerUp::FindByType(PowerUp::Type::MagicOrbs).SetAmount(0);
    auto& coins = Shared::Model::Currencies::Currency::coins();
    if (coins.value() > 0) coins.Pay(coins.value(), Shared::Model::Currencies::Currency::PayReason::BuyMissingCurrency);
    ASSERT_TRUE(fixture.Offer("Map", 24));
    TutorialView* view = RunUntilStepShows(fixture.game, TutorialName::PowerUps, 1);
    ASSERT_NE(view, nullptr);
    Testing::ExpectStepWhollyInsideAndApart(*view, 1, screen());

    Main::View::PlayPopupBase::PlayPowerUpView* orbs = nullptr;
    for (auto* slot : fixture.popup->powerUpsView()->powerUpViews())
        if (slot->powerUp() && slot->powerUp()->type() == PowerUp::Type::MagicOrbs) orbs = slot;
    ASSERT_NE(orbs, nullptr);
    fixture.game.app.TapObject(orbs->powerUpButton()->GetGameObject().Path());
    ASSERT_EQ(RunUntilStepShows(fixture.game, TutorialName::PowerUps, 2), view);
    Testing::ExpectStepWhollyInsideAndApart(*view, 2, screen());
    EXPECT_TRUE(fixture.game.ErrorLines().empty());
}

TEST_P(PopupTutorialsLayoutTest, theFirstFullChest) {
    Testing::GameFlowHarness game(Testing::GameFlowHarness::ReleaseAppInfo(), {}, screen());
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(11);
    Map::Model::MapModel::instance().SetPreviousLevelNumberUncapped(11);
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    Tutorial::SetTutorialsEnabled(true);
    Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Horizontal)->SetLevelNumber(1);
    auto& chest = Shared::Model::Chests::Chest::FindOrInitializeById<Shared::Model::Chests::FreeChest>(
        Shared::Model::Chests::FreeChest::IDS().front());
    chest.Activate();
    ASSERT_TRUE(chest.SkipTimer());
    ASSERT_NE(game.mainView()->OpenOpenChestPopup(chest, false), nullptr);
    TutorialView* view = RunUntilStepShows(game, TutorialName::FirstChest, 1);
    ASSERT_NE(view, nullptr);
    Testing::ExpectStepWhollyInsideAndApart(*view, 1, screen());
    EXPECT_TRUE(game.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupTutorialsLayoutTest, ::testing::ValuesIn(Testing::SCREENS),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
