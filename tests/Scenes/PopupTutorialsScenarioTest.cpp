// The tutorials over popups and the dormant ones, on the real screens by touches on a fresh
// store with tutorials switched on: choosing a power-up on the level-start popup of map level
// 24 (armed from a power-up owned, or bought with the coins topped up), refused on level 23's;
// the first full chest held while its step shows, and let go by a cancel; and the two
// tutorials no rule starts, which end with their level (Stars shown on a test board with floor
// tiles to clear, as no map level has them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/PlayPopupFixture.h"
#include "Scenes/StartPopupSteps.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/OverlayResources.h"
#include "TestSupport/PictureGolden.h"
#include "Tutorials/View/BirdsTutorialView.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::BuyPowerUpPopup::BuyPowerUpPopupView;
using Main::View::OpenChestPopup::OpenChestPopupView;
using Shared::Model::PowerUps::PowerUp;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Tutorials::View::TutorialsView;
using Tutorials::View::TutorialView;

// --- choosing a power-up on map level 24 -----------------------------------------------------------

class PowerUpsTutorialTest : public ::testing::Test {
protected:
    PowerUpsTutorialTest() : fixture(24) { Tutorial::SetTutorialsEnabled(true); }

    TutorialsView& overlay() const { return *TutorialsView::instance(); }
    Main::View::PlayPopupBase::PlayPowerUpView* Slot(PowerUp::Type type) const {
        for (auto* slot : fixture.popup->powerUpsView()->powerUpViews())
            if (slot->powerUp() && slot->powerUp()->type() == type) return slot;
        return nullptr;
    }
    Engine::Button& Play() const { return *fixture.Child("ContentHolder/Play").GetComponent<Engine::Button>(); }
    // The step shows on level 24's popup, with only the slots taking taps.
    TutorialView* OfferLevelTwentyFour() {
        EXPECT_TRUE(fixture.Offer("Map", 24));
        fixture.game.app.RunFrames(3);
        TutorialView* view = overlay().currentTutorialView();
        EXPECT_EQ(view, overlay().FindView(TutorialName::PowerUps));
        if (!view) return nullptr;
        EXPECT_TRUE(view->IsStepVisible(1));
        EXPECT_FALSE(overlay().clickCoverActive());
        EXPECT_FALSE(Play().Enabled());
        fixture.game.app.AdvanceGameSeconds(0.5f);
        Testing::ExpectStepLaidOut(*view, 1, Testing::kPhone);
        return view;
    }
    void TapSlot(PowerUp::Type type) {
        auto* slot = Slot(type);
        ASSERT_NE(slot, nullptr);
        fixture.game.app.TapObject(slot->powerUpButton()->GetGameObject().Path());
    }

    Testing::PlayPopupFixture fixture;
};

// A MagicOrbs power-up owned: its slot arms it and the tutorial ends at once.
TEST_F(PowerUpsTutorialTest, aSlotWhosePowerUpIsOwnedArmsItAndEndsTheTutorial) {
    PowerUp::FindByType(PowerUp::Type::MagicOrbs).SetAmount(1);
    ASSERT_NE(OfferLevelTwentyFour(), nullptr);
    fixture.game.app.AdvanceGameSeconds(0.5f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(fixture.game.app, "tutorials/powerUpsFirstStep"));
    fixture.game.app.AdvanceGameSeconds(0.3f);
    TapSlot(PowerUp::Type::MagicOrbs);
    ASSERT_TRUE(fixture.game.app.RunUntil([&] { return !overlay().tutorialActive(); }, 300));
    EXPECT_EQ(Shared::Model::PowerUps::PowerUpSelector::instance().currentPowerUp(), &PowerUp::FindByType(PowerUp::Type::MagicOrbs));
    EXPECT_FALSE(overlay().tutorialActive());
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::PowerUps).finished());
    EXPECT_TRUE(Play().Enabled());
    EXPECT_TRUE(fixture.game.ErrorLines().empty());
}

// None owned: the buy popup opens, the coins are topped up to its price after 1.2 s, step 2
// points at its buy button, and the purchase ends the tutorial.
TEST_F(PowerUpsTutorialTest, withNoneOwnedTheBuyStepToppedUpToThePriceEndsWithThePurchase) {
    PowerUp::FindByType(PowerUp::Type::MagicOrbs).SetAmount(0);
    auto& coins = Shared::Model::Currencies::Currency::coins();
    if (coins.value() > 0) coins.Pay(coins.value(), Shared::Model::Currencies::Currency::PayReason::BuyMissingCurrency);
    TutorialView* view = OfferLevelTwentyFour();
    ASSERT_NE(view, nullptr);
    fixture.game.app.AdvanceGameSeconds(1.3f);
    TapSlot(PowerUp::Type::MagicOrbs);
    auto& buy = fixture.game.popups()->GetPopupView<BuyPowerUpPopupView>();
    ASSERT_TRUE(fixture.game.app.RunUntil([&] { return buy.isOpen(); }, 300));
    fixture.game.app.AdvanceGameSeconds(0.6f);
    EXPECT_FALSE(view->IsStepVisible(2)) << "the buy step waits 1.2 s";
    EXPECT_EQ(coins.value(), 0);
    ASSERT_TRUE(fixture.game.app.RunUntil([&] { return view->IsStepVisible(2); }, 300));
    EXPECT_GT(coins.value(), 0) << "topped up to the price";
    fixture.game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(*view, 2, Testing::kPhone);
    fixture.game.app.TapObject(buy.buttonButton()->GetGameObject().Path());
    ASSERT_TRUE(fixture.game.app.RunUntil([&] { return !overlay().tutorialActive(); }, 300));
    EXPECT_GE(PowerUp::FindByType(PowerUp::Type::MagicOrbs).amount(), 1) << "bought";
    EXPECT_EQ(coins.value(), 0) << "the purchase took what the tutorial gave";
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::PowerUps).finished());
    EXPECT_TRUE(fixture.game.ErrorLines().empty());
}

// Level 23 replayed while 24 is current: the rule accepts, the script refuses.
TEST_F(PowerUpsTutorialTest, theLevelStartPopupOfLevelTwentyThreeIsRefused) {
    ASSERT_TRUE(fixture.Offer("Map", 23));
    fixture.game.app.RunFrames(3);
    EXPECT_FALSE(overlay().tutorialActive());
    EXPECT_EQ(fixture.game.log.CountContaining("Tutorial was triggered for map level but level played is different"), 1);
    EXPECT_TRUE(Play().Enabled());
    EXPECT_TRUE(fixture.game.ErrorLines().empty());
}

// --- the first full chest -----------------------------------------------------------------------------

class FirstChestTutorialTest : public ::testing::Test {
protected:
    FirstChestTutorialTest() {
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(11);
        Map::Model::MapModel::instance().SetPreviousLevelNumberUncapped(11);
        EXPECT_TRUE(Testing::TapStartPlay(game.app));
        EXPECT_TRUE(game.RunUntilMapTakesTaps());
        Tutorial::SetTutorialsEnabled(true);
        Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Horizontal)->SetLevelNumber(1);
        auto& chest =
            Shared::Model::Chests::Chest::FindOrInitializeById<Shared::Model::Chests::FreeChest>(
                Shared::Model::Chests::FreeChest::IDS().front());
        chest.Activate();
        EXPECT_TRUE(chest.SkipTimer());
        popup = game.mainView()->OpenOpenChestPopup(chest, false);
    }
    TutorialsView& overlay() const { return *TutorialsView::instance(); }
    bool RunUntilStepShown() {
        return game.app.RunUntil([&] {
            auto* view = overlay().currentTutorialView();
            return view && view->IsStepVisible(1);
        }, 600);
    }

    Testing::GameFlowHarness game{Testing::GameFlowHarness::ReleaseAppInfo()};
    OpenChestPopupView* popup = nullptr;
};

// The chest pauses before its next treasure, the step shows 1.5 s after the popup opened, and
// the treasures come only after the cover tap.
TEST_F(FirstChestTutorialTest, theChestWaitsBeforeItsNextTreasureUntilTheCoverTap) {
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntilStepShown());
    EXPECT_EQ(overlay().currentTutorialView(), overlay().FindView(TutorialName::FirstChest));
    EXPECT_TRUE(popup->paused);
    EXPECT_TRUE(overlay().clickCoverActive());
    game.app.AdvanceGameSeconds(0.5f);
    Testing::ExpectStepLaidOut(*overlay().currentTutorialView(), 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "tutorials/firstChestFirstStep"));
    const int next = popup->nextTreasureIndex();
    game.app.AdvanceGameSeconds(OpenChestPopupView::NEXT_TREASURE_SECONDS * 3);
    EXPECT_EQ(popup->nextTreasureIndex(), next) << "held while the step shows";
    EXPECT_FALSE(popup->animationFinished());

    game.app.TapScreen({270, 30});
    game.app.AdvanceGameSeconds(0.5f);
    EXPECT_FALSE(overlay().tutorialActive());
    EXPECT_FALSE(popup->paused);
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->animationFinished(); }, 60 * 30)) << "the treasures come";
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::FirstChest).finished());
    EXPECT_TRUE(game.ErrorLines().empty());
}

// A cancel while the chest is held (here the overlay reset) lets the chest go on.
TEST_F(FirstChestTutorialTest, aCancelWhileTheChestIsHeldLetsItGoOn) {
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntilStepShown());
    ASSERT_TRUE(popup->paused);
    overlay().Reset();
    EXPECT_FALSE(overlay().tutorialActive());
    EXPECT_FALSE(overlay().clickCoverActive());
    EXPECT_FALSE(popup->paused);
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->animationFinished(); }, 60 * 30));
    EXPECT_FALSE(Tutorial::FindOrInitializeByName(TutorialName::FirstChest).finished());
    EXPECT_TRUE(game.ErrorLines().empty());
}

// --- the tutorials no rule starts -------------------------------------------------------------------

std::shared_ptr<Shared::Model::Tutorials::EnterLevelTutorialParameters> Entered(Game::Model::Levels::Level& level) {
    return std::make_shared<Shared::Model::Tutorials::EnterLevelTutorialParameters>(level, [&level] { return &level; });
}

// Stars needs a level whose first goal clears floor tiles; no map level has one, so it refuses.
TEST(DormantTutorialsTest, starsIsRefusedOnALevelWithoutFloorTilesToClear) {
    Testing::TutorialLevel entered(5);
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    EXPECT_FALSE(entered.overlay()->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::Stars),
                                                  Shared::Model::Tutorials::TutorialTrigger::EnterLevel,
                                                  Entered(entered.level())));
    EXPECT_FALSE(entered.overlay()->tutorialActive());
    EXPECT_FALSE(entered.levelView().inputBlocked());
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// Stars on a small test board whose goal clears floor tiles (map level 5's file replaced by it):
// nothing shows until three floor tiles are cleared; then its step stands over the blocked
// board until its button, which ends it with the board the player's again.
TEST(DormantTutorialsTest, starsShowsItsStepOnceThreeFloorTilesAreClearedAndEndsWithItsButton) {
    std::ifstream file(std::filesystem::path(TESSARO_TEST_FIXTURES) / "tutorials" / "FloorTilesLevel.json");
    ASSERT_TRUE(file) << "the floor tiles level is missing";
    TestSupport::OverlayResources::Install()->Set(
        "Config/Levels/Map/005", std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    Testing::TutorialLevel entered(5);
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    auto* overlay = entered.overlay();
    ASSERT_TRUE(overlay->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::Stars),
                                       Shared::Model::Tutorials::TutorialTrigger::EnterLevel, Entered(entered.level())));
    TutorialView* view = overlay->currentTutorialView();
    ASSERT_EQ(view, overlay->FindView(TutorialName::Stars));
    entered.harness.app.RunFrames(2);
    EXPECT_FALSE(view->IsStepVisible(1)) << "nothing cleared yet";
    for (int move = 0; move < 2 && !view->IsStepVisible(1); ++move) {
        ASSERT_TRUE(entered.harness.TapHintPair());
        entered.harness.app.RunUntil([&] { return view->IsStepVisible(1); }, 240);
    }
    ASSERT_TRUE(view->IsStepVisible(1));
    EXPECT_TRUE(overlay->clickCoverActive());
    entered.Wait(1);
    Testing::ExpectStepLaidOut(*view, 1, Testing::kPhone);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/starsFirstStep"));

    using Parts = Tutorials::View::TutorialStepView::Parts;
    entered.harness.app.TapObject(std::string("TutorialsView/Stars/Step1/") + Parts::SPEECH_BUBBLE + "/" + Parts::CONTINUE);
    entered.Wait(0.5f);
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_FALSE(overlay->clickCoverActive());
    EXPECT_TRUE(Tutorial::FindOrInitializeByName(TutorialName::Stars).finished());
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    EXPECT_TRUE(entered.harness.TapHintPair()) << "the board takes taps again";
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

// Birds started on a board it was not made for: its first step waits for its button over the
// blocked board; after it the board is the player's, and the level's end ends the tutorial
// with nothing of it left (no restriction, no hint, no preset aim).
TEST(DormantTutorialsTest, birdsGoesOnAfterItsButtonAndEndsWithItsLevel) {
    Testing::TutorialLevel entered(5);
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    auto* overlay = entered.overlay();
    ASSERT_TRUE(overlay->StartTutorial(Tutorial::FindOrInitializeByName(TutorialName::Birds),
                                       Shared::Model::Tutorials::TutorialTrigger::EnterLevel, Entered(entered.level())));
    TutorialView* view = overlay->currentTutorialView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->stepCount(), 5);
    EXPECT_TRUE(view->IsStepVisible(1));
    EXPECT_TRUE(entered.levelView().inputBlocked());
    entered.Wait(1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(entered.harness.app, "tutorials/birdsFirstStep"));
    using Parts = Tutorials::View::TutorialStepView::Parts;
    entered.harness.app.TapObject(std::string("TutorialsView/Birds/Step1/") + Parts::SPEECH_BUBBLE + "/" + Parts::CONTINUE);
    entered.harness.app.RunFrames(2);
    EXPECT_FALSE(view->IsStepVisible(1));
    EXPECT_FALSE(overlay->clickCoverActive());
    ASSERT_TRUE(entered.harness.RunUntilPlayable());
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(entered.harness.TapHintPair());
        entered.harness.app.RunFrames(2);
    }
    EXPECT_EQ(dynamic_cast<Tutorials::View::BirdsTutorialView*>(view)->movesCount, 3);
    EXPECT_TRUE(overlay->tutorialActive()) << "it waits for a bomb";

    entered.level().TriggerFinished(Game::Model::Levels::FinishReason::OutOfMoves);
    EXPECT_FALSE(overlay->tutorialActive());
    EXPECT_GT(entered.harness.log.CountContaining("Birds tutorial cancelled: its level ended"), 0);
    EXPECT_FALSE(entered.levelView().manualHintTiles.has_value());
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
