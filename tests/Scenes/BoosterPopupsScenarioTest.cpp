// The booster popups played through the game's scenes from the map: the overview from the
// map's boosters button with its bars filling, a card's details, the upgrade with the cards
// there (no payment, the level 1.9 s in) and with cards missing (bought for diamonds first),
// the way back to the overview, and the presses and closes that must not act twice.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsLevelView.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewBoosterView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewPopupView.h"
#include "Main/View/BuyBoosterUpgradePopup/BuyBoosterUpgradePopupView.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Map/View/MapBottomPanelView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Main::View::PopupView;
using Main::View::BoostersDetailsPopup::BoosterDetailsLevelView;
using Main::View::BoostersDetailsPopup::BoosterDetailsPopupView;
using Main::View::BoostersOverviewPopup::BoostersOverviewBoosterView;
using Main::View::BoostersOverviewPopup::BoostersOverviewPopupView;
using Main::View::BuyBoosterUpgradePopup::BuyBoosterUpgradePopupView;
using Shared::Model::Currencies::Currency;
using Testing::GameFlowHarness;

// Map level 30: the first reel and Moves and Time are free, Breaker (35), Fixer (45),
// Switch (55) and Rain (70) still locked.
constexpr int kMapLevel = 30;

// Fixture that enters the map at kMapLevel and leaves the booster data, popup handling and taps to
// small helpers. The test bodies follow one pattern: set levels and cards with Put, open a popup,
// wait with RunUntilOpened, then press, advance game time and read the view's parts. State and
// popups live in the game, so what a test puts in before opening is what the popup shows.
class BoosterPopupsScenarioTest : public ::testing::Test {
protected:
    // A fatal failure while entering the map is passed on to SetUp, and gtest then skips the test
    // body, so no test runs against a half-entered scene.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, kMapLevel)); }

    // Brings the looked-up booster to a known state and returns that same object, so a test can
    // read its level and cards after the UI has changed them. The card count is a running total,
    // not the number since the last level: 18 reaches level 3, 40 level 4 and 80 level 5.
    static Booster& Put(BoosterName name, int level, int cards) {
        Booster& booster = *Booster::FindByName(name);
        booster.SetLevelNumber(level);
        booster.SetCards(cards);
        booster.SetIsNew(false);
        booster.Save();
        return booster;
    }
    // Fetches the view without saying whether it is open, so tests check that separately. The
    // references are kept past a close and asked about again afterwards.
    template <typename T>
    T& Popup() const {
        return game.popups()->GetPopupView<T>();
    }
    // Until the popup has finished opening (its open step runs frames after it is listed open).
    bool RunUntilOpened(PopupView& popup) {
        // Latches once this popup reports in; another popup finishing its opening meanwhile does
        // not count. Call this right after the open: an opening that finished before the
        // subscription goes unseen and the wait runs to its limit.
        bool finished = false;
        // Held in a local for the length of the wait, because the handler writes to this
        // function's own flag.
        const Engine::Subscription subscription = game.popups()->OnOpenPopupFinished().Subscribe(
            [&](PopupView& opened) { finished = finished || &opened == &popup; });
        return game.app.RunUntil([&] { return finished; }, 600);
    }
    bool RunUntilClosed(PopupView& popup) {
        // Both conditions are needed: a popup that is no longer listed as open may still be
        // playing its close, and what follows a close is only checked after that.
        return game.app.RunUntil([&] { return !game.popups()->IsPopupOpen(popup) && !popup.isClosing(); }, 600);
    }
    // Presses at the object's world position, as a player would, then runs two frames so the press
    // takes effect before the caller looks. The null check ends only this helper: the failure is
    // recorded, but the calling test goes on.
    void Tap(const Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        game.app.TapWorld(object->GetTransform().Position());
        game.app.RunFrames(2);
    }
    // Goes straight to the details without passing the overview. It uses EXPECT because gtest's
    // ASSERT macros need a function returning void; a failed opening therefore still returns the
    // view.
    BoosterDetailsPopupView& OpenDetails(Booster& booster) {
        game.mainView()->OpenBoosterDetailsPopup(booster);
        auto& details = Popup<BoosterDetailsPopupView>();
        EXPECT_TRUE(RunUntilOpened(details));
        return details;
    }

    // gtest builds a new fixture object for each test, so every test gets its own harness.
    GameFlowHarness game;
};

// Follows the bars over three points in time after the opening: still empty at 0.45 s, part way at
// 1.55 s, at their targets by 3.15 s.
TEST_F(BoosterPopupsScenarioTest, theMapsBoostersButtonOpensTheOverviewWhoseUnlockedBarsFillFromZeroAfterHalfASecond) {
    Put(BoosterName::Horizontal, 2, 12);  // level 2: the level's fill amount is 0.25
    Put(BoosterName::Moves, 3, 20);       // level 3: 0.5
    Put(BoosterName::Vertical, 1, 0);     // level 1: empty
    Tap(Map::View::MapBottomPanelView::instance()->boosterOverviewButtonChild());
    auto& overview = Popup<BoostersOverviewPopupView>();
    ASSERT_TRUE(game.popups()->IsPopupOpen(overview));
    EXPECT_TRUE(overview.animateCardsProgress) << "the map's button animates the cards";
    ASSERT_TRUE(RunUntilOpened(overview));
    ASSERT_EQ(overview.boosterOverviewBoosterViews().size(), 9u);

    // The places hold Horizontal, Moves and Vertical in that order. The targets go up by a quarter
    // per level above the first: level 2 gives 0.25, level 3 gives 0.5 and level 1 stays at 0.
    const struct {
        int reel, place;
        float filled;
    } unlocked[] = {{0, 0, 0.25f}, {2, 0, 0.5f}, {0, 1, 0}};
    for (const auto& card : unlocked)
        EXPECT_FLOAT_EQ(overview.GetBoosterOverviewBoosterView(card.reel, card.place)->progressBarImage()->fillAmount, 0)
            << card.reel << "/" << card.place;
    game.app.AdvanceGameSeconds(0.45f);
    EXPECT_FLOAT_EQ(overview.GetBoosterOverviewBoosterView(0, 0)->progressBarImage()->fillAmount, 0) << "still waiting";
    // 1.55 s in total, about a second into the filling. The bounds are loose on purpose: they show
    // that the bar moves gradually instead of jumping, without fixing its exact curve.
    game.app.AdvanceGameSeconds(1.1f);
    const float halfWay = overview.GetBoosterOverviewBoosterView(0, 0)->progressBarImage()->fillAmount;
    EXPECT_GT(halfWay, 0.05f);
    EXPECT_LT(halfWay, 0.25f);
    game.app.AdvanceGameSeconds(1.6f);
    for (const auto& card : unlocked)
        EXPECT_NEAR(overview.GetBoosterOverviewBoosterView(card.reel, card.place)->progressBarImage()->fillAmount,
                    card.filled, 1e-4)
            << card.reel << "/" << card.place;
}

// Opened with false, so the bars must stand at their values at once, unlike those opened from the
// map's button.
TEST_F(BoosterPopupsScenarioTest, lockedPlacesShowOnlyTheirLockedFaceAndUnlockedOnesTheirLevelCardsAndUpgrades) {
    Put(BoosterName::Horizontal, 1, 20);  // cards for level 3: two upgrades waiting
    Put(BoosterName::Vertical, 4, 40);    // level 4, none waiting
    game.mainView()->OpenBoostersOverviewPopup(false);
    auto& overview = Popup<BoostersOverviewPopupView>();
    ASSERT_TRUE(RunUntilOpened(overview));
    // The cards text counts from the current level's total to the next one's. Horizontal at level
    // 1 starts from 0 and needs 6, hence 20/6, and its 20 cards pass both 6 and 18, hence a
    // counter of 2. Vertical's 40 cards are just what level 4 takes, so it shows 0 of the 40 left
    // to the top at 80.
    const struct {
        int reel, place;
        bool locked;
        std::string level, cards;
        bool upgrade;
        std::string counter;
    } cases[] = {
        {0, 0, false, "1", "20/6", true, "2"},   // Horizontal: 20 of level 2's 6 cards
        {0, 1, false, "4", "0/40", false, ""},   // Vertical: level 4, 40 more to the top
        {1, 0, true, "", "", false, ""},         // Breaker: 35
        {1, 1, true, "", "", false, ""},         // Fixer: 45
        {2, 1, true, "", "", false, ""},         // Rain: 70
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reel) + "/" + std::to_string(c.place));
        BoostersOverviewBoosterView* card = overview.GetBoosterOverviewBoosterView(c.reel, c.place);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->lockedContentChild()->ActiveSelf(), c.locked);
        EXPECT_EQ(card->unlockedContentChild()->ActiveSelf(), !c.locked);
        // The level, cards and counter belong to the unlocked face, so a locked card has nothing
        // more to compare.
        if (c.locked) continue;
        EXPECT_EQ(card->levelTextText()->text, c.level);
        EXPECT_EQ(card->textText()->text, c.cards);
        EXPECT_EQ(card->upgradeCounterChild()->ActiveSelf(), c.upgrade);
        if (c.upgrade) {
            EXPECT_EQ(card->upgradeCounterValueText()->text, c.counter);
        }
        EXPECT_NEAR(card->progressBarImage()->fillAmount, card->booster()->cardsProgress(), 1e-5) << "no animation";
    }
    // A locked card opens nothing.
    overview.GetBoosterOverviewBoosterView(1, 0)->OpenDetails();
    // Gives a popup that was wrongly opened time to be listed before the check.
    game.app.RunFrames(2);
    EXPECT_FALSE(game.popups()->IsPopupOpen<BoosterDetailsPopupView>());
}

// How far the Upgrade label's middle stands right of its button's middle, in world units.
float UpgradeLabelOffset(const BoosterDetailsPopupView& details) {
    const auto centre = [](const Engine::GameObject& object) {
        // Measures world bounds instead of positions, so the result does not depend on where
        // either object has its pivot. Both objects need a RectTransform, as the pointer is used
        // unchecked. A negative offset means the label stands left of the middle.
        const Engine::RectF bounds = object.GetComponent<Engine::RectTransform>()->WorldBounds();
        return bounds.x + bounds.width / 2;
    };
    return centre(details.upgradeLabelText()->GetGameObject()) - centre(*details.upgradeButtonChild());
}

// Plays the free path from a tap on the overview's card to the end of the effect. Besides the
// level it watches the diamonds, which must stay at 50, and the buy popup, which must not appear.
TEST_F(BoosterPopupsScenarioTest, withEveryCardOfTheNextLevelTheUpgradePlaysWithoutPaymentAndTheLevelRisesOnePointNineSecondsIn) {
    // 18 cards are exactly level 3's total, so none is missing and there is no price.
    Booster& horizontal = Put(BoosterName::Horizontal, 2, 18);
    Currency::diamonds().SetValue(50);
    game.mainView()->OpenBoostersOverviewPopup(false);
    auto& overview = Popup<BoostersOverviewPopupView>();
    ASSERT_TRUE(RunUntilOpened(overview));
    Tap(&overview.GetBoosterOverviewBoosterView(0, 0)->GetGameObject());
    auto& details = Popup<BoosterDetailsPopupView>();
    ASSERT_TRUE(RunUntilOpened(details));
    EXPECT_FALSE(game.popups()->IsPopupOpen(overview)) << "the details replace the overview";
    EXPECT_EQ(details.booster, &horizontal);
    EXPECT_EQ(details.levelText()->text, "Level 2");
    EXPECT_FALSE(details.upgradeButtonDiamondChild()->ActiveSelf()) << "nothing to pay";
    EXPECT_NEAR(UpgradeLabelOffset(details), 0, 1e-3) << "the label alone in the middle of its button";
    EXPECT_FALSE(details.upgradeBoosterEffectChild()->ActiveSelf());

    Tap(details.upgradeButtonChild());
    EXPECT_TRUE(details.upgrading());
    EXPECT_TRUE(details.upgradeBoosterEffectChild()->ActiveSelf());
    EXPECT_FALSE(game.popups()->IsPopupOpen<BuyBoosterUpgradePopupView>());
    // Shortly before the level changes at 1.9 s: the effect is already playing while booster and
    // text still say level 2.
    game.app.AdvanceGameSeconds(1.6f);
    EXPECT_EQ(horizontal.levelNumber(), 2);
    EXPECT_EQ(details.levelText()->text, "Level 2");
    // A second press while it plays would ask for a level the cards do not reach.
    Tap(details.upgradeButtonChild());
    // About 2.1 s after the first press, beyond the 1.9 s mark but well inside the effect, so the
    // new level shows while the effect is still active.
    game.app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(horizontal.levelNumber(), 3);
    EXPECT_EQ(details.levelText()->text, "Level 3");
    EXPECT_TRUE(details.upgradeBoosterEffectChild()->ActiveSelf());
    // Brings the total to about 4.5 s, past the end of the effect. Had the second press counted,
    // the level or the upgrading state would show it here.
    game.app.AdvanceGameSeconds(2.4f);
    EXPECT_FALSE(details.upgradeBoosterEffectChild()->ActiveSelf()) << "over after 4.2 s";
    EXPECT_FALSE(details.upgrading());
    EXPECT_EQ(horizontal.levelNumber(), 3) << "one level for one press";
    EXPECT_EQ(Currency::diamonds().value(), 50);
    EXPECT_TRUE(details.upgradeButtonDiamondChild()->ActiveSelf()) << "level 4's cards are to be bought";
    // One more frame lets the label take its new place beside the diamond before it is measured.
    game.app.RunFrames(1);
    EXPECT_LT(UpgradeLabelOffset(details), -0.1f) << "the label moves aside for the price again";
}

// Level 3 takes 18 cards and 15 are there, so 3 are missing; at 2 diamonds a card that costs 6,
// and 10 diamonds leave 4. The purchase only brings the cards to 18; the level itself rises later,
// through the upgrade the details play.
TEST_F(BoosterPopupsScenarioTest, threeMissingCardsAreSoldForSixDiamondsAndTheDetailsThenPlayTheUpgrade) {
    Booster& horizontal = Put(BoosterName::Horizontal, 2, 15);
    Currency::diamonds().SetValue(10);
    auto& details = OpenDetails(horizontal);
    EXPECT_TRUE(details.upgradeButtonDiamondChild()->ActiveSelf());
    EXPECT_EQ(details.upgradePriceText()->text, "6");

    Tap(details.upgradeButtonChild());
    auto& buy = Popup<BuyBoosterUpgradePopupView>();
    ASSERT_TRUE(RunUntilOpened(buy));
    EXPECT_TRUE(buy.cardsContentNotCompletedChild()->ActiveSelf());
    EXPECT_EQ(buy.cardsContentNotCompletedValueText()->text, "x3");
    EXPECT_EQ(buy.buttonContentValueText()->text, "6");
    EXPECT_EQ(horizontal.levelNumber(), 2) << "nothing without the cards";

    Tap(&buy.buyButton()->GetGameObject());
    // A second press on the closing popup pays nothing more.
    buy.BuyPressed();
    EXPECT_EQ(Currency::diamonds().value(), 4);
    EXPECT_EQ(horizontal.cards(), 18);
    // The upgrade is looked for only once the buy popup is gone, since the details play it after
    // the purchase has closed.
    ASSERT_TRUE(RunUntilClosed(buy));
    EXPECT_TRUE(details.upgrading());
    // Just past the 1.9 s at which a playing upgrade raises the level.
    game.app.AdvanceGameSeconds(2.0f);
    EXPECT_EQ(horizontal.levelNumber(), 3);
    EXPECT_EQ(details.levelText()->text, "Level 3");
}

// The same 6 diamond offer with only 5 in hand. Neither the diamonds nor the cards may change, not
// even in part, and the offer stays open with the shop.
TEST_F(BoosterPopupsScenarioTest, tooFewDiamondsForTheMissingCardsLeadToTheShopAndPayNothing) {
    Booster& horizontal = Put(BoosterName::Horizontal, 2, 15);
    Currency::diamonds().SetValue(5);
    OpenDetails(horizontal).Upgrade();
    auto& buy = Popup<BuyBoosterUpgradePopupView>();
    ASSERT_TRUE(RunUntilOpened(buy));
    Tap(&buy.buyButton()->GetGameObject());
    ASSERT_TRUE(game.app.RunUntil([&] { return game.popups()->IsPopupOpen<Main::View::ShopPopup::ShopPopupView>(); }, 60));
    EXPECT_EQ(Currency::diamonds().value(), 5);
    EXPECT_EQ(horizontal.cards(), 15);
    EXPECT_TRUE(game.popups()->IsPopupOpen(buy)) << "the offer waits for the diamonds";
}

// Tells two ways of closing apart: the close button leads back to the overview, while
// CloseAllPopups must leave nothing open.
TEST_F(BoosterPopupsScenarioTest, thePlayersCloseGoesBackToTheOverviewWithoutAnimationAndCloseAllGoesNowhere) {
    Booster& vertical = Put(BoosterName::Vertical, 2, 6);
    auto& details = OpenDetails(vertical);
    Tap(details.closeButtonChild());
    auto& overview = Popup<BoostersOverviewPopupView>();
    ASSERT_TRUE(RunUntilOpened(overview));
    EXPECT_FALSE(overview.animateCardsProgress);
    EXPECT_FALSE(game.popups()->IsPopupOpen(details));

    OpenDetails(vertical);
    EXPECT_FALSE(game.popups()->IsPopupOpen(overview)) << "the details closed everything first";
    game.mainView()->CloseAllPopups();
    // Leaves plenty of frames for an overview that wrongly came back to show itself.
    game.app.RunFrames(60);
    EXPECT_FALSE(game.popups()->hasOpenPopups()) << "a close of everything does not bring the overview back";
}

// Moves has 60 of the 80 cards for level 5, so the offer is for 20 cards at 40 diamonds. The
// booster is then changed behind the open popups, which have to follow it without a press.
TEST_F(BoosterPopupsScenarioTest, atTheTopLevelTheUpgradeAreaGivesWayAndAnOpenBuyPopupClosesItself) {
    Booster& moves = Put(BoosterName::Moves, 4, 60);
    auto& details = OpenDetails(moves);
    game.mainView()->OpenBuyBoosterUpgradePopup(moves);
    auto& buy = Popup<BuyBoosterUpgradePopupView>();
    ASSERT_TRUE(RunUntilOpened(buy));
    EXPECT_EQ(buy.cardsContentNotCompletedValueText()->text, "x20");
    EXPECT_EQ(buy.buttonContentValueText()->text, "40");

    // The last level reached another way (the cards of a chest, an upgrade elsewhere).
    moves.SetCards(80);
    moves.SetLevelNumber(5);
    moves.Save();
    ASSERT_TRUE(RunUntilClosed(buy));
    EXPECT_FALSE(details.upgradeContentChild()->ActiveSelf());
    EXPECT_TRUE(details.upgradeEndContentChild()->ActiveSelf());
    // Called directly because the upgrade area is hidden by now. At the top level it must neither
    // start the effect nor open the buy popup again.
    details.Upgrade();
    game.app.RunFrames(2);
    EXPECT_FALSE(details.upgrading());
    EXPECT_FALSE(game.popups()->IsPopupOpen(buy));
}

TEST_F(BoosterPopupsScenarioTest, theLevelMarkersLightUpToTheBoostersLevelAlsoInTheInfoWindow) {
    auto& details = OpenDetails(Put(BoosterName::Time, 3, 18));
    // Turns a row of markers into a string, a star for a lit one and a dot for an unlit one, so
    // one comparison covers both the number of markers and their order. Level 3 of 5 reads as
    // three stars and two dots.
    const auto lit = [&](const Engine::GameObject& row) {
        std::string marks;
        for (auto* marker : row.GetComponentsInChildren<BoosterDetailsLevelView>(true))
            marks += marker->active() ? '*' : '.';
        return marks;
    };
    auto* content = details.GetGameObject().FindChild(BoosterDetailsPopupView::Parts::CONTENT);
    EXPECT_EQ(lit(*content->FindChild("Levels")), "***..");
    EXPECT_FALSE(details.infoWindowChild()->ActiveSelf());
    // The info window has its own Levels row, so it is read separately from the one in the popup's
    // content.
    details.OpenInfoWindow();
    EXPECT_EQ(lit(*details.infoWindowChild()->FindChild("Levels")), "***..");
    // Counting as well as comparing names catches a window that shows no bomb at all, which the
    // name check inside the loop would let pass.
    int shownBombs = 0;
    for (auto* child : details.infoWindowChild()->Children())
        if (child->ActiveSelf() && child->Name().ends_with("BombContent")) {
            ++shownBombs;
            EXPECT_EQ(child->Name(), "TimeBombContent");
        }
    EXPECT_EQ(shownBombs, 1);
    details.CloseInfoWindow();
    EXPECT_FALSE(details.infoWindowChild()->ActiveSelf());
}

// Compares five popup states with stored pictures. The order matters, because later steps build on
// the booster data and the popups left by earlier ones.
TEST_F(BoosterPopupsScenarioTest, pictures) {
    Put(BoosterName::Horizontal, 2, 15);
    Put(BoosterName::Vertical, 1, 20);
    game.mainView()->OpenBoostersOverviewPopup(false);
    ASSERT_TRUE(RunUntilOpened(Popup<BoostersOverviewPopupView>()));
    game.app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/boosters-overview", {.channel = 4, .pixels = 200}));

    // No new Put here: Horizontal keeps level 2 and 15 cards from above, so 3 cards are missing
    // and the Upgrade call below leads to the buy popup instead of playing.
    auto& details = OpenDetails(*Booster::FindByName(BoosterName::Horizontal));
    game.app.AdvanceGameSeconds(1.2f);  // the card bar has counted up
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/booster-details-level2", {.channel = 4, .pixels = 200}));

    details.Upgrade();
    auto& buy = Popup<BuyBoosterUpgradePopupView>();
    ASSERT_TRUE(RunUntilOpened(buy));
    game.app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/buy-booster-upgrade", {.channel = 4, .pixels = 200}));

    // Closing everything, unlike the player's close, does not bring the overview back, so the next
    // details are opened from an empty screen.
    game.mainView()->CloseAllPopups();
    OpenDetails(Put(BoosterName::Horizontal, 2, 18));  // every card of level 3: free
    game.app.AdvanceGameSeconds(1.2f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/booster-details-free", {.channel = 4, .pixels = 200}));

    game.mainView()->CloseAllPopups();
    // Level 5 with its full 80 cards, the state in which the end content takes the place of the
    // upgrade area.
    auto& top = OpenDetails(Put(BoosterName::Moves, 5, 80));
    game.app.AdvanceGameSeconds(1.2f);
    EXPECT_TRUE(top.upgradeEndContentChild()->ActiveSelf());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/booster-details-top", {.channel = 4, .pixels = 200}));
}

// One badly named object, the component to put on it and the message that must be logged for it.
struct BadNameCase {
    const char* name;
    bool card;  // else a level marker
    const char* message;
};

// Runs without the game harness: a bare TestApp is enough, as only one object and its component
// are involved.
class BoosterPopupPartNamesTest : public ::testing::TestWithParam<BadNameCase> {};

// The engine catches what a wake step throws and logs it as an exception, naming the part.
TEST_P(BoosterPopupPartNamesTest, aWronglyNamedPartThrowsWhenItWakes) {
    const BadNameCase& c = GetParam();
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Headless::TestApp app;
    // Has to exist before the component is added, or the exception logged during that call would
    // not be captured.
    Shared::Model::CapturedLog log;
    // The name is given at creation because the component reads it when it wakes. No frame is run
    // before the log is checked, so waking has to happen within AddComponent.
    Engine::GameObject& object = Engine::GameObject::Create(c.name);
    if (c.card)
        object.AddComponent<BoostersOverviewBoosterView>();
    else
        object.AddComponent<BoosterDetailsLevelView>();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, std::string("std::invalid_argument: ") + c.message));
}

// gtest finds this by argument lookup, so it must stay in the namespace of BadNameCase. Without it
// a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadNameCase& c, std::ostream* out) { *out << c.name; }

// The names miss the accepted form in different ways: a wrong word, no number, an extra character
// in front, two digits, and a missing underscore. The last argument uses the name as the test's
// suffix, so names added here must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, BoosterPopupPartNamesTest,
    ::testing::Values(BadNameCase{"Reel1Place0", true, "Name does not match: Reel1Place0"},
                      BadNameCase{"Reel1Position", true, "Name does not match: Reel1Position"},
                      BadNameCase{"xReel1Position0", true, "Name does not match: xReel1Position0"},
                      BadNameCase{"Level_10", false, "Invalid name Level_10"},
                      BadNameCase{"Level_", false, "Invalid name Level_"},
                      BadNameCase{"Level3", false, "Invalid name Level3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
