// The buy popup of one power-up under the game's popup manager: what it shows for each type,
// buying once per opening by taps, where a player who cannot pay is led, and earning the
// power-up by a video.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Game/Model/VideoAds/ScriptedAdvertisingService.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/Popups/BuyPopups.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/MainViewStandIn.h"
#include "TestSupport/OverlayResources.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup {
namespace {

using Engine::GameObject;
using Shared::Model::Currencies::Currency;
using Type = Shared::Model::PowerUps::PowerUp::Type;
using Shared::Model::PowerUps::PowerUp;

// Fixture for the popup's tests. The constructor builds the scene and leaves both wallets at zero;
// a test then opens a type with OpenAndSettle, taps through the app and reads the model, the
// labels or the captured log. The popup and manager pointers refer to components of scene objects
// and are set once, in the constructor, so one and the same popup serves each opening within a
// test.
class BuyPowerUpPopupViewTest : public ::testing::Test {
protected:
    // A test of its own power-up table gives it here: the popup reads the table as it is built.
    explicit BuyPowerUpPopupViewTest(const char* powerUpTable = nullptr) {
        // This has to come before the popups are built. With a null table the shipped one stays in
        // force, and the prices 9, 300 and 600 in the tests below depend on that.
        if (powerUpTable) TestSupport::OverlayResources::Install()->Set("Config/PowerUps", powerUpTable);
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        TestSupport::AddMainViewStandIn();
        GameObject& managerObject = GameObject::Create("PopupManager");
        Scenes::SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        Scenes::BuyPopups::Build(managerObject);
        manager = &managerObject.AddComponent<PopupManager>();
        // The view is asked for after its popups are built, the manager is added and one frame has
        // run; keep that order when adding to the scene.
        app.RunFrames(1);
        popup = &manager->GetPopupView<BuyPowerUpPopupView>();
        // OpenAndSettle waits for this count to grow. The subscription is the last field, so it is
        // destroyed before the counter that its callback writes to.
        openedSubscription = manager->OnOpenPopupFinished().Subscribe([this](PopupView&) { ++opened; });
        // Tests that set no wallet of their own count on this: the video test, for one, expects
        // both balances to be still 0 at its end.
        SetWallet(0, 0);
    }
    // Brings both balances to exact amounts by going through payments and gains: each balance
    // above zero is first paid out in full, then the wanted amount is added. From 700 coins and no
    // diamonds, SetWallet(250, 8) pays 700 coins, skips the diamonds, then adds 250 and 8. Zero
    // amounts are skipped on both ways.
    static void SetWallet(int coins, int diamonds) {
        // The casts give both elements one type; with two different pointer types the braced list
        // would have no element type to deduce.
        for (auto* currency : {static_cast<Currency*>(&Currency::coins()), static_cast<Currency*>(&Currency::diamonds())})
            if (currency->value() > 0) currency->Pay(currency->value(), Currency::PayReason::BuyMissingCurrency);
        if (coins > 0) Currency::coins().Increase(coins, Currency::IncreaseReason::Won);
        if (diamonds > 0) Currency::diamonds().Increase(diamonds, Currency::IncreaseReason::Won);
    }
    // Fails at once when the opening is refused, which the main view answers with null, and
    // otherwise waits up to 120 frames for the finish event. The count is read after the call, so
    // the event has to come in a later frame to be noticed.
    bool OpenAndSettle(Type type) {
        if (!MainView::instance()->OpenBuyPowerUpPopup(type)) return false;
        const int before = opened;
        return app.RunUntil([&] { return opened > before; }, 120);
    }
    // The path starts below the popup's own object and must lead to an object that carries a
    // TextLabel.
    std::string Text(const char* path) const {
        return popup->GetGameObject().Find(path)->GetComponent<Engine::TextLabel>()->text;
    }
    // Asks for the state in the hierarchy, so a child that is itself switched on but sits under a
    // switched-off parent counts as not shown.
    bool Shows(const char* path) const { return popup->GetGameObject().Find(path)->ActiveInHierarchy(); }
    // Presses at the button's place on the screen instead of calling ButtonPressed, so the
    // button's own guards take part. Tests that want to get past those guards call the handler
    // directly.
    void TapBuy() { app.TapWorld(popup->buttonButton()->GetGameObject().GetTransform().Position()); }

    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    PopupManager* manager = nullptr;
    BuyPowerUpPopupView* popup = nullptr;
    int opened = 0;
    Engine::Subscription openedSubscription;
};

// The three types go through the same popup one after another, so each round also proves that the
// picture, icon and price of the type before are gone.
TEST_F(BuyPowerUpPopupViewTest, itShowsThePictureThePackAndThePriceOfTheTypeItSells) {
    struct Case {
        Type type;
        const char* picture;
        bool diamonds;
        std::string price;
    };
    // Prices of the shipped table: Hammer for diamonds, the others for coins.
    for (const Case& c : {Case{Type::Hammer, "Hammer", true, "9"}, Case{Type::Highlight, "Highlight", false, "300"},
                          Case{Type::Time, "Time", false, "600"}}) {
        SCOPED_TRACE(c.picture);
        ASSERT_TRUE(OpenAndSettle(c.type));
        // All six pictures are checked, not just the wanted one: for Highlight one must show and
        // the other five must be off.
        for (const char* name : {"Hammer", "Highlight", "Joker", "MagicOrbs", "Moves", "Time"})
            EXPECT_EQ(Shows((std::string("PurchaseContent/PowerUps/") + name).c_str()), std::string(name) == c.picture) << name;
        EXPECT_EQ(Text("PurchaseContent/Value"), "x3");
        EXPECT_EQ(Text("Title"), PowerUp::FindByType(c.type).localizedTitle());
        EXPECT_EQ(Shows("Buttons/Button/Icons/DiamondIcon"), c.diamonds);
        EXPECT_EQ(Shows("Buttons/Button/Icons/CoinIcon"), !c.diamonds);
        EXPECT_FALSE(Shows("Buttons/Button/Icons/VideoIcon"));
        EXPECT_EQ(Text("Buttons/Button/Text"), c.price);
        popup->Close();
        // An opening is refused while the popup is still closing, so without this wait the next
        // round would fail in OpenAndSettle.
        ASSERT_TRUE(app.RunUntil([&] { return !popup->isClosing(); }, 120));
    }
}

// Highlight is sold for coins, so this stored picture covers the coin icon; the Hammer picture
// further down covers the diamond price.
TEST_F(BuyPowerUpPopupViewTest, looksAsStoredWithAPriceInCoins) {
    ASSERT_TRUE(OpenAndSettle(Type::Highlight));
    app.RunFrames(2);
    EXPECT_TRUE(
        TestSupport::FrameMatchesGolden(app, "popups/buy-power-up-highlight-coins", {.channel = 4, .pixels = 200}));
}

// 1000 coins would pay for three packs of 300, so it is the guard of the popup and not an empty
// wallet that stops the second and third press. One pack leaves 1000 - 300 = 700 coins and adds 3
// units; the second opening leaves 400 coins and 6 units more than at the start.
TEST_F(BuyPowerUpPopupViewTest, twoTapsOnBuyPayOnceAddOnePackAndClose) {
    SetWallet(1000, 0);
    auto& highlight = PowerUp::FindByType(Type::Highlight);
    // Amounts are compared with this start value, so the test does not depend on how many units
    // the player already has.
    const int before = highlight.amount();
    ASSERT_TRUE(OpenAndSettle(Type::Highlight));
    TapBuy();
    TapBuy();
    popup->ButtonPressed();  // the back of a third press, past every guard of the button
    app.RunFrames(60);
    EXPECT_EQ(highlight.amount(), before + 3);
    EXPECT_EQ(Currency::coins().value(), 700);
    EXPECT_FALSE(popup->isOpen());
    // A new opening buys again.
    ASSERT_TRUE(app.RunUntil([&] { return !popup->isClosing(); }, 120));
    // The guard against paying twice has to be lifted by a new opening, or this purchase would do
    // nothing.
    ASSERT_TRUE(OpenAndSettle(Type::Highlight));
    TapBuy();
    // Two frames are enough: the units and the payment are booked without waiting for the popup to
    // finish closing.
    app.RunFrames(2);
    EXPECT_EQ(highlight.amount(), before + 6);
    EXPECT_EQ(Currency::coins().value(), 400);
}

// Each wallet is just too small for its price: 8 diamonds against 9 for the Hammer, 250 coins
// against 300 for Highlight. The failed purchase must leave the balance, the amount and the open
// popup as they were.
TEST_F(BuyPowerUpPopupViewTest, aPlayerWhoCannotPayKeepsThePopupAndIsLedOnByTheCurrency) {
    SetWallet(250, 8);
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    TapBuy();
    app.RunFrames(2);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(PowerUp::FindByType(Type::Hammer).amount(), 0);
    EXPECT_EQ(Currency::diamonds().value(), 8);
    // The shop is looked for by its name in the log, not as an open popup. The count covers the
    // whole test so far, so a second request would fail it too.
    EXPECT_EQ(log.CountContaining("ShopPopupView"), 1) << "diamonds short: the shop";
    popup->Close();
    ASSERT_TRUE(app.RunUntil([&] { return !popup->isClosing(); }, 120));

    ASSERT_TRUE(OpenAndSettle(Type::Highlight));
    TapBuy();
    app.RunFrames(2);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(Currency::coins().value(), 250);
    EXPECT_EQ(log.CountContaining("BuyMissingCoinsPopupView"), 1) << "coins short: the missing coins";
}

TEST_F(BuyPowerUpPopupViewTest, openingItWhileItIsOpenOrClosingOnlyLogs) {
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    // A refused opening returns null and must not touch the popup on screen, so the type it sells
    // is still Hammer on the next line.
    EXPECT_EQ(MainView::instance()->OpenBuyPowerUpPopup(Type::Time), nullptr);
    EXPECT_EQ(popup->powerUpType, Type::Hammer);
    popup->Close();
    // No frame runs after Close, so the popup is still closing here. That state refuses an opening
    // just as the open one does, which makes two log lines in all.
    EXPECT_EQ(MainView::instance()->OpenBuyPowerUpPopup(Type::Time), nullptr);
    EXPECT_EQ(log.CountContaining("BuyPowerUpPopupView already open"), 2);
}

// What is given is the part missing to 300: 300 for an empty wallet, 50 for 250 coins, nothing for
// 300 or 900. After the purchase 300 coins are gone again, which leaves 0, 0, 0 and 600.
TEST_F(BuyPowerUpPopupViewTest, theTutorialTopsTheCoinsUpToThePriceSoItsPurchaseSucceeds) {
    struct Case {
        int coins;
        int coinsAfter;
        int given;  // 0: nothing given, nothing tracked
    };
    // Highlight costs 300 coins in the shipped table.
    for (const Case& c : {Case{0, 300, 300}, Case{250, 300, 50}, Case{300, 300, 0}, Case{900, 900, 0}}) {
        SCOPED_TRACE(c.coins);
        SetWallet(c.coins, 0);
        // Taken after SetWallet, so that whatever its own gains log is not counted as the
        // tutorial's.
        const int trackedBefore = log.CountContaining("TrackIncreaseCoins");
        ASSERT_TRUE(OpenAndSettle(Type::Highlight));
        popup->GiveEnoughCoins();
        EXPECT_EQ(Currency::coins().value(), c.coinsAfter);
        // The log is not emptied between rounds. Expecting exactly one match works because the
        // given amounts, 300 and 50, differ; a new case that repeats an amount would find two. For
        // a gift of 0 the text must not appear at all.
        EXPECT_EQ(log.CountContaining("TrackIncreaseCoins: " + std::to_string(c.given) + ", Tutorial"), c.given > 0 ? 1 : 0);
        // The total also catches a gain tracked with another amount or another reason, which the
        // search above would miss.
        EXPECT_EQ(log.CountContaining("TrackIncreaseCoins"), trackedBefore + (c.given > 0 ? 1 : 0));
        TapBuy();
        // Waits for both the open and the closing state to end, since the next round can open the
        // popup only then.
        ASSERT_TRUE(app.RunUntil([&] { return !popup->isOpen() && !popup->isClosing(); }, 120)) << "bought and closed";
        EXPECT_EQ(Currency::coins().value(), c.coinsAfter - 300);
    }
}

// The rewarded video through the scripted advertising service, which finishes a show unless
// told otherwise.
class BuyPowerUpVideoTest : public BuyPowerUpPopupViewTest {
protected:
    using Ads = Game::Model::VideoAds::ScriptedAdvertisingService;
    // Taken from the provider itself, so the readiness set by the tests is for the placement that
    // rewarded videos are asked for.
    static constexpr const char* PLACEMENT = Game::Model::VideoAds::EngineVideoAdsProvider::REWARDED_VIDEO_PLACEMENT;

    // The base constructor has already built the popup when the scripted service is put in place.
    // An ad is ready from the start; a test for a missing one must take it back before opening.
    explicit BuyPowerUpVideoTest(const char* powerUpTable = nullptr) : BuyPowerUpPopupViewTest(powerUpTable) {
        previousAds = Game::Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(ads);
        Game::Model::VideoAds::RegisterVideoAdsProviders();
        ads->SetReady(PLACEMENT, true);
    }
    // The service is set through a static function and would outlast this fixture, so the one
    // found at the start is put back for the tests that follow.
    ~BuyPowerUpVideoTest() override { Game::Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(previousAds); }
    void TapFree() { app.TapWorld(popup->buttonFreeButton()->GetGameObject().GetTransform().Position()); }
    // Horizontal place of the pay button relative to its anchor: 0 when it stands alone, below 0
    // when it makes room for the free button.
    float PayButtonX() const {
        return popup->buttonButton()->GetGameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.x;
    }

    // Held jointly with the provider, so a test can still script results and read the shows after
    // handing it over.
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
    std::shared_ptr<Game::Model::VideoAds::IAdvertisingService> previousAds;
};

// Without an ad the free button stays visible with its amount but cannot be pressed. Readiness is
// changed twice while the popup is open, so both directions have to be noticed without a new
// opening.
TEST_F(BuyPowerUpVideoTest, theFreeButtonShowsTheVideoAmountAndTakesTapsOnlyWhileAnAdIsReady) {
    ads->SetReady(PLACEMENT, false);
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    ASSERT_TRUE(Shows("Buttons/ButtonFree"));
    EXPECT_EQ(Text("Buttons/ButtonFree/Active/Amount"), "x" + std::to_string(PowerUp::FindByType(Type::Hammer).videoAmount()));
    EXPECT_FALSE(popup->buttonFreeButton()->Interactable());
    ads->SetReady(PLACEMENT, true);
    // Checked again within a second.
    EXPECT_TRUE(app.RunUntil([&] { return popup->buttonFreeButton()->Interactable(); }, 70));
    ads->SetReady(PLACEMENT, false);
    EXPECT_TRUE(app.RunUntil([&] { return !popup->buttonFreeButton()->Interactable(); }, 70));
}

// The wallet is empty and the Hammer costs 9 diamonds, so the units can come from the video alone.
// The second press must neither start another show nor earn a second time: one show, one video
// amount.
TEST_F(BuyPowerUpVideoTest, aVideoWatchedToItsEndEarnsTheVideoAmountOnceAndClosesThePopup) {
    auto& hammer = PowerUp::FindByType(Type::Hammer);
    const int before = hammer.amount();
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    TapFree();
    popup->ButtonFreePressed();  // a second press before the video has answered
    ASSERT_TRUE(app.RunUntil([&] { return !popup->isOpen(); }, 120));
    EXPECT_EQ(hammer.amount(), before + hammer.videoAmount());
    EXPECT_EQ(ads->shown().size(), 1u);
    EXPECT_EQ(Currency::diamonds().value(), 0);
    EXPECT_EQ(Currency::coins().value(), 0);
}

TEST_F(BuyPowerUpVideoTest, aVideoLeftBeforeItsEndEarnsNothingAndTheNextTryMayEarn) {
    auto& hammer = PowerUp::FindByType(Type::Hammer);
    const int before = hammer.amount();
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    // This holds for one show. The second tap has no script of its own, runs to its end and earns
    // the units.
    ads->Script(Ads::ShowResult::Skipped);
    TapFree();
    app.RunFrames(40);  // the answer and the button's guard against double clicks
    EXPECT_EQ(hammer.amount(), before);
    EXPECT_TRUE(popup->isOpen());
    // Checked besides isOpen, as the player must be able to try again in this same opening.
    EXPECT_FALSE(popup->isClosing());
    TapFree();
    ASSERT_TRUE(app.RunUntil([&] { return !popup->isOpen(); }, 120));
    EXPECT_EQ(hammer.amount(), before + hammer.videoAmount());
    EXPECT_EQ(ads->shown().size(), 2u);
}

// The fixture's ad is ready, so the free button is drawn in the state in which it can be pressed.
TEST_F(BuyPowerUpVideoTest, looksAsStoredWithItsFreeButtonBesideThePayButton) {
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "popups/buy-power-up-hammer", {.channel = 4, .pixels = 200}));
}

// Time earns nothing by a video in this table, Hammer one unit.
class BuyPowerUpWithoutVideoTest : public BuyPowerUpVideoTest {
protected:
    // The table goes down through both base constructors because it has to be installed before the
    // popup is built. It holds just the two types this test opens; a test opening another type
    // needs a row here.
    BuyPowerUpWithoutVideoTest()
        : BuyPowerUpVideoTest(
              R"([{"type": "Hammer", "coinsPrice": 900, "diamondsPrice": 9, "purchaseAmount": 3, "videoAmount": 1,
                   "title": "Hammer", "description": "D", "levelModes": ["Solve"]},
                  {"type": "Time", "coinsPrice": 600, "diamondsPrice": 0, "purchaseAmount": 3, "videoAmount": 0,
                   "title": "Extra Time", "description": "D", "levelModes": ["Time"]}])") {}
};

// The same popup first sells Time, with a video amount of 0, then Hammer, with 1. The pay button
// must therefore be placed anew at each opening: at 0 for Time, left of it for Hammer.
TEST_F(BuyPowerUpWithoutVideoTest, aPowerUpNoVideoEarnsHasNoFreeButtonAndItsPayButtonSitsInTheMiddle) {
    ASSERT_TRUE(OpenAndSettle(Type::Time));
    EXPECT_FALSE(Shows("Buttons/ButtonFree"));
    EXPECT_EQ(PayButtonX(), 0);
    popup->Close();
    ASSERT_TRUE(app.RunUntil([&] { return !popup->isClosing(); }, 120));
    ASSERT_TRUE(OpenAndSettle(Type::Hammer));
    EXPECT_TRUE(Shows("Buttons/ButtonFree"));
    EXPECT_LT(PayButtonX(), 0) << "beside the free button";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup
