// The wheel popup in the game as a player meets it: it opens by itself on the first map entry
// while the free spin waits, the free wheel speeds up until it may be spun, a watched video
// spins it, and it stops inside the slice the model drew and pays that prize once; the spent
// free wheel gives way to the premium wheel, which costs diamonds. Nothing closes the popup
// mid-spin, a video refused or never reported spins nothing, offline the spin waits, and the
// map's wheel button tells which wheel can be spun.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Rendering/Image.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Random.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Game/Model/VideoAds/ScriptedAdvertisingService.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Main/View/GameMainSceneServices.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneButtonView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortunePopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneView.h"
#include "Main/View/WheelOfFortunePopup/WheelSpinLaw.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"
#include "TestSupport/RealClockWait.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::VideoAds::EngineVideoAdsProvider;
using Game::Model::VideoAds::ScriptedAdvertisingService;
using Main::Model::WheelsOfFortune::WheelOfFortune;
using Main::View::WheelOfFortunePopup::WheelOfFortuneButtonView;
using Main::View::WheelOfFortunePopup::WheelOfFortunePopupView;
using Main::View::WheelOfFortunePopup::WheelOfFortuneView;
using Main::View::WheelOfFortunePopup::WheelSpinLaw;
using Shared::Model::Currencies::Currency;
using ShowResult = ScriptedAdvertisingService::ShowResult;

constexpr TestSupport::PictureTolerance kWheelTolerance{.channel = 4, .pixels = 300};
constexpr const char* WHEEL_BUTTON = "MapView/CanvasUI/WheelOfFortuneButton";

// The game of a player at map `level`, started from the title with the scripted ad service,
// its rewarded video ready or not, and a clock the test moves.
class WheelFlow {
public:
    explicit WheelFlow(int level, bool videoReady = true, bool freeSpinWaits = true) {
        Engine::Services::SetClock(clock);
        // A new player's free spin comes due a day after the first start: this one's is due
        // already, or in five hours. Stored before the start-up reads the wheels.
        const auto nextSpinAt = clock->UtcNow() + (freeSpinWaits ? -std::chrono::minutes(1) : std::chrono::hours(5));
        Engine::Services::Settings().SetString("WheelOfFortune.Free.NextSpinAt", Engine::FormatUniversalSortable(nextSpinAt));
        // The game's own seams to its meta models, as the executable installs them.
        Main::View::MainSceneServices::Install(std::make_shared<Main::View::GameMainSceneServices>());
        game = std::make_unique<Testing::GameFlowHarness>(appInfo);
        previousAds = EngineVideoAdsProvider::SetAdvertisingService(ads);
        ads->SetReady(EngineVideoAdsProvider::REWARDED_VIDEO_PLACEMENT, videoReady);
        auto& map = Map::Model::MapModel::instance();
        map.SetCurrentLevelNumberUncapped(level);
        map.SetPreviousLevelNumberUncapped(level);
        map.Save();
        EXPECT_TRUE(Testing::TapStartPlay(game->app));
        // Each opening puts the wheels back to rest.
        opened = game->popups()->OnOpenPopup().Subscribe([this](Main::View::PopupView& view) {
            if (&view == &popup()) openedAt = Engine::Time::GameTime();
        });
    }
    ~WheelFlow() {
        game.reset();
        EngineVideoAdsProvider::SetAdvertisingService(previousAds);
        Main::View::MainSceneServices::Install(nullptr);
    }

    WheelOfFortunePopupView& popup() const { return game->popups()->GetPopupView<WheelOfFortunePopupView>(); }
    WheelOfFortuneView& free() const { return *popup().wheelFreeView(); }
    WheelOfFortuneView& premium() const { return *popup().wheelPayView(); }
    bool RunUntilPopupTakesTaps(int frames = 1500) {
        return game->app.RunUntil([&] { return Testing::PopupTakesTaps(&popup()); }, frames);
    }
    bool RunUntilSpinnable(WheelOfFortuneView& wheel, int frames = 300) {
        return game->app.RunUntil([&] { return wheel.spinButton()->Interactable(); }, frames);
    }
    void Tap(const Engine::Component* part) {
        ASSERT_NE(part, nullptr);
        game->app.TapWorld(part->GetGameObject().GetTransform().Position());
    }
    // Taps Spin and waits for the model's draw; the drawn slice, or -1 when none was drawn.
    int SpinAndDraw(WheelOfFortuneView& wheel) {
        Tap(wheel.spinButton());
        const bool drawn = game->app.RunUntil([&] { return wheel.wheelOfFortune()->pendingItem() != nullptr; }, 120);
        return drawn ? wheel.wheelOfFortune()->pendingItem()->indexOnWheel : -1;
    }
    bool RunUntilInputBack(int frames = 3000) {
        return game->app.RunUntil([&] { return !popup().anySpinning() && !popup().spinEnding(); }, frames);
    }
    int Tracked(const std::string& event) const {
        return game->log.CountContaining("TrackWheelOfFortune: " + event);
    }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<Engine::AppInfo> appInfo = Testing::GameFlowHarness::ReleaseAppInfo();
    std::shared_ptr<ScriptedAdvertisingService> ads = std::make_shared<ScriptedAdvertisingService>();
    std::shared_ptr<Game::Model::VideoAds::IAdvertisingService> previousAds;
    std::unique_ptr<Testing::GameFlowHarness> game;
    Engine::Subscription opened;
    double openedAt = -1;
};

// What a prize adds to the player's currencies and energy.
struct Purse {
    int coins = Currency::coins().value();
    int diamonds = Currency::diamonds().value();
    Engine::DateTime infiniteUntil = Currency::energy().infiniteEnergyUntil();
};

void ExpectPaidOnce(const WheelOfFortune& wheel, int slice, const Purse& before) {
    const auto* prize = wheel.items().at(static_cast<std::size_t>(slice)).shopItem();
    ASSERT_NE(prize, nullptr);
    const Purse after;
    if (const auto* currency = dynamic_cast<const Main::Model::Shop::CurrencyShopItem*>(prize)) {
        const bool coins = &currency->currency() == &Currency::coins();
        EXPECT_EQ(after.coins, before.coins + (coins ? currency->amount() : 0)) << prize->name();
        EXPECT_EQ(after.diamonds - before.diamonds, coins ? 0 : currency->amount()) << prize->name();
    } else {
        ASSERT_NE(dynamic_cast<const Main::Model::Shop::InfiniteEnergyShopItem*>(prize), nullptr) << prize->name();
        EXPECT_GT(after.infiniteUntil, before.infiniteUntil) << prize->name();
    }
    EXPECT_EQ(wheel.pendingItem(), nullptr) << "delivered, nothing left pending";
}

TEST(WheelOfFortuneScenarioTest, aWatchedFreeSpinStopsInsideTheDrawnSlicePaysOnceAndGivesWayToThePremiumWheel) {
    WheelFlow flow(30);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps()) << "a waiting free spin opens the wheel on the first map entry";
    auto& popup = flow.popup();
    auto& free = flow.free();
    auto& premium = flow.premium();
    EXPECT_TRUE(free.selected());
    EXPECT_FALSE(premium.selected());
    EXPECT_TRUE(popup.wheelPayChild()->ActiveSelf()) << "unlocked from level 24";
    EXPECT_FLOAT_EQ(popup.wheelFreeRectTransform()->anchorMin.x, 0.5f);
    EXPECT_FLOAT_EQ(popup.wheelPayRectTransform()->anchorMin.x, 1.0f);
    EXPECT_FALSE(popup.freeWheelIconChild()->ActiveSelf());
    EXPECT_EQ(free.sliceViews().size(), 8u);

    // From rest at 150 degrees per second squared the wheel passes 96 degrees per second
    // after 0.64 s; only then can it be spun.
    ASSERT_GE(flow.openedAt, 0);
    ASSERT_TRUE(flow.RunUntilSpinnable(free));
    EXPECT_NEAR(Engine::Time::GameTime() - flow.openedAt, 0.64, 0.05);
    EXPECT_GT(free.spinVelocity(), 96.0f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/wheel-free", kWheelTolerance));

    const Purse before;
    const auto nextSpinBefore = free.wheelOfFortune()->nextSpinAt();
    const int drawn = flow.SpinAndDraw(free);
    ASSERT_GE(drawn, 0) << "the video was watched and the model drew";
    EXPECT_FALSE(popup.closeButtonButton()->Interactable()) << "no close while it spins";
    EXPECT_FALSE(free.spinButton()->Interactable());
    EXPECT_FALSE(free.spinWaiting()) << "bright while it spins, though spent already";
    EXPECT_GT(free.wheelOfFortune()->nextSpinAt(), nextSpinBefore);
    // One turn on to the slice, or two when one would be under three quarters.
    const float middle = static_cast<float>(drawn) * 45.0f + 360.0f;
    float offset = free.destination() - middle;
    if (offset > 180) offset -= 360;
    EXPECT_LE(std::fabs(offset), WheelSpinLaw::MaxLandingOffset(8));

    ASSERT_TRUE(flow.game->app.RunUntil([&] { return free.spinVelocity() == 0.0f; }, 3000)) << "it comes to rest";
    EXPECT_FLOAT_EQ(free.spinRotation(), free.destination());
    EXPECT_EQ(free.currentIndex(), drawn) << "the needle stands in the drawn slice";
    EXPECT_TRUE(free.sliceViews()[static_cast<std::size_t>(drawn)]->active());
    EXPECT_EQ(free.sliceViews()[static_cast<std::size_t>(drawn)]->winsPlayed(), 1);
    flow.game->app.RunFrames(6);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/wheel-won-slice", kWheelTolerance));
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !free.spinning(); }, 600));
    ExpectPaidOnce(*free.wheelOfFortune(), drawn, before);
    EXPECT_EQ(flow.Tracked("free_spin_with_video"), 1);
    flow.game->app.RunFrames(1);
    EXPECT_TRUE(free.spinWaiting()) << "spent: dimmed until its next free spin";

    // The spent free wheel slides away 2 s after its spin.
    flow.game->app.AdvanceGameSeconds(1.8f);
    EXPECT_FALSE(premium.selected());
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return popup.switching() && premium.selected(); }, 60));
    flow.game->app.AdvanceGameSeconds(0.25f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/wheel-switching", kWheelTolerance));
    ASSERT_TRUE(flow.RunUntilInputBack(120));
    EXPECT_FLOAT_EQ(popup.wheelFreeRectTransform()->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(popup.wheelPayRectTransform()->anchorMin.x, 0.5f);
    EXPECT_TRUE(popup.freeWheelIconChild()->ActiveSelf());
    EXPECT_TRUE(popup.closeButtonButton()->Interactable());
    ASSERT_TRUE(flow.RunUntilSpinnable(premium));
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/wheel-premium", kWheelTolerance));

    flow.Tap(popup.closeButtonButton());
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !flow.game->popups()->IsPopupOpen(popup); }, 120));
    EXPECT_EQ(flow.Tracked("closed_without_spin"), 0);
    flow.game->app.AdvanceGameSeconds(1.2f);
    auto& button = *Engine::SceneManager::FindObject(WHEEL_BUTTON)->GetComponent<WheelOfFortuneButtonView>();
    EXPECT_TRUE(button.iconPayChild()->ActiveSelf()) << "only the premium wheel can be spun now";
    EXPECT_FALSE(button.iconChild()->ActiveSelf());
    EXPECT_FALSE(button.counterChild()->ActiveSelf());
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

TEST(WheelOfFortuneScenarioTest, theBackKeyMidSpinLeavesThePopupOpenAndThePrizeIsPaidOnceAtTheEnd) {
    WheelFlow flow(30);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    auto& free = flow.free();
    ASSERT_TRUE(flow.RunUntilSpinnable(free));
    const Purse before;
    const int drawn = flow.SpinAndDraw(free);
    ASSERT_GE(drawn, 0);
    flow.game->app.PressBack();
    flow.game->app.RunFrames(30);
    EXPECT_TRUE(flow.game->popups()->IsPopupOpen(flow.popup())) << "the back key does nothing mid-spin";
    EXPECT_TRUE(free.spinning());
    ASSERT_TRUE(flow.RunUntilInputBack());
    ExpectPaidOnce(*free.wheelOfFortune(), drawn, before);
    flow.game->app.PressBack();
    EXPECT_TRUE(flow.game->app.RunUntil([&] { return !flow.game->popups()->IsPopupOpen(flow.popup()); }, 60))
        << "and closes it once the spin has ended";
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

// The seed of the shared random whose next draw out of `total` falls in [from, to).
std::uint64_t SeedDrawing(int total, int from, int to) {
    for (std::uint64_t seed = 1;; ++seed) {
        Engine::Random random(seed);
        const int draw = random.Range(0, total);
        if (draw >= from && draw < to) return seed;
    }
}

struct InfiniteEnergyPrizeCase {
    const char* name;
    int runningMinutes;  // infinite energy the player has left as the wheel pays, 0 for none
};
void PrintTo(const InfiniteEnergyPrizeCase& c, std::ostream* os) { *os << c.name; }

class WheelInfiniteEnergyPrizeTest : public ::testing::TestWithParam<InfiniteEnergyPrizeCase> {};

// The free wheel's 30 minutes of infinite energy: its icon flies to the energy counter, then the
// time is added once, to a running one from its end; the game goes on after the flight.
TEST_P(WheelInfiniteEnergyPrizeTest, theIconFliesToTheEnergyCounterAndTheTimeIsAddedOnce) {
    WheelFlow flow(30);
    auto& energy = Currency::energy();
    if (GetParam().runningMinutes > 0) {
        energy.AddInfiniteEnergy(std::chrono::minutes(GetParam().runningMinutes));
        energy.Save();
    }
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    auto& free = flow.free();
    ASSERT_TRUE(flow.RunUntilSpinnable(free));
    // Slice 3, "WheelInfiniteEnergy30m", holds the weights 66 to 75 of the table's 100.
    const auto& items = free.wheelOfFortune()->items();
    ASSERT_EQ(items.at(3).shopItem()->name(), "WheelInfiniteEnergy30m");
    Engine::Services::SharedRandom().Seed(SeedDrawing(100, 66, 76));
    const Purse before;
    const bool wasRunning = energy.hasInfiniteEnergy();
    ASSERT_EQ(flow.SpinAndDraw(free), 3);
    ASSERT_TRUE(flow.RunUntilInputBack());
    ExpectPaidOnce(*free.wheelOfFortune(), 3, before);
    const auto added = std::chrono::duration_cast<std::chrono::minutes>(
        energy.infiniteEnergyUntil() - (wasRunning ? before.infiniteUntil : flow.clock->UtcNow()));
    EXPECT_NEAR(static_cast<double>(added.count()), 30.0, 1.0);
    // The game runs on: the popup closes and the map takes taps again.
    flow.game->app.RunFrames(120);
    flow.Tap(flow.popup().closeButtonButton());
    EXPECT_TRUE(flow.game->RunUntilMapTakesTaps());
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Energy, WheelInfiniteEnergyPrizeTest,
                         ::testing::Values(InfiniteEnergyPrizeCase{"none_running", 0},
                                           InfiniteEnergyPrizeCase{"forty_minutes_running", 40}),
                         TestSupport::NameFrom<&InfiniteEnergyPrizeCase::name>{});

struct VideoAnswerCase {
    const char* name;
    std::optional<ShowResult> answer;  // none: the ad service never reports
};
void PrintTo(const VideoAnswerCase& c, std::ostream* os) { *os << c.name; }

class WheelVideoAnswerTest : public ::testing::TestWithParam<VideoAnswerCase> {};

TEST_P(WheelVideoAnswerTest, aVideoNotWatchedToItsEndSpinsNothingAndTheWheelTurnsOnForAnotherTry) {
    // The ad service's failure and the manager's time-out are logged as errors.
    TestSupport::ExpectedErrorLog expectedErrors;
    Shared::Model::VideoAds::VideoAdsManager::SetShowTimeout(std::chrono::milliseconds(400));
    WheelFlow flow(30);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    auto& free = flow.free();
    ASSERT_TRUE(flow.RunUntilSpinnable(free));
    flow.ads->Script(GetParam().answer);
    const auto nextSpinAt = free.wheelOfFortune()->nextSpinAt();
    const Purse before;
    flow.Tap(free.spinButton());
    const double pressedAt = Engine::Time::GameTime();
    EXPECT_TRUE(free.spinning());
    // The manager answers every show once: a refusal at once, a silent one after its time-out.
    ASSERT_TRUE(TestSupport::RunFramesUntil(flow.game->app, [&] { return !free.spinning(); }, std::chrono::seconds(10)))
        << "the wheel is not left frozen";
    EXPECT_FALSE(free.videoShowing());
    EXPECT_EQ(free.wheelOfFortune()->pendingItem(), nullptr) << "nothing drawn";
    EXPECT_EQ(free.wheelOfFortune()->nextSpinAt(), nextSpinAt);
    EXPECT_TRUE(free.wheelOfFortune()->available());
    EXPECT_EQ(Currency::coins().value(), before.coins);
    EXPECT_EQ(Currency::diamonds().value(), before.diamonds);
    EXPECT_TRUE(flow.popup().closeButtonButton()->Interactable());
    EXPECT_TRUE(flow.RunUntilSpinnable(free, 120)) << "it can be spun again";
    // A refusal or a skip answers within the frame of the press: the button rests half a second anyway,
    // so a second tap of the same gesture does not ask for another video at once.
    EXPECT_GE(Engine::Time::GameTime() - pressedAt, WheelOfFortuneView::SPIN_PRESS_PAUSE);
    EXPECT_GT(free.spinVelocity(), 96.0f) << "it kept turning";
}

INSTANTIATE_TEST_SUITE_P(Answers, WheelVideoAnswerTest,
                         ::testing::Values(VideoAnswerCase{"refused", ShowResult::Failed},
                                           VideoAnswerCase{"skipped", ShowResult::Skipped},
                                           VideoAnswerCase{"silent", std::nullopt}),
                         TestSupport::NameFrom<&VideoAnswerCase::name>{});

TEST(WheelOfFortuneScenarioTest, withoutAVideoTheFreeSpinWaitsForOneAndAPressOnItsWaySpinsWithoutOne) {
    WheelFlow flow(30, false);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    auto& free = flow.free();
    flow.game->app.AdvanceGameSeconds(1.5f);
    EXPECT_GT(free.spinVelocity(), 96.0f);
    EXPECT_FALSE(free.spinButton()->Interactable()) << "the free spin is watched for";
    EXPECT_TRUE(free.descriptionNextSpinChild()->ActiveSelf());
    EXPECT_EQ(free.descriptionNextSpinText()->text, "Please wait - getting video content.");
    // A press that was on its way as the video went.
    free.SpinPressed();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return free.wheelOfFortune()->pendingItem() != nullptr; }, 30));
    EXPECT_EQ(flow.Tracked("free_spin_without_video"), 1);
    EXPECT_EQ(flow.Tracked("free_spin_with_video"), 0);
    EXPECT_TRUE(flow.RunUntilInputBack());
}

TEST(WheelOfFortuneScenarioTest, offlineTheFreeWheelShowsItsOfflineLookAndAPressSpinsNothing) {
    WheelFlow flow(30);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    auto& free = flow.free();
    flow.appInfo->internetReachable = false;
    flow.game->app.AdvanceGameSeconds(1.2f);
    EXPECT_TRUE(free.spinOfflineChild()->ActiveSelf());
    EXPECT_FALSE(free.spinButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(free.descriptionChild()->ActiveSelf());
    free.SpinPressed();
    flow.game->app.RunFrames(10);
    EXPECT_FALSE(free.spinning());
    EXPECT_EQ(free.wheelOfFortune()->pendingItem(), nullptr);
    EXPECT_EQ(flow.game->log.CountContaining("No Internet on spin!"), 1);
    flow.appInfo->internetReachable = true;
    flow.game->app.AdvanceGameSeconds(1.2f);
    EXPECT_TRUE(free.spinButton()->GetGameObject().ActiveSelf()) << "back online";
    EXPECT_FALSE(free.spinOfflineChild()->ActiveSelf());
}

TEST(WheelOfFortuneScenarioTest, thePremiumSpinLeadsToTheShopWhenDiamondsAreShortAndPaysItsPriceOtherwise) {
    WheelFlow flow(30);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    auto& popup = flow.popup();
    auto& premium = flow.premium();
    ASSERT_TRUE(popup.payWheelIconChild()->ActiveSelf());
    flow.Tap(popup.payWheelIconButton());
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return premium.selected() && !popup.switching(); }, 60));
    ASSERT_TRUE(flow.RunUntilSpinnable(premium));
    const int price = premium.wheelOfFortune()->diamondsPrice();
    ASSERT_GT(price, 0);
    auto& diamonds = Currency::diamonds();
    diamonds.SetValue(price - 1);
    flow.Tap(premium.spinButton());
    auto& shop = flow.game->popups()->GetPopupView<Main::View::ShopPopup::ShopPopupView>();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return Testing::PopupTakesTaps(&shop); }, 120)) << "short of diamonds";
    EXPECT_EQ(premium.wheelOfFortune()->pendingItem(), nullptr);
    EXPECT_FALSE(premium.spinning());
    EXPECT_EQ(diamonds.value(), price - 1);
    shop.ClosePressed();
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, 120));

    diamonds.SetValue(price);
    ASSERT_TRUE(flow.RunUntilSpinnable(premium));
    const int drawn = flow.SpinAndDraw(premium);
    ASSERT_GE(drawn, 0);
    EXPECT_EQ(flow.Tracked("pay_spin"), 1);
    const Purse paid;
    EXPECT_EQ(paid.diamonds, 0) << "the price is paid";
    ASSERT_TRUE(flow.RunUntilInputBack());
    EXPECT_EQ(premium.currentIndex(), drawn);
    ExpectPaidOnce(*premium.wheelOfFortune(), drawn, paid);
}

TEST(WheelOfFortuneScenarioTest, closingWithoutASpinIsTrackedOnce) {
    WheelFlow flow(30);
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    flow.Tap(flow.popup().closeButtonButton());
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return !flow.game->popups()->IsPopupOpen(flow.popup()); }, 60));
    EXPECT_EQ(flow.Tracked("closed_without_spin"), 1);
}

// The spin button looks dimmed exactly while the wheel waits for what only time or a video
// brings: a press then does nothing, and a bright button would promise one. The disc's own short
// waits (speeding up, a press just made) leave it bright.
struct SpinLookCase {
    const char* name;
    bool videoReady;
    bool freeSpinWaits;
    bool freeDimmed;
};
void PrintTo(const SpinLookCase& c, std::ostream* os) { *os << c.name; }

class WheelSpinLookTest : public ::testing::TestWithParam<SpinLookCase> {};

TEST_P(WheelSpinLookTest, theSpinButtonIsDimmedExactlyWhileItsWheelWaits) {
    const SpinLookCase& c = GetParam();
    WheelFlow flow(30, c.videoReady, c.freeSpinWaits);
    if (!c.freeSpinWaits) {
        ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
        flow.game->app.AdvanceGameSeconds(1.2f);
        flow.game->app.TapObject(std::string(WHEEL_BUTTON) + "/Holder");
    }
    ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
    flow.game->app.AdvanceGameSeconds(1.5f);
    auto& free = flow.free();
    const auto* image = free.spinButton()->GetGameObject().GetComponent<Engine::Image>();
    // The premium wheel waits for nothing: its button shows the look both have when bright.
    const auto* bright = flow.premium().spinButton()->GetGameObject().GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(bright, nullptr);
    EXPECT_FALSE(flow.premium().spinWaiting());
    EXPECT_EQ(free.spinWaiting(), c.freeDimmed);
    const float brightness = c.freeDimmed ? WheelOfFortuneView::WAITING_SPIN_BRIGHTNESS : 1.0f;
    EXPECT_FLOAT_EQ(image->color.g, bright->color.g * brightness);
    EXPECT_FLOAT_EQ(image->color.a, bright->color.a) << "dimmed, not faded";
    if (!c.videoReady) {
        // The video comes: the free spin no longer waits.
        flow.ads->SetReady(EngineVideoAdsProvider::REWARDED_VIDEO_PLACEMENT, true);
        flow.game->app.RunFrames(2);
        EXPECT_FALSE(free.spinWaiting());
        EXPECT_FLOAT_EQ(image->color.g, bright->color.g);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WheelSpinLookTest,
    ::testing::Values(SpinLookCase{"freeSpinDueAndAVideoReady", true, true, false},
                      SpinLookCase{"freeSpinDueWithoutAVideo", false, true, true},
                      SpinLookCase{"nextFreeSpinInFiveHours", true, false, true}),
    TestSupport::NameFrom<&SpinLookCase::name>{});

struct MapButtonCase {
    const char* name;
    int level;
    bool freeSpinWaits;
    bool holder, counter, icon, iconPay;
};
void PrintTo(const MapButtonCase& c, std::ostream* os) { *os << c.name; }

class WheelMapButtonTest : public ::testing::TestWithParam<MapButtonCase> {};

TEST_P(WheelMapButtonTest, showsWhichWheelCanBeSpunAndOpensThePopup) {
    const MapButtonCase& c = GetParam();
    WheelFlow flow(c.level, true, c.freeSpinWaits);
    if (c.freeSpinWaits && c.level >= WheelOfFortune::FREE_UNLOCK_LEVEL) {
        ASSERT_TRUE(flow.RunUntilPopupTakesTaps());
        flow.Tap(flow.popup().closeButtonButton());
    }
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());
    flow.game->app.AdvanceGameSeconds(1.2f);
    auto& button = *Engine::SceneManager::FindObject(WHEEL_BUTTON)->GetComponent<WheelOfFortuneButtonView>();
    EXPECT_EQ(button.holderChild()->ActiveSelf(), c.holder);
    if (!c.holder) return;
    EXPECT_EQ(button.counterChild()->ActiveSelf(), c.counter);
    EXPECT_EQ(button.iconChild()->ActiveSelf(), c.icon);
    EXPECT_EQ(button.iconPayChild()->ActiveSelf(), c.iconPay);
    flow.game->app.TapObject(std::string(WHEEL_BUTTON) + "/Holder");
    EXPECT_TRUE(flow.RunUntilPopupTakesTaps(120)) << "its tap opens the wheel";
}

INSTANTIATE_TEST_SUITE_P(
    States, WheelMapButtonTest,
    ::testing::Values(MapButtonCase{"lockedBeforeLevel14", 10, true, false, false, false, false},
                      MapButtonCase{"freeSpinWaiting", 30, true, true, true, true, false},
                      MapButtonCase{"onlyThePremiumWheel", 30, false, true, false, false, true},
                      MapButtonCase{"freeSpentPremiumLocked", 20, false, true, false, true, false}),
    TestSupport::NameFrom<&MapButtonCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
