// Buying what the player lacks, played by touches through the game's scenes from the map with
// the scripted store: the no-ads purchase behind the loading popup (bought, cancelled, failed,
// a store that never answers, a store that never started), the missing coins swapped for
// diamonds and the chain on to the shop, and the energy sold when a level cannot be played.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Services/Clock.h"
#include "Engine/Time/Time.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/View/BuyEnergyPopup/BuyEnergyPopupView.h"
#include "Main/View/BuyMissingCoinsPopup/BuyMissingCoinsPopupView.h"
#include "Main/View/BuyMissingDiamondsPopup/BuyMissingDiamondsPopupView.h"
#include "Main/View/BuyNoAdsPopup/BuyNoAdsPopupView.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/CurrenciesPanel/EnergyCurrencyView.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Main/View/PurchaseFailedPopup/PurchaseFailedPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Store/ScriptedPurchaseFramework.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::Model::Shop::NoAdsShopItem;
using Main::Model::Shop::ShopItem;
using Main::View::PopupView;
using Main::View::BuyEnergyPopup::BuyEnergyPopupView;
using Main::View::BuyMissingCoinsPopup::BuyMissingCoinsPopupView;
using Main::View::BuyMissingDiamondsPopup::BuyMissingDiamondsPopupView;
using Main::View::BuyNoAdsPopup::BuyNoAdsPopupView;
using Main::View::BuyPowerUpPopup::BuyPowerUpPopupView;
using Main::View::LoadingPopup::LoadingPopupView;
using Main::View::PurchaseFailedPopup::PurchaseFailedPopupView;
using Shared::Model::Currencies::Currency;
using Shared::Model::PowerUps::PowerUp;
using Shared::Model::Store::IapStore;
using Shared::Model::Store::InitializationFailureReason;
using Shared::Model::Store::ScriptedPurchaseFramework;
using Testing::GameFlowHarness;
using Outcome = ScriptedPurchaseFramework::Outcome;

// Each picture check in these tests uses this tolerance, so loosening it for one popup loosens it
// for all of them.
constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};
// These texts are compared as whole strings with the labels of the report popup, so a new wording
// in the game has to be repeated here to the letter.
constexpr const char* CANCEL_TITLE = "Purchase cancelled";
constexpr const char* CANCEL_TEXT = "You cancelled the purchase and you have not been billed.";
constexpr const char* FAIL_TITLE = "Purchase failed";
constexpr const char* FAIL_TEXT =
    "Something went wrong but you have not been billed. Please check if you're online and try again.";

// The game on the map of a player at `level`, with the scripted store in place of the desktop
// one (installed before the start-up starts the store) and, when asked, a clock the test moves.
class BuyFlow {
public:
    // The order of the body matters: the clock is installed before the harness is built, and the
    // store's scripted start-up result and the framework itself are in place before the map is
    // entered. The store failure defaults to none, which leaves the scripted store free to start.
    explicit BuyFlow(int level, std::optional<InitializationFailureReason> storeFailure = std::nullopt,
                     std::shared_ptr<Engine::FakeClock> fakeClock = nullptr)
        : clock(std::move(fakeClock)) {
        // The member is tested here, not the parameter, which was moved from in the initializer
        // list. Without a fake clock the service is left as it is, and `clock` stays null.
        if (clock) Engine::Services::SetClock(clock);
        // Built in the body and not as a member initializer, since members are initialized before
        // the body runs and the harness would then come up ahead of the fake clock.
        game = std::make_unique<GameFlowHarness>();
        // About the buy popups, not the tutorials: they are switched off.
        GameFlowHarness::SwitchTutorialsOff();
        store->SetInitializeFailure(storeFailure);
        IapStore::SetPurchaseFramework(store);
        // A fatal assertion inside the helper ends the helper alone. The failure is recorded, but
        // the constructor goes on and the test still runs, so the first failure reported is the
        // one to read.
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(*game, level));
    }

    // Tests fetch these references before a popup opens and go on using them after it has closed,
    // so a view must outlive its openings.
    template <typename T>
    T& Popup() const {
        return game->popups()->GetPopupView<T>();
    }
    bool Open(const PopupView& popup) const { return game->popups()->IsPopupOpen(popup); }
    // Returns false when the frames run out before the popup takes touches. Callers that go on to
    // tap wrap it in ASSERT_TRUE, as a touch on a popup that is not ready would prove nothing.
    bool RunUntilTakesTaps(const PopupView& popup, int frames = 300) {
        return game->app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, frames);
    }
    // Both conditions are needed, because a popup on its way out is no longer open but is still
    // closing. A popup that has not been opened also meets them at once, so a test that relies on
    // this to show a popup came and went needs separate evidence that it came.
    bool RunUntilClosed(const PopupView& popup, int frames = 300) {
        return game->app.RunUntil([&] { return !Open(popup) && !game->popups()->IsPopupClosing(popup); }, frames);
    }
    // The touch goes to the button's position and does not call its handler, so it takes the same
    // route as a player's finger. The null check returns from this helper only; the calling test
    // carries on with a failure recorded.
    void Tap(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        game->app.TapWorld(button->GetGameObject().GetTransform().Position());
    }
    // The wait is checked with EXPECT because ASSERT returns without a value and would not compile
    // in a function that returns a reference.
    BuyNoAdsPopupView& OpenNoAds() {
        // As the no-ads button on the map does.
        game->mainView()->OpenBuyNoAdsPopup();
        auto& popup = Popup<BuyNoAdsPopupView>();
        EXPECT_TRUE(RunUntilTakesTaps(popup));
        return popup;
    }

    // Null unless the test passed a fake clock, so only tests that did may advance it.
    std::shared_ptr<Engine::FakeClock> clock;
    // Created before the constructor body runs, which is why the body can already give it a
    // start-up failure and install it.
    std::shared_ptr<ScriptedPurchaseFramework> store = std::make_shared<ScriptedPurchaseFramework>();
    // Declared last and so destroyed first: the game is torn down while this object still holds
    // the store and the clock.
    std::unique_ptr<GameFlowHarness> game;
};

// --- a store purchase behind the loading popup ----------------------------------------------------

struct StoreAnswerCase {
    const char* name;
    // Handed to the scripted store before the press and not at the moment of the answer.
    Outcome outcome;
    // Selects the branch of the test. When true, the failure title and text are not read, so they
    // may be null; when false, both must be set.
    bool bought;
    const char* failureTitle;  // null: no failure popup
    const char* failureText;
    // The offer before the press when it is bought, the report otherwise.
    const char* golden;
    // What the store logs as an error (a failure, not a cancel); null: nothing.
    const char* storeError;
};
// Lets GoogleTest print the case's name in a failure message in place of the raw bytes of the
// struct.
void PrintTo(const StoreAnswerCase& c, std::ostream* os) { *os << c.name; }

class StoreAnswerTest : public ::testing::TestWithParam<StoreAnswerCase> {};

// One press is followed to its end. The checks common to all answers come first: a single opening
// of the loading popup and a single purchase sent to the store. Then the bought case expects the
// offer to be gone and the transaction confirmed, and the other cases expect the report on top of
// an offer that is still open.
TEST_P(StoreAnswerTest, theLoadingPopupCoversThePurchaseUntilTheStoresOneAnswerWhichDeliversOrIsReported) {
    // Declared ahead of the flow, so it is destroyed after it and still stands while the game is
    // torn down.
    TestSupport::ExpectedErrorLog expectedErrors;
    const StoreAnswerCase& c = GetParam();
    BuyFlow flow(8);
    flow.store->Script(c.outcome);
    auto& noAds = flow.OpenNoAds();
    ASSERT_TRUE(noAds.buttonButton()->Interactable());
    EXPECT_EQ(noAds.buttonTextText()->text, "0,99 €") << "the store's price";
    auto& loading = flow.Popup<LoadingPopupView>();
    auto& failed = flow.Popup<PurchaseFailedPopupView>();

    // The bought case has to take its picture now, because the purchase closes the offer and
    // leaves no report behind. The other cases take theirs further down.
    if (c.bought) {
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, c.golden, kPopupTolerance));
    }
    // RunUntilClosed would also accept a loading popup that did not open at all. Counting openings
    // from before the tap closes that gap: 1 means it did appear, and that it was not opened a
    // second time along the way.
    int loadingOpenings = 0;
    const Engine::Subscription counted = flow.game->popups()->OnOpenPopup().Subscribe([&](PopupView& popup) {
        if (&popup == &loading) ++loadingOpenings;
    });
    flow.Tap(noAds.buttonButton());
    ASSERT_TRUE(flow.RunUntilClosed(loading));
    EXPECT_EQ(loadingOpenings, 1);
    EXPECT_EQ(loading.autoCloseSeconds, 0) << "it stays until the store answers";
    // Fatal, since without exactly one purchase sent to the store the checks of its result below
    // would have no meaning.
    ASSERT_EQ(flow.store->initiatedPurchases().size(), 1u);

    auto& item = ShopItem::Find<NoAdsShopItem>();
    // The flag and the count are checked together, so a delivery that sets the flag but counts
    // twice, or counts without setting the flag, is caught.
    EXPECT_EQ(item.purchased(), c.bought);
    EXPECT_EQ(item.purchasedCount(), c.bought ? 1 : 0);
    if (c.bought) {
        EXPECT_TRUE(flow.RunUntilClosed(noAds)) << "a purchase closes the popups that sold it";
        EXPECT_FALSE(flow.Open(failed));
        // Delivering the item is not enough: the store must also be told that the transaction is
        // finished, once.
        EXPECT_EQ(flow.store->confirmedTransactions().size(), 1u);
    } else {
        // The loading popup is already gone here, so the report has taken its place while the
        // offer is still open underneath.
        ASSERT_TRUE(flow.RunUntilTakesTaps(failed));
        EXPECT_EQ(failed.titleText()->text, c.failureTitle);
        EXPECT_EQ(failed.descriptionText()->text, c.failureText);
        EXPECT_TRUE(flow.Open(noAds)) << "the offer stays for another try";
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, c.golden, kPopupTolerance));
        flow.Tap(failed.okButton());
        EXPECT_TRUE(flow.RunUntilClosed(failed));
    }
    // The whole list of errors is compared, so an unexpected extra line fails the case just as a
    // missing one does. A cancel is the player's choice and leaves the list empty.
    EXPECT_EQ(flow.game->ErrorLines(),
              c.storeError ? std::vector<std::string>{c.storeError} : std::vector<std::string>{});
}

// The expected error is two adjacent literals that the language joins into one line, and the two
// spaces before "id=" belong to it. The names become parts of test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, StoreAnswerTest,
    ::testing::Values(StoreAnswerCase{"bought", Outcome::Complete, true, nullptr, nullptr, "popups/buy-no-ads", nullptr},
                      StoreAnswerCase{"cancelled", Outcome::Cancel, false, CANCEL_TITLE, CANCEL_TEXT,
                                      "popups/purchase-cancelled", nullptr},
                      StoreAnswerCase{"failed", Outcome::Fail, false, FAIL_TITLE, FAIL_TEXT, "popups/purchase-failed",
                                      "IapStore: IapStore: OnPurchaseFailed: reason=PaymentDeclined  "
                                      "id=com.tavorin.tessaro.noads"}),
    TestSupport::NameFrom<&StoreAnswerCase::name>{});

TEST(StorePurchaseTest, aStoreThatNeverAnswersLeavesTheLoadingPopupUpUntilItsTimeOutThenReportsAFailure) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Set before the flow brings the store up. The value is a compromise: short enough to wait
    // for, yet the opening, the second press, the picture and the count below all have to happen
    // within these 1.5 s of real time, or the loading popup could be gone already.
    IapStore::SetPurchaseTimeout(std::chrono::milliseconds(1500));
    BuyFlow flow(8);
    flow.store->Script(Outcome::Silent);
    auto& noAds = flow.OpenNoAds();
    auto& loading = flow.Popup<LoadingPopupView>();
    auto& failed = flow.Popup<PurchaseFailedPopupView>();
    flow.Tap(noAds.buttonButton());
    // The loading popup must be up before the second press, or that press would not test a store
    // that is at work.
    ASSERT_TRUE(flow.RunUntilTakesTaps(loading));
    // Presses while the store works start nothing.
    noAds.BuyPressed();
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/loading", kPopupTolerance));
    // The second press called the handler directly, past whatever lies over the button. The count
    // staying at 1 therefore shows that the handler itself refuses, and not merely that a touch
    // was blocked.
    EXPECT_EQ(flow.store->initiatedPurchases().size(), 1u);

    // The store's time-out runs on a worker in wall-clock time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames alone can run much faster than real time, so a limit in frames could be used up
    // before 1.5 s have passed. The short sleep lets the wall clock move between frames, and the
    // limit of 10 s turns an answer that does not come into a failed check and not an endless
    // loop.
    while (flow.Open(loading) && std::chrono::steady_clock::now() < end) {
        flow.game->app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(flow.Open(loading)) << "closed by the time-out's failure";
    ASSERT_TRUE(flow.RunUntilTakesTaps(failed));
    EXPECT_EQ(failed.titleText()->text, FAIL_TITLE);
    EXPECT_TRUE(flow.Open(noAds));
    EXPECT_FALSE(ShopItem::Find<NoAdsShopItem>().purchased());
    // The time-out logs its own message, unlike the one for a failure the store reports, although
    // the player sees the same title for both.
    EXPECT_EQ(flow.game->ErrorLines(),
              std::vector<std::string>{"IapStore: IapStore: no answer to the purchase of com.tavorin.tessaro.noads - "
                                       "triggering failure"});
}

TEST(StorePurchaseTest, aStoreThatNeverStartedSellsNothingAndItsBuyButtonTakesNoPressFromTheFirstFrame) {
    TestSupport::ExpectedErrorLog expectedErrors;
    BuyFlow flow(8, InitializationFailureReason::PurchasingUnavailable);
    // Guards the premise: had the store started after all, the checks below would be testing the
    // wrong situation.
    ASSERT_FALSE(IapStore::instance().initialized());
    auto& noAds = flow.OpenNoAds();
    // Read as soon as the popup takes touches, with no further frames run, so a button that is
    // switched off some frames later would be caught.
    EXPECT_FALSE(noAds.buttonButton()->Interactable());
    EXPECT_EQ(noAds.buttonTextText()->text, "N/A");
    // The touch and the handler are both tried. The first has to stop at the disabled button, and
    // the second has to be refused by the handler's own check.
    flow.Tap(noAds.buttonButton());
    noAds.BuyPressed();
    // Gives a popup opened by mistake a few frames to show up before the checks that nothing
    // opened.
    flow.game->app.RunFrames(5);
    EXPECT_FALSE(flow.Open(flow.Popup<LoadingPopupView>()));
    EXPECT_FALSE(flow.Open(flow.Popup<PurchaseFailedPopupView>()));
    EXPECT_TRUE(flow.store->initiatedPurchases().empty());
    EXPECT_TRUE(flow.Open(noAds));
    EXPECT_FALSE(ShopItem::Find<NoAdsShopItem>().purchased());
}

TEST(LoadingPopupTest, itClosesItselfAfterItsSecondsOfRealTimeEvenWhenTheGameIsPausedAndStaysWithNone) {
    BuyFlow flow(8);
    auto& loading = flow.Popup<LoadingPopupView>();
    // Opens the popup with a limit in seconds, set in the callback that prepares the view. Here 0
    // stands for no limit.
    const auto open = [&](float seconds) {
        flow.game->mainView()->OpenPopup<LoadingPopupView>([seconds](LoadingPopupView& view) { view.autoCloseSeconds = seconds; });
        return flow.RunUntilTakesTaps(loading);
    };
    // Must come before the first opening, because the lambda overwrites the value on this same
    // view.
    EXPECT_EQ(loading.autoCloseSeconds, LoadingPopupView::DEFAULT_AUTO_CLOSE_SECONDS);
    ASSERT_TRUE(open(3));
    // With game time at a standstill, only real time can close the popup. The limit of 3 s is
    // crossed in two halves: after 1.5 s it must still be open, and after 1.5 s more it must not.
    Engine::Time::SetTimeScale(0);
    flow.game->app.AdvanceRealSeconds(1.5f);
    EXPECT_TRUE(flow.Open(loading));
    flow.game->app.AdvanceRealSeconds(1.5f);
    EXPECT_FALSE(flow.Open(loading)) << "paused game time does not hold it";
    // Game time runs again before the wait for the closing to finish, and the later openings and
    // tests do not inherit a paused game.
    Engine::Time::SetTimeScale(1);
    ASSERT_TRUE(flow.RunUntilClosed(loading));

    // Closed early, its wait goes with it: the next opening, without a limit, stays.
    ASSERT_TRUE(open(3));
    flow.game->popups()->ClosePopup(loading);
    ASSERT_TRUE(flow.RunUntilClosed(loading));
    // If the wait of the opening before had survived its early close, it would run out after 3 s
    // and shut this one. The 10 s that follow are long enough to expose that.
    ASSERT_TRUE(open(0));
    flow.game->app.AdvanceRealSeconds(10);
    EXPECT_TRUE(flow.Open(loading));
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// --- the missing coins ------------------------------------------------------------------------------

struct MissingCoinsCase {
    const char* name;
    // The coins to be bought. The price in diamonds follows from this number, so it has to agree
    // with `diamondsPaid`.
    int missing;
    int diamonds;
    int diamondsPaid;      // 0: too few diamonds, nothing paid
    const char* golden;  // null: no picture
};
void PrintTo(const MissingCoinsCase& c, std::ostream* os) { *os << c.name; }

class MissingCoinsTest : public ::testing::TestWithParam<MissingCoinsCase> {};

// The swap is pressed in every case, and `diamondsPaid` decides what must follow: either the exact
// coins for the rounded price and one call of the callback, or untouched balances and the popup
// for missing diamonds, followed to the shop.
TEST_P(MissingCoinsTest, theMissingCoinsCostADiamondPerHundredRoundedUpAndComeExactlyOrTheChainLeadsOnToTheShop) {
    const MissingCoinsCase& c = GetParam();
    BuyFlow flow(8);
    Currency::diamonds().SetValue(c.diamonds);
    // Read after the map has been entered, as a base for the comparison, so the test does not
    // depend on how many coins the player starts with.
    const int coins = Currency::coins().value();
    int callbacks = 0;
    flow.game->mainView()->OpenBuyMissingCoinsPopup(c.missing, [&] { ++callbacks; });
    auto& popup = flow.Popup<BuyMissingCoinsPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));
    EXPECT_EQ(popup.amount, c.missing);
    // Integer division after adding 99 rounds up: 150 gives 249 / 100 = 2, 100 gives 199 / 100 =
    // 1, and 250 gives 349 / 100 = 3.
    const int price = (c.missing + 99) / 100;
    EXPECT_EQ(popup.requiredDiamondsAmount(), price);
    EXPECT_EQ(popup.buyWithCurrencyValueText()->text, std::to_string(price));
    if (c.golden) {
        flow.game->app.AdvanceGameSeconds(1.5f);  // the diamonds counter settles
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, c.golden, kPopupTolerance));
    }

    flow.Tap(popup.buyButton());
    ASSERT_TRUE(flow.RunUntilClosed(popup));
    auto& missingDiamonds = flow.Popup<BuyMissingDiamondsPopupView>();
    if (c.diamondsPaid > 0) {
        EXPECT_EQ(Currency::diamonds().value(), c.diamonds - c.diamondsPaid);
        // Exactly the missing amount arrives. For 150 coins the player pays 2 diamonds but gets
        // 150 and not 200, so the rounding is not given back in coins.
        EXPECT_EQ(Currency::coins().value(), coins + c.missing);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(flow.Open(missingDiamonds));
        // The rest of the test is about the refusal, which a paid case does not reach.
        return;
    }
    EXPECT_EQ(Currency::diamonds().value(), c.diamonds);
    EXPECT_EQ(Currency::coins().value(), coins);
    // The callback stands for what the player wanted the coins for, so it must stay silent when no
    // coins came.
    EXPECT_EQ(callbacks, 0);
    ASSERT_TRUE(flow.RunUntilTakesTaps(missingDiamonds));
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/buy-missing-diamonds", kPopupTolerance));
    flow.Tap(missingDiamonds.goToShopButton());
    ASSERT_TRUE(flow.RunUntilClosed(missingDiamonds));
    // The shop, asked for by name: open when it is registered, else the manager says so.
    PopupView* shop = Main::View::MainPopupOpeners::FindPopupNamed("ShopPopupView");
    if (shop)
        EXPECT_TRUE(flow.Open(*shop));
    else
        EXPECT_EQ(flow.game->log.CountContaining("ShopPopupView is not registered"), 1);
}

// The amount of 100 is the edge of the rounding: a full hundred costs 1 diamond, not 2. In the
// last case the price of 3 is just above the 2 diamonds owned.
INSTANTIATE_TEST_SUITE_P(Amounts, MissingCoinsTest,
                         ::testing::Values(MissingCoinsCase{"missing150", 150, 20, 2, "popups/buy-missing-coins"},
                                           MissingCoinsCase{"missing100", 100, 20, 1, nullptr},
                                           MissingCoinsCase{"tooFewDiamonds", 250, 2, 0, nullptr}),
                         TestSupport::NameFrom<&MissingCoinsCase::name>{});

// A plain test without a parameter, so GetParam is not available here. The callback is empty as
// well, which the popup has to cope with.
TEST(MissingCoinsTest, aMissingAmountOfNothingIsAnErrorAndTheSwapClosesAtOnce) {
    TestSupport::ExpectedErrorLog expectedErrors;
    BuyFlow flow(8);
    const int diamonds = Currency::diamonds().value();
    flow.game->mainView()->OpenBuyMissingCoinsPopup(0, {});
    auto& popup = flow.Popup<BuyMissingCoinsPopupView>();
    flow.game->app.RunFrames(3);
    // This would hold for a popup that did not open, too. The logged line checked next is the
    // evidence that the request was handled.
    EXPECT_TRUE(flow.RunUntilClosed(popup));
    EXPECT_EQ(flow.game->log.CountContaining("missing coins amount < 0: 0"), 1);
    EXPECT_EQ(Currency::diamonds().value(), diamonds);
}

// Makes the level one that is limited by time and not by moves, the kind in which the highlight is
// offered.
void TimeLevel(Game::Model::Levels::Level& level) {
    level.totalSeconds = 120;
    level.totalMovesCount = 0;
}

// Follows one purchase through three popups: the level's popup leads to the power-up offer, the
// offer to the swap, and the swap back to the offer, where a second press completes the sale.
TEST(MissingCoinsTest, aPowerUpPricedInCoinsTheyCannotAffordLeadsToTheSwapForTheDifferenceAndThenSells) {
    BuyFlow flow(30);
    Currency::coins().SetValue(150);
    Currency::diamonds().SetValue(20);
    // The highlight is sold for 300 coins only, in levels against the clock.
    auto level = std::make_shared<std::unique_ptr<Game::Model::Levels::Level>>(
        std::make_unique<Game::Model::Levels::Level>("Map", 30));
    // Has to happen before the popup opens, as the callback below moves the level into the view
    // and leaves this pointer empty.
    TimeLevel(**level);
    // A lambda that captured the unique pointer itself could not be copied. Capturing a shared
    // pointer to it keeps the lambda copyable, while the level can still be moved out once.
    flow.game->mainView()->OpenPopup<Main::View::PlayPopup::PlayPopupView>(
        [level](Main::View::PlayPopup::PlayPopupView& view) { view.SetLevel(std::move(*level)); });
    auto& play = flow.Popup<Main::View::PlayPopup::PlayPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(play));
    flow.Tap(play.powerUpsView()->GetPowerUpView(PowerUp::Type::Highlight).powerUpButton());
    auto& buy = flow.Popup<BuyPowerUpPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(buy));
    flow.Tap(buy.buttonButton());
    auto& swap = flow.Popup<BuyMissingCoinsPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(swap));
    // Only the difference is asked for: a price of 300 less the 150 coins owned.
    EXPECT_EQ(swap.amount, 150);
    EXPECT_FALSE(swap.successCallback) << "the power-up popup stays for the purchase";
    flow.Tap(swap.buyButton());
    ASSERT_TRUE(flow.RunUntilClosed(swap));
    // The 150 bought coins bring the balance up to the price, and cost (150 + 99) / 100 = 2 of the
    // 20 diamonds.
    EXPECT_EQ(Currency::coins().value(), 300);
    EXPECT_EQ(Currency::diamonds().value(), 18);
    ASSERT_TRUE(flow.RunUntilTakesTaps(buy));
    // Taken just before the second press, so the check below measures this purchase alone.
    const int highlights = PowerUp::FindByType(PowerUp::Type::Highlight).amount();
    flow.Tap(buy.buttonButton());
    ASSERT_TRUE(flow.RunUntilClosed(buy));
    // The balance was exactly the price, 300, so nothing is left. One purchase brings three
    // highlights.
    EXPECT_EQ(Currency::coins().value(), 0);
    EXPECT_EQ(PowerUp::FindByType(PowerUp::Type::Highlight).amount(), highlights + 3);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// --- energy -------------------------------------------------------------------------------------------

std::string RechargeText(int seconds) {
    // Uses the shared formatter, so the tests check the prefix and the number of seconds without
    // fixing the format of the time here.
    return "Recharge in: " + Shared::Model::DateTimeUtil::UntilString(std::int64_t{seconds}, false);
}

TEST(BuyEnergyTest, aLevelTappedWithoutEnergyWaitsInThePopupWhichClosesWithinASecondOfTheRechargeAndStartsIt) {
    BuyFlow flow(3, std::nullopt, std::make_shared<Engine::FakeClock>());
    auto& energy = Currency::energy();
    // Paying the whole balance brings the energy to 0, whatever the player started with.
    energy.Pay(energy.value(), Currency::PayReason::EnergyOnFirstMove);
    flow.game->app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    auto& popup = flow.Popup<BuyEnergyPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));
    // The popup remembers the level that was tapped. This is what lets it start that level by
    // itself later on.
    EXPECT_EQ(popup.levelNumber, 3);
    EXPECT_EQ(popup.requiredEnergy(), 1);
    EXPECT_EQ(popup.energyValueText()->text, "0");
    // The fake clock stands still until the test moves it, so the remaining time read here is the
    // same one the popup shows and the texts can be compared exactly.
    const int seconds = energy.GetTimeUntilValueReached(1);
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(popup.rechargeInfoText()->text, RechargeText(seconds));
    EXPECT_TRUE(popup.refillEnergyButton()->Interactable()) << "empty energy can be refilled";
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/buy-energy", kPopupTolerance));

    // Stops 5 s short of the recharge. The second of real time that follows gives the popup a
    // chance to refresh its text but does not move the fake clock, so the text must say exactly 5
    // s.
    flow.clock->Advance(std::chrono::seconds(seconds - 5));
    flow.game->app.AdvanceRealSeconds(1);
    EXPECT_TRUE(flow.Open(popup)) << "not yet";
    EXPECT_EQ(popup.rechargeInfoText()->text, RechargeText(5));
    // Now the clock stands at (seconds - 5) + 6, one second past the recharge.
    flow.clock->Advance(std::chrono::seconds(6));
    flow.game->app.AdvanceRealSeconds(1);
    EXPECT_FALSE(flow.Open(popup)) << "closed within a second of the recharge";
    // No touch comes between the recharge and the level, so the popup must have started it on
    // closing.
    ASSERT_TRUE(flow.game->RunUntilPlayable());
    EXPECT_EQ(flow.game->level()->number, 3);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

TEST(BuyEnergyTest, openedFromTheEnergyCounterItNeverClosesItselfAndItsCloseStartsNothing) {
    BuyFlow flow(3, std::nullopt, std::make_shared<Engine::FakeClock>());
    auto& energy = Currency::energy();
    energy.Pay(energy.value(), Currency::PayReason::EnergyOnFirstMove);
    flow.game->app.AdvanceGameSeconds(1);
    auto& counter = Main::View::CurrenciesPanel::CurrenciesPanelView::instance()
                        ->GetCurrencyView<Main::View::CurrenciesPanel::EnergyCurrencyView>();
    flow.Tap(counter.button());
    auto& popup = flow.Popup<BuyEnergyPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));
    // No level is waiting, which is the difference from a popup opened by tapping a level.
    EXPECT_EQ(popup.levelNumber, 0);
    // Aims at the second unit and goes one second past it, so the energy is above the single unit
    // that closed the popup in the test before.
    flow.clock->Advance(std::chrono::seconds(energy.GetTimeUntilValueReached(2) + 1));
    flow.game->app.AdvanceRealSeconds(3);
    EXPECT_EQ(energy.value(), 2);
    EXPECT_TRUE(flow.Open(popup)) << "enough energy for any level, and still open";
    EXPECT_EQ(popup.energyValueText()->text, "2");
    EXPECT_EQ(popup.rechargeInfoText()->text, "");
    EXPECT_FALSE(popup.refillEnergyButton()->Interactable()) << "only empty energy is refilled";

    flow.Tap(popup.closeButtonButton());
    ASSERT_TRUE(flow.RunUntilClosed(popup));
    // Gives a level or a popup started by mistake time to appear before the checks that nothing
    // did.
    flow.game->app.RunFrames(30);
    EXPECT_FALSE(flow.game->mainView()->levelStarting());
    EXPECT_FALSE(flow.Open(flow.Popup<Main::View::PlayPopup::PlayPopupView>()));
    EXPECT_NE(flow.game->map(), nullptr);
    EXPECT_EQ(flow.game->level(), nullptr);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// At full energy nothing can be bought: both offers say so by their look, not only by
// refusing the tap.
TEST(BuyEnergyTest, atFullEnergyBothOffersAreDrawnAsUnavailable) {
    BuyFlow flow(3, std::nullopt, std::make_shared<Engine::FakeClock>());
    auto& energy = Currency::energy();
    // Guards the premise. With a unit missing, the look of the offers would be a different
    // question.
    ASSERT_EQ(energy.value(), energy.maxValue());
    auto& counter = Main::View::CurrenciesPanel::CurrenciesPanelView::instance()
                        ->GetCurrencyView<Main::View::CurrenciesPanel::EnergyCurrencyView>();
    flow.Tap(counter.button());
    auto& popup = flow.Popup<BuyEnergyPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));
    flow.game->app.RunFrames(2);
    for (const Engine::Button* button : {popup.refillEnergyButton(), popup.videoEnergyButton()}) {
        // Adds the button's path to a failure message, since both buttons go through the same
        // checks.
        SCOPED_TRACE(button->GetGameObject().Path());
        EXPECT_FALSE(button->Interactable());
        // Looks at what the last frame really drew, so a button that is disabled inside but still
        // painted as usable is caught.
        const Engine::DrawItem* drawn = flow.game->app.LastFrame().FindByPath(button->GetGameObject().Path());
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->color, Engine::Button::DISABLED_TINT);
    }
    EXPECT_EQ(flow.game->app.LastFrame().FindByPath(popup.closeButtonButton()->GetGameObject().Path())->color,
              Engine::Button::NO_TINT)
        << "the close button still takes the tap";
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/buy-energy-full", kPopupTolerance));
}

// Uses the harness that begins in a level, so the popups come from the global manager and not from
// a BuyFlow.
TEST(BuyEnergyTest, openedFromTheEnergyCounterOverALevelItsCloseLeavesTheLevelRunning) {
    Testing::LevelScreenHarness game("Map", 30);
    ASSERT_TRUE(game.RunUntilPlayable());
    // Kept to compare addresses at the end: it has to be this same level that plays on, not one
    // that was started anew.
    Game::Model::Levels::Level* level = game.level();
    // In a level the counters show over a popup only, as over the power-up one.
    auto* buyPowerUp = Main::View::MainView::instance()->OpenBuyPowerUpPopup(PowerUp::Type::Hammer);
    ASSERT_NE(buyPowerUp, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(buyPowerUp); }, 300));
    game.app.AdvanceGameSeconds(0.5f);  // the panel's fade
    auto& counter = Main::View::CurrenciesPanel::CurrenciesPanelView::instance()
                        ->GetCurrencyView<Main::View::CurrenciesPanel::EnergyCurrencyView>();
    game.app.TapWorld(counter.button()->GetGameObject().GetTransform().Position());
    auto& popup = Main::View::PopupManager::instance()->GetPopupView<BuyEnergyPopupView>();
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, 300));
    // Still 0 although a level is being played, so the close has no level to start.
    EXPECT_EQ(popup.levelNumber, 0);
    game.app.TapWorld(popup.closeButtonButton()->GetGameObject().GetTransform().Position());
    game.app.RunFrames(60);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(game.level(), level) << "the level plays on";
    // The map must not have come back either, and the power-up popup underneath has to be open as
    // before.
    EXPECT_EQ(Map::View::MapView::instance(), nullptr);
    EXPECT_TRUE(buyPowerUp->isOpen());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

TEST(BuyEnergyTest, aRefillForDiamondsFillsTheEnergyClosesThePopupAndStartsTheWaitingLevel) {
    BuyFlow flow(3);
    auto& energy = Currency::energy();
    energy.Pay(energy.value(), Currency::PayReason::EnergyOnFirstMove);
    Currency::diamonds().SetValue(50);
    flow.game->app.TapObject(GameFlowHarness::MAP_PLAY_PATH);
    auto& popup = flow.Popup<BuyEnergyPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(popup));
    // The direct call right after the touch stands for a second press before the popup has gone.
    // It must not pay again: 50 - 20 = 30, where a double payment would leave 10.
    flow.Tap(popup.refillEnergyButton());
    popup.RefillEnergyPressed();
    EXPECT_EQ(Currency::diamonds().value(), 30) << "once, for 20";
    ASSERT_TRUE(flow.game->RunUntilPlayable());
    EXPECT_EQ(flow.game->level()->number, 3);
    EXPECT_EQ(energy.value(), energy.maxValue()) << "full; the level's unit goes with the first move";
    // The shop item keeps its own count, which confirms that the second press was not booked as a
    // purchase.
    EXPECT_EQ(ShopItem::FindByName("RefillEnergy")->purchasedCount(), 1);
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
