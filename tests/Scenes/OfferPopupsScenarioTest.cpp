// The store-sale popups reached from the map as a player reaches them, with the scripted store
// and a clock the test moves: a limited offer opened from its map button counts down and closes
// itself once it ends, and sells its pack once through the store; the piggy bank shows what it
// holds and sells it from 40 diamonds on; the no-ads button shows from map level 6 until no-ads
// has been bought.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/BuyNoAdsPopup/BuyNoAdsPopupView.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PiggyBankPopup/PiggyBankPopupView.h"
#include "Main/View/Shared/NoAdsButtonView.h"
#include "Main/View/Shared/OfferPopupBaseView.h"
#include "Main/View/Special3OfferPopup/Special3OfferPopupView.h"
#include "Main/View/WeeklyEnergyOfferPopup/WeeklyEnergyOfferPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/LimitedOffers/LimitedOffer.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using namespace std::chrono_literals;
using Main::Model::Shop::NoAdsShopItem;
using Main::Model::Shop::ShopItem;
using Main::View::MainPopupOpeners;
using Main::View::PopupView;
using Main::View::LoadingPopup::LoadingPopupView;
using Main::View::PiggyBankPopup::PiggyBankPopupView;
using Main::View::Shared::NoAdsButtonView;
using Main::View::Shared::OfferPopupBaseView;
using Shared::Model::PiggyBank;
using Shared::Model::Currencies::Currency;
using Shared::Model::LimitedOffers::LimitedOffer;
using Shared::Model::Store::IapStore;
using Shared::Model::Store::ScriptedPurchaseFramework;
using Outcome = ScriptedPurchaseFramework::Outcome;

// Both picture checks in this file use this one tolerance, so loosening it for one popup loosens
// it for the offers and the piggy bank alike.
constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};
// Names the view's own object, which stays active in the hierarchy even while the button is
// hidden. Finding it active therefore says nothing; NoAdsButtonShows and NoAdsButtonHidden look at
// its children and its state instead.
constexpr const char* NO_ADS_BUTTON = "MapView/CanvasUI/NoAdsButton";
// Ends at the Holder child, whose active state tells whether the map shows the button, so the same
// path serves for the wait and for the tap.
constexpr const char* PIGGY_BANK_BUTTON = "MapView/CanvasUI/PiggyBankButton/Holder";

// The game on the map of a player at `level`, with the scripted store and a clock the test moves.
class SaleFlow {
public:
    // The order matters: the fake clock is in place before the harness starts the game, so nothing
    // in the start-up reads another time, and the store is swapped in before the map is entered. A
    // constructor cannot use gtest's ASSERT macros, so a fatal failure in EnterMapAt is recorded
    // as a non-fatal one and the test body still runs.
    explicit SaleFlow(int level) {
        Engine::Services::SetClock(clock);
        game = std::make_unique<Testing::GameFlowHarness>();
        IapStore::SetPurchaseFramework(store);
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(*game, level));
    }

    Engine::DateTime now() const { return clock->UtcNow(); }
    // Moves the clock and the game on together, as time passes for a player.
    void Pass(std::chrono::seconds seconds) {
        // The date moves first, so whatever the game runs while its seconds advance already sees
        // the later time. The date jumps in one step: Pass(20s) puts it 20 seconds on before the
        // game advances by 20.
        clock->Advance(seconds);
        game->app.AdvanceGameSeconds(static_cast<float>(seconds.count()));
    }
    bool Open(const PopupView& popup) const { return game->popups()->IsPopupOpen(popup); }
    // Gives false when the frames run out, and records no failure itself; the caller has to assert
    // the result.
    bool RunUntilTakesTaps(const PopupView& popup, int frames = 300) {
        return game->app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, frames);
    }
    // A popup counts as closed once it is neither open nor still closing. One that was never
    // opened meets this too, so a test that needs proof of the opening checks that first.
    bool RunUntilClosed(const PopupView& popup, int frames = 300) {
        return game->app.RunUntil([&] { return !Open(popup) && !game->popups()->IsPopupClosing(popup); }, frames);
    }
    void Tap(const Engine::Component* part) {
        // A null part ends this helper but not the test that called it: the failure is recorded
        // and the test goes on without a tap.
        ASSERT_NE(part, nullptr);
        // Taps the part's place on the screen instead of calling its handler, so the press takes
        // the way of a real touch and a button that is not interactable can refuse it.
        game->app.TapWorld(part->GetGameObject().GetTransform().Position());
    }
    // The offer's window from ten minutes ago to `endsIn` from now, already opened by itself
    // today, so only its map button opens it.
    void StoreOfferWindow(const std::string& offerName, std::chrono::seconds endsIn) {
        auto& settings = Engine::Services::Settings();
        // For Special3 the keys begin with "LimitedOffer.Special3.", followed by the name of the
        // setting. The offer's name must match exactly, or the values land under keys that the
        // offer does not read.
        const std::string key = "LimitedOffer." + offerName + ".";
        settings.SetString(key + std::string(LimitedOffer::STARTS_AT_PREF), Engine::FormatUniversalSortable(now() - 10min));
        settings.SetString(key + std::string(LimitedOffer::ENDS_AT_PREF), Engine::FormatUniversalSortable(now() + endsIn));
        settings.SetString(key + std::string(LimitedOffer::BLOCKED_UNTIL_PREF),
                           Engine::FormatUniversalSortable(now() + 24h));
        settings.SetString(key + std::string(LimitedOffer::LAST_AUTO_OPENED_AT_PREF), Engine::FormatUniversalSortable(now()));
        // The game is already running when these settings are written, so the offer has to load
        // again to take them over.
        LimitedOffer::FindByName(offerName).Load();
    }
    // Taps the offer's map button once it shows and waits for its popup.
    OfferPopupBaseView* OpenOfferFromTheMap(const std::string& offerName, const std::string& popupClass) {
        const std::string holder = "MapView/CanvasUI/LimitedOffers/" + offerName + "/Holder";
        // The object is looked up anew on each check and may be null, as the button can be missing
        // or inactive until the map has updated.
        EXPECT_TRUE(game->app.RunUntil([&] {
            const auto* object = Engine::SceneManager::FindObject(holder);
            return object && object->ActiveInHierarchy();
        }, 120)) << "the map shows the offer's button";
        game->app.TapObject(holder);
        // The result is null both for a name without a popup and for a popup that is no offer
        // popup, so callers assert it before use. A popup that opens too slowly is still returned,
        // with the failure recorded.
        auto* popup = dynamic_cast<OfferPopupBaseView*>(MainPopupOpeners::FindPopupNamed(popupClass));
        EXPECT_NE(popup, nullptr) << popupClass << " is registered";
        if (popup) {
            EXPECT_TRUE(RunUntilTakesTaps(*popup));
        }
        return popup;
    }

    // The clock and the store are declared before the game, so they are destroyed after it and
    // outlive whatever the game does while it shuts down. The game itself stays null until the
    // constructor's body has set the clock.
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<ScriptedPurchaseFramework> store = std::make_shared<ScriptedPurchaseFramework>();
    std::unique_ptr<Testing::GameFlowHarness> game;
};

// --- the limited offers ------------------------------------------------------------------------

struct OfferCase {
    const char* name;
    const char* offer;       // the offer's name, as its map button is named
    const char* popupClass;  // the popup it opens
    // Looked up apart from the offer's name, because the two can differ: the offer WeeklyEnergy
    // sells the item SpecialEnergy.
    const char* shopItem;
    int diamonds;  // what a purchase gives
    const char* golden;
};
// gtest finds this by the argument's type and prints the case's name in failures; without it the
// parameter would appear as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

const OfferCase OFFERS[] = {
    {"special3", "Special3", "Special3OfferPopupView", "Special3", 2000, "popups/offer-special3"},
    {"weeklyEnergy", "WeeklyEnergy", "WeeklyEnergyOfferPopupView", "SpecialEnergy", 200, "popups/offer-weekly-energy"},
};

class OfferPopupTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferPopupTest, openedThirtySecondsBeforeItsEndItCountsDownToTheSecondAndClosesItselfAfterTheEnd) {
    const OfferCase& c = GetParam();
    SaleFlow flow(12);
    // The window ends 30 seconds from the fake clock's present, and frames spent opening the popup
    // do not move that clock. The first text can therefore be checked as exactly 0:30.
    flow.StoreOfferWindow(c.offer, 30s);
    auto* popup = flow.OpenOfferFromTheMap(c.offer, c.popupClass);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->timerText(), nullptr);
    EXPECT_EQ(popup->timerText()->text, "0:30") << "to the second";
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, c.golden, kPopupTolerance));

    // 30 - 20 leaves 10 seconds. The two frames after it let the popup write the new text before
    // it is read.
    flow.Pass(20s);
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(flow.Open(*popup)) << "still on";
    EXPECT_EQ(popup->timerText()->text, "0:10");
    // 20 + 11 = 31 seconds, one past the end of the window, so the check does not hang on how the
    // exact moment of the end is treated.
    flow.Pass(11s);
    EXPECT_TRUE(flow.RunUntilClosed(*popup, 90)) << "closes itself within a second of the end";
    EXPECT_FALSE(popup->limitedOffer()->available());
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

TEST_P(OfferPopupTest, itsPackIsBoughtOnceBehindTheLoadingPopupClosingThePopupAndTheOfferStaysGone) {
    const OfferCase& c = GetParam();
    SaleFlow flow(12);
    // An hour is far more than the test lets pass, so the popup's closing and the offer's end
    // below can come from the purchase and not from the clock.
    flow.StoreOfferWindow(c.offer, 1h);
    flow.store->Script(Outcome::Complete);
    auto* popup = flow.OpenOfferFromTheMap(c.offer, c.popupClass);
    ASSERT_NE(popup, nullptr);
    auto& loading = flow.game->popups()->GetPopupView<LoadingPopupView>();
    // Read before the purchase, so the check is on the difference, 2000 for Special3 and 200 for
    // WeeklyEnergy, whatever the player started with.
    const int diamonds = Currency::diamonds().value();
    auto* buy = popup->GetGameObject().FindChild(OfferPopupBaseView::Parts::BUY_BUTTON);
    ASSERT_NE(buy, nullptr);
    // Asserted before the tap, so a disabled button shows up here and not as a purchase that never
    // came.
    ASSERT_TRUE(buy->GetComponent<Engine::Button>()->Interactable());

    flow.game->app.TapWorld(buy->GetTransform().Position());
    // A second press while the store works starts nothing.
    popup->BuyPressed();
    ASSERT_TRUE(flow.RunUntilClosed(loading));
    EXPECT_TRUE(flow.RunUntilClosed(*popup)) << "the purchase closes the popup that sold it";
    // The tap and the direct BuyPressed call make two presses; a single initiated purchase shows
    // that the second was ignored.
    EXPECT_EQ(flow.store->initiatedPurchases().size(), 1u);
    EXPECT_EQ(Currency::diamonds().value(), diamonds + c.diamonds);
    EXPECT_EQ(ShopItem::FindByName(c.shopItem)->purchasedCount(), 1);
    EXPECT_FALSE(popup->limitedOffer()->available()) << "bought in this window";
    flow.game->app.RunFrames(70);
    // Whether the map removes the button or just deactivates it is left open: both count as gone.
    const auto* holder = Engine::SceneManager::FindObject(std::string("MapView/CanvasUI/LimitedOffers/") + c.offer + "/Holder");
    EXPECT_TRUE(holder == nullptr || !holder->ActiveInHierarchy()) << "the map button went with the offer";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPopupTest, ::testing::ValuesIn(OFFERS), TestSupport::NameFrom<&OfferCase::name>{});

// --- the piggy bank ----------------------------------------------------------------------------

struct PiggyCase {
    const char* name;
    int diamonds;
    // Kept apart from buyable because they change at different amounts: at 40 the bank can be
    // bought but is not yet full.
    bool full;
    const char* description1;
    const char* description2;
    bool buyable;
    const char* golden;  // null: no picture
};
void PrintTo(const PiggyCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* CAN_BUY = "You can now buy your piggy bank to get a great Diamonds discount.";

class PiggyBankPopupTest : public ::testing::TestWithParam<PiggyCase> {};

TEST_P(PiggyBankPopupTest, theMapButtonOpensTheBankAsItStandsAndItsButtonSellsFromFortyDiamonds) {
    const PiggyCase& c = GetParam();
    SaleFlow flow(12);
    // The amount is written to the settings and then loaded into the running bank, before the wait
    // for the button that opens it.
    Engine::Services::Settings().SetInt(std::string("PiggyBank.") + std::string(PiggyBank::DIAMONDS_AMOUNT_PREF),
                                        c.diamonds);
    PiggyBank::instance().Load();
    ASSERT_TRUE(flow.game->app.RunUntil([] {
        const auto* holder = Engine::SceneManager::FindObject(PIGGY_BANK_BUTTON);
        return holder && holder->ActiveInHierarchy();
    }, 60));
    flow.game->app.TapObject(PIGGY_BANK_BUTTON);
    auto& popup = flow.game->popups()->GetPopupView<PiggyBankPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));

    EXPECT_EQ(popup.bubbleValueText()->text, std::to_string(c.diamonds));
    // The full and the loaded look exclude each other, so both are checked: one active, the other
    // not.
    EXPECT_EQ(popup.piggyBankFullChild()->ActiveSelf(), c.full);
    EXPECT_EQ(popup.piggyBankLoadedChild()->ActiveSelf(), !c.full);
    EXPECT_EQ(popup.description1Text()->text, c.description1);
    EXPECT_EQ(popup.description2Text()->text, c.description2);
    EXPECT_EQ(popup.buyButton()->Interactable(), c.buyable);
    EXPECT_EQ(popup.activeValueText()->text, "0,99 €") << "the store's price on both looks";
    EXPECT_EQ(popup.inactiveValueText()->text, "0,99 €");
    if (c.golden) {
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, c.golden, kPopupTolerance));
    }

    const int diamonds = Currency::diamonds().value();
    // Scripted for the 39 case as well, so that an empty purchase list there is owed to the button
    // and not to a store without an answer.
    flow.store->Script(Outcome::Complete);
    flow.Tap(popup.buyButton());
    // The pressed button's answer comes back within a few frames, or nothing was started.
    flow.game->app.RunFrames(30);
    if (!c.buyable) {
        EXPECT_TRUE(flow.store->initiatedPurchases().empty()) << "below 40 diamonds no purchase starts";
        EXPECT_TRUE(flow.Open(popup));
        EXPECT_EQ(Currency::diamonds().value(), diamonds);
    } else {
        EXPECT_TRUE(flow.RunUntilClosed(popup));
        EXPECT_EQ(flow.store->initiatedPurchases().size(), 1u);
        // The gain equals the amount held, so 40 in the bank adds 40 and 100 adds 100.
        EXPECT_EQ(Currency::diamonds().value(), diamonds + c.diamonds) << "the bank's diamonds are given";
        EXPECT_FALSE(ShopItem::FindByName(PiggyBankPopupView::SHOP_ITEM_NAME)->available()) << "bought out once";
    }
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, PiggyBankPopupTest,
    ::testing::Values(PiggyCase{"thirtyNine", 39, false, "Win levels to collect diamonds!",
                                "Collect at least 40 diamonds to buy your piggy bank.", false, "popups/piggy-bank-loaded"},
                      PiggyCase{"forty", 40, false, "Win levels to collect diamonds!", CAN_BUY, true, nullptr},
                      PiggyCase{"hundred", 100, true, "Your piggy bank is full!", CAN_BUY, true, "popups/piggy-bank-full"}),
    TestSupport::NameFrom<&PiggyCase::name>{});

// --- the no-ads button -------------------------------------------------------------------------

NoAdsButtonView& NoAdsButton() {
    // Needs a loaded map that has the button, as the result is used unchecked. It searches on each
    // call because returning to the map can replace the object, and a kept reference would then
    // point at the old one.
    return *Engine::SceneManager::FindObject(NO_ADS_BUTTON)->GetComponent<NoAdsButtonView>();
}
bool NoAdsButtonShows() {
    const NoAdsButtonView& view = NoAdsButton();
    bool children = true;
    for (const auto* child : view.GetGameObject().Children()) children = children && child->ActiveSelf();
    return view.shown() && children && view.button()->Interactable();
}
// Stricter than the opposite of NoAdsButtonShows: a button with some children active and others
// not is neither shown nor hidden, so a half-updated one fails whichever is expected.
bool NoAdsButtonHidden() {
    const NoAdsButtonView& view = NoAdsButton();
    for (const auto* child : view.GetGameObject().Children())
        if (child->ActiveSelf()) return false;
    return !view.shown() && !view.button()->Interactable() && view.GetGameObject().ActiveInHierarchy();
}

struct NoAdsLevelCase {
    const char* name;
    int level;
    bool shown;
};
void PrintTo(const NoAdsLevelCase& c, std::ostream* os) { *os << c.name; }

class NoAdsButtonLevelTest : public ::testing::TestWithParam<NoAdsLevelCase> {};

TEST_P(NoAdsButtonLevelTest, isHiddenUpToMapLevelFiveAndShownFromSix) {
    SaleFlow flow(GetParam().level);
    flow.game->app.RunFrames(2);
    EXPECT_EQ(NoAdsButtonShows(), GetParam().shown);
    // Both predicates are checked, so level 5 must give shown false and hidden true, and level 6
    // the reverse.
    EXPECT_EQ(NoAdsButtonHidden(), !GetParam().shown);
    auto& popup = flow.game->popups()->GetPopupView<Main::View::BuyNoAdsPopup::BuyNoAdsPopupView>();
    flow.game->app.TapObject(NO_ADS_BUTTON);
    flow.game->app.RunFrames(40);
    EXPECT_EQ(flow.Open(popup), GetParam().shown) << "a hidden button opens nothing";
}

// Five and six lie on the two sides of the limit; twelve shows that the button stays on beyond it.
INSTANTIATE_TEST_SUITE_P(Levels, NoAdsButtonLevelTest,
                         ::testing::Values(NoAdsLevelCase{"five", 5, false}, NoAdsLevelCase{"six", 6, true},
                                           NoAdsLevelCase{"twelve", 12, true}),
                         TestSupport::NameFrom<&NoAdsLevelCase::name>{});

TEST(NoAdsButtonTest, aPurchaseThroughItsPopupHidesItForGoodAlsoOnTheNextMap) {
    // The lowest level that shows the button, so its absence later comes from the purchase and not
    // from the level.
    SaleFlow flow(6);
    flow.game->app.RunFrames(2);
    ASSERT_TRUE(NoAdsButtonShows());
    flow.game->app.TapObject(NO_ADS_BUTTON);
    auto& popup = flow.game->popups()->GetPopupView<Main::View::BuyNoAdsPopup::BuyNoAdsPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));
    flow.store->Script(Outcome::Complete);
    flow.Tap(popup.buttonButton());
    ASSERT_TRUE(flow.RunUntilClosed(popup));
    EXPECT_TRUE(ShopItem::Find<NoAdsShopItem>().purchased());
    flow.game->app.RunFrames(1);
    EXPECT_TRUE(NoAdsButtonHidden());
    // Leaves the map and enters it again, so the check after it covers a button set up with no-ads
    // already bought, not one hidden by the purchase itself.
    ASSERT_NO_FATAL_FAILURE(Testing::ReturnToMap(*flow.game));
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(NoAdsButtonHidden()) << "a new map keeps it hidden";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
