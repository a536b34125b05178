// The ends of map levels played by taps on shipped levels: the won popup paying its coins and
// filling the chest, a full chest revealing its treasures over it, Continue to the map, and the
// lost popup's Try Again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/SettingsStore.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/Common/LevelEndPopupViewBase.h"
#include "Main/View/CurrenciesPanel/CoinsCurrencyView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/CurrenciesPanel/EnergyCurrencyView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/Shared/ChestProgressBarView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Main/View/Shared/PopupChestsView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Chests/CurrencyTreasure.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Scenes/EventIntrosSeen.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/View/UIDisabler.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::LostPopup::LostPopupView;
using Main::View::OpenChestPopup::OpenChestPopupView;
using Main::View::WonPopup::WonPopupView;
using Shared::Model::Chests::CurrentChest;
using Shared::Model::Currencies::Currency;
using Testing::LevelScreenHarness;

// These are hierarchy paths for TapObject, so the tests press the buttons where a player would
// instead of calling their handlers. Each part has to match an object's name in the scene.
constexpr const char* WON_CONTINUE = "PopupManager/WonPopup/WonPopupContent/ContinueButton";
constexpr const char* LOST_CONTINUE = "PopupManager/LostPopup/LostPopupContent/ContinueButton";

// Plays hint pairs until the level has finished; false when it would not.
bool PlayToTheEnd(LevelScreenHarness& game) {
    // The pointer is taken once and read until the end, so the level must stay the same object
    // while it is played.
    auto* level = game.level();
    // The cap of 300 pairs ends the loop on a board that never finishes.
    for (int pairs = 0; pairs < 300 && !level->finished; ++pairs) {
        // The wait also fails when the level finishes during it, because the board then never
        // becomes playable again. Only a failed wait on an unfinished level counts as being stuck.
        if (!game.RunUntilPlayable(600) && !level->finished) return false;
        // A missing hint pair leaves the loop without failing at once: the last pair may have been
        // tapped already, and the wait after the loop then decides the result.
        if (level->finished || !game.TapHintPair()) break;
        game.app.RunFrames(2);
    }
    // The last pair's goal may still wait for the board's single tiles to clear.
    return level->finished || game.app.RunUntil([&] { return level->finished; }, 600);
}

// The store the game runs on, counting its flushes; installed before the game starts.
std::shared_ptr<Engine::MemorySettingsStore> CountingStore() {
    auto store = std::make_shared<Engine::MemorySettingsStore>();
    // The service and the caller share ownership, so a test can still read the flush count, and
    // the stored data outlives a game that is torn down.
    Engine::Services::SetSettings(store);
    return store;
}

// Hands out the view whether or not the popup is open. Tests use this to change a view before it
// opens and to wait on it through its opening.
template <typename T>
T& Popup(LevelScreenHarness& game) {
    return game.popups()->GetPopupView<T>();
}

// The sum of the currency treasures of one currency in the chest popup's list.
int TreasureAmount(const OpenChestPopupView& popup, const Currency& currency) {
    int sum = 0;
    // Treasures of other kinds fail the cast and are skipped. Currencies are compared by address,
    // so the argument must be the very object the treasure refers to, such as Currency::coins().
    // Treasures of 50 coins, 30 coins and 5 diamonds give 80 for coins.
    for (const auto& treasure : popup.treasures())
        if (auto* c = dynamic_cast<const Shared::Model::Chests::CurrencyTreasure*>(treasure.get()); c && &c->currency() == &currency)
            sum += c->valueIncrease();
    return sum;
}

// With the map at level 30, level 4 is a replay: it pays no coins, yet its solved tiles still go
// into the chest. The test first checks the stored values while the popup is opening, then what
// the popup shows once its buttons are there.
TEST(LevelEndPopupsScenarioTest, aReplayedLevelWonPaysNoCoinsFillsTheChestByItsTilesAndContinueEntersTheMap) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(30);
    LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    // A silver chest far from full, so the level only adds to it.
    auto& chest = CurrentChest::FindOrInitialze();
    chest.NextChest();
    // Read after the switch to the next chest, since the sum checked below starts from the new
    // chest's progress.
    const int progressBefore = chest.progress();
    const int coinsBefore = Currency::coins().value();
    ASSERT_TRUE(PlayToTheEnd(game));
    auto& won = Popup<WonPopupView>(game);
    // Caught while still opening, to see the moment when the models already hold the result but
    // the popup has not yet shown it.
    ASSERT_TRUE(game.app.RunUntil([&] { return won.opening(); }, 1800));
    EXPECT_FALSE(won.buttonsShown());
    EXPECT_FALSE(won.hideChest());
    EXPECT_TRUE(won.chestAvailable());
    EXPECT_EQ(won.endRewardsView()->paidCoins(), 0) << "not the current map level";
    EXPECT_FALSE(won.endRewardsView()->rewardHolderChild()->ActiveSelf());
    EXPECT_EQ(won.popupChestsView()->shownName(), Shared::Model::EnumUtil::Name(chest.material()));
    EXPECT_EQ(won.level()->levelProgress()->playedCount, 1);
    EXPECT_EQ(won.level()->levelProgress()->solvedCount, 1);
    // Stored before any animation plays.
    EXPECT_EQ(chest.progress(), progressBefore + game.level()->solvedTilesCount);
    // The bar keeps the old value to fill up from. With 0 before and 60 tiles solved, the chest
    // already says 60 here while the bar starts at 0; the two agree once the buttons show.
    EXPECT_EQ(won.chestProgressBarView()->progressBefore, progressBefore);
    ASSERT_TRUE(game.app.RunUntil([&] { return won.buttonsShown(); }, 600));
    EXPECT_EQ(won.chestProgressBarView()->progress(), chest.progress());
    EXPECT_FALSE(game.popups()->IsPopupOpen<OpenChestPopupView>());
    EXPECT_EQ(Currency::coins().value(), coinsBefore);
    // Buttons in sight do not yet mean that the popup accepts input, so this wait comes before the
    // back key and the tap.
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<WonPopupView>, 300));
    // A finished level has no close button to fall back on: the back key leaves it where it is.
    EXPECT_EQ(won.closeButtonChild(), nullptr);
    game.app.PressBack();
    // Half a second's worth of frames at 60 per second, so that a close started by the back key
    // would have time to show.
    game.app.RunFrames(30);
    EXPECT_TRUE(game.popups()->IsPopupOpen<WonPopupView>());
    EXPECT_EQ(Main::View::MainView::instance()->state, Main::View::MainView::State::End);
    game.app.TapObject(WON_CONTINUE);
    ASSERT_TRUE(game.app.RunUntil([&] { return Main::View::MainView::instance()->state == Main::View::MainView::State::Map && !game.popups()->hasOpenPopups(); }, 1800));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// The energy a won level gives back only returns what its first move took: neither the won
// popup's counters nor the map count it up as a gain.
TEST(LevelEndPopupsScenarioTest, theEnergyAWinGivesBackIsNotCountedUpOverTheWonPopupNorOnTheMap) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(30);
    LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto& energy = Currency::energy();
    // Taken before the first pair, because the first move is what pays the energy.
    const int before = energy.value();
    const auto* payment = game.levelView()->energyPayment();
    ASSERT_NE(payment, nullptr);
    // With a cost of 0 the energy would be the same before and after even if nothing were given
    // back, and the test would prove nothing.
    ASSERT_GT(payment->cost(), 0) << "a level that costs energy";
    ASSERT_TRUE(PlayToTheEnd(game));
    EXPECT_EQ(energy.value(), before) << "the win gave the energy back";
    auto& counter = Main::View::CurrenciesPanel::CurrenciesPanelView::instance()
                        ->GetCurrencyView<Main::View::CurrenciesPanel::EnergyCurrencyView>();
    EXPECT_FALSE(counter.valueChangedWhileDisabled());

    // Counts the checks at which the counter was animating. One look at the end would miss a short
    // count-up that had already finished.
    int animatedFrames = 0;
    // Wraps a wait so that the counter is sampled each time the condition is checked. Both waits
    // below go through it, which covers the won popup as well as the way to the map.
    const auto countAnimatedFrames = [&](const std::function<bool()>& done) {
        return game.app.RunUntil([&] {
            animatedFrames += counter.animating();
            return done();
        }, 3600);
    };
    auto& won = Popup<WonPopupView>(game);
    ASSERT_TRUE(countAnimatedFrames([&] { return Testing::PopupTakesTaps<WonPopupView>() && won.buttonsShown(); }));
    game.app.TapObject(WON_CONTINUE);
    ASSERT_TRUE(countAnimatedFrames([&] {
        return Main::View::MainView::instance()->state == Main::View::MainView::State::Map && !game.popups()->hasOpenPopups();
    }));
    game.app.AdvanceGameSeconds(1.5f);  // the counters settle
    // The settling time above does not pass through the counting wait, so the counter is sampled
    // once more here.
    animatedFrames += counter.animating();
    EXPECT_EQ(animatedFrames, 0);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// Gives the popup an appear clip that has no animator state. The buttons must then come after the
// grace time instead of waiting for a clip that never ends.
TEST(LevelEndPopupsScenarioTest, anAppearClipTheAnimatorCannotPlayHoldsTheButtonsOnlyASecond) {
    // Declared before the game and therefore destroyed after it, so it is still in place while the
    // game shuts down.
    TestSupport::ExpectedErrorLog expectedErrors;
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(3);
    LevelScreenHarness game("Map", 3);
    auto& won = Popup<WonPopupView>(game);
    // Has to be set before the level ends, as the popup plays this clip when it opens.
    won.appearAnimationClipName = "NoSuchState";
    ASSERT_TRUE(game.RunUntilPlayable());
    ASSERT_TRUE(PlayToTheEnd(game));
    ASSERT_TRUE(game.app.RunUntil([&] { return won.opening(); }, 1800));
    // Measured in game time from the first check that sees the popup opening. The tolerance of 0.1
    // s below leaves room for the few frames by which either end can be seen late.
    const double openedAt = Engine::Time::GameTime();
    ASSERT_TRUE(game.app.RunUntil([&] { return won.buttonsShown(); }, 600));
    EXPECT_NEAR(Engine::Time::GameTime() - openedAt, Main::View::Common::AnimationWaits::GRACE_SECONDS, 0.1);
    EXPECT_FALSE(won.chestAvailable()) << "level 3 shows no chest";
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{"No state NoSuchState in Base Layer at PopupManager/WonPopup/WonPopupContent"});
}

// The current map level 4 on a fresh game fills the first (wooden) chest.
class FullChestTest : public ::testing::Test {
protected:
    // The initializer runs before the body, so the counting store is already in place when the map
    // model is first touched.
    FullChestTest() : store(CountingStore()) { Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(4); }

    // Plays level 4 to its end and waits until the chest popup has taken the treasures.
    void WinIntoTheChest(LevelScreenHarness& game) {
        ASSERT_TRUE(game.RunUntilPlayable());
        // The values before the win are read once the board is playable and before any pair is
        // tapped, so later differences come from the win and its chest alone.
        coinsBefore = Currency::coins().value();
        chestIndexBefore = CurrentChest::FindOrInitialze().index();
        diamondsBefore = Currency::diamonds().value();
        ASSERT_TRUE(PlayToTheEnd(game));
        auto& won = Popup<WonPopupView>(game);
        ASSERT_TRUE(game.app.RunUntil([&] { return won.opening(); }, 1800));
        // Kept in the fixture because the expected coins are made of two parts: this reward and
        // the coin treasures. With 100 before, 15 paid and 80 from the chest, the tests expect
        // 195.
        paid = won.endRewardsView()->paidCoins();
        auto& chestPopup = Popup<OpenChestPopupView>(game);
        // By the time this popup is opening, its treasures have been drawn and credited, so the
        // list can be summed before any of them is revealed.
        ASSERT_TRUE(game.app.RunUntil([&] { return chestPopup.opening(); }, 900));
        ASSERT_FALSE(chestPopup.treasures().empty());
        coinTreasures = TreasureAmount(chestPopup, Currency::coins());
        diamondTreasures = TreasureAmount(chestPopup, Currency::diamonds());
    }

    std::shared_ptr<Engine::MemorySettingsStore> store;
    // Filled by WinIntoTheChest and 0 until then, so a test must call it before comparing against
    // them.
    int chestIndexBefore = 0, coinsBefore = 0, diamondsBefore = 0, paid = 0, coinTreasures = 0, diamondTreasures = 0;
};

// Follows one full chest from opening to map. The credit is checked before and after the reveal
// with the same sums, which shows that the reveal only displays what is already stored.
TEST_F(FullChestTest, theChestRevealsItsTreasuresOverTheWonPopupCreditedOnceAndTheButtonsFollowTheLast) {
    LevelScreenHarness game("Map", 4);
    WinIntoTheChest(game);
    auto& won = Popup<WonPopupView>(game);
    auto& chestPopup = Popup<OpenChestPopupView>(game);
    // The reward adds the coins for remaining moves to one coin per revealed floor tile: 12 for
    // moves and 3 tiles make 15, and the label must read 15.
    const int reward = won.rewardForRemainingMoves + game.level()->floorTilesRevealedCount;
    EXPECT_GT(reward, 0);
    EXPECT_EQ(paid, reward);
    EXPECT_EQ(won.endRewardsView()->freeCoinsRewardText()->text, std::to_string(reward));
    // In transparent mode the chest popup lies over the won popup and brings neither a background
    // nor a button of its own.
    EXPECT_TRUE(chestPopup.transparentMode());
    EXPECT_FALSE(chestPopup.backgroundChild()->ActiveSelf());
    EXPECT_FALSE(chestPopup.buttonChild()->ActiveSelf());
    EXPECT_FALSE(won.popupChestsView()->GetGameObject().ActiveSelf()) << "the chest picture hides as the chest popup opens";
    EXPECT_FALSE(won.buttonsShown());
    // Every treasure is credited in the one write of the opening; the reveal writes nothing.
    const int flushesAtOpening = store->FlushCount();
    EXPECT_EQ(Currency::coins().value(), coinsBefore + paid + coinTreasures);
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore + diamondTreasures);

    const int count = static_cast<int>(chestPopup.treasures().size());
    std::vector<double> revealedAt;
    std::vector<std::string> counterTexts;
    ASSERT_TRUE(game.app.RunUntil([&] {
        // The index goes up as a treasure is revealed, so the first check that sees it ahead of
        // the list notes the time. With three treasures the list grows at index 1, 2 and 3.
        if (static_cast<int>(revealedAt.size()) < chestPopup.nextTreasureIndex()) revealedAt.push_back(Engine::Time::GameTime());
        const std::string text = chestPopup.amountCounterText()->text;
        // A text is kept only when it differs from the last one, which reduces many frames to the
        // sequence of changes: three treasures give 3, 2, 1, 0.
        if (counterTexts.empty() || counterTexts.back() != text) counterTexts.push_back(text);
        return chestPopup.animationFinished();
    }, 60 * 20));
    ASSERT_EQ(static_cast<int>(revealedAt.size()), count);
    // Consecutive treasures must come 2.8 s apart. The loop starts at 1 because the first has no
    // predecessor to measure from.
    for (std::size_t i = 1; i < revealedAt.size(); ++i) EXPECT_NEAR(revealedAt[i] - revealedAt[i - 1], 2.8, 0.1);
    std::vector<std::string> countdown;
    for (int left = count; left >= 0; --left) countdown.push_back(std::to_string(left));
    EXPECT_EQ(counterTexts, countdown);
    EXPECT_EQ(store->FlushCount(), flushesAtOpening);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + paid + coinTreasures);
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore + diamondTreasures);

    // Ten frames are allowed, so the buttons must follow the end of the reveal almost at once and
    // not after the time limit.
    ASSERT_TRUE(game.app.RunUntil([&] { return won.buttonsShown(); }, 10));
    EXPECT_FALSE(chestPopup.buttonChild()->ActiveSelf()) << "transparent: the won popup has the buttons";
    // The full chest has been replaced by the next one, which starts empty and closed.
    EXPECT_EQ(CurrentChest::FindOrInitialze().index(), chestIndexBefore + 1);
    EXPECT_EQ(CurrentChest::FindOrInitialze().progress(), 0);
    EXPECT_FALSE(CurrentChest::FindOrInitialze().opened());
    game.app.TapObject(WON_CONTINUE);
    ASSERT_TRUE(game.app.RunUntil([&] { return Main::View::MainView::instance()->state == Main::View::MainView::State::Map && !game.popups()->hasOpenPopups(); }, 1800));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// Pauses the reveal, then kills it, and checks that the won popup stops waiting by itself. Paused
// time must not use up the limit, or a long lesson would bring the buttons out too early.
TEST_F(FullChestTest, aStalledRevealHoldsTheButtonsNoLongerThanItsLengthAndFiveSecondsBesidesItsPauses) {
    LevelScreenHarness game("Map", 4);
    WinIntoTheChest(game);
    auto& won = Popup<WonPopupView>(game);
    auto& chestPopup = Popup<OpenChestPopupView>(game);
    // Held before its first treasure (as the first-chest lesson does) far beyond the limit:
    // that time does not count.
    chestPopup.paused = true;
    // The limit is measured from the end of the chest popup's opening, so the start time is read
    // right after this wait.
    ASSERT_TRUE(game.app.RunUntil([&] { return !chestPopup.opening(); }, 120));
    const double revealFrom = Engine::Time::GameTime();
    constexpr float PAUSE_SECONDS = 20;
    game.app.AdvanceGameSeconds(PAUSE_SECONDS);
    EXPECT_EQ(chestPopup.nextTreasureIndex(), 0);
    EXPECT_FALSE(won.buttonsShown());
    // Then the reveal stops for good.
    chestPopup.StopAllRoutines();
    // With its routines stopped the reveal cannot go on, yet the popup no longer counts as paused,
    // so from here the limit runs down.
    chestPopup.paused = false;
    const double limit = chestPopup.RevealSeconds() + Main::View::Common::LevelEndPopupViewBase::CHEST_WAIT_GRACE_SECONDS;
    ASSERT_TRUE(game.app.RunUntil([&] { return won.buttonsShown(); }, 60 * 30));
    // If the opening ends at 100 s, the pause lasts until 120 s and the limit is 14 s, the buttons
    // are due at about 134 s: 134 - 100 - 20 = 14.
    EXPECT_NEAR(Engine::Time::GameTime() - revealFrom - PAUSE_SECONDS, limit, 0.1);
    // Still unfinished, which shows that it was the limit that released the buttons.
    EXPECT_FALSE(chestPopup.animationFinished());
    EXPECT_EQ(CurrentChest::FindOrInitialze().index(), chestIndexBefore + 1);
    int warnings = 0;
    for (const auto& line : game.log.lines)
        if (line.message.find("The chest popup did not finish within") != std::string::npos) ++warnings;
    // Exactly one warning: the wait reports giving up once and does not repeat it on later frames.
    EXPECT_EQ(warnings, 1);
    game.app.TapObject(WON_CONTINUE);
    ASSERT_TRUE(game.app.RunUntil([&] { return Main::View::MainView::instance()->state == Main::View::MainView::State::Map && !game.popups()->hasOpenPopups(); }, 1800));
}

TEST_F(FullChestTest, aRestartDuringTheRevealCreditsNothingTwiceAndMovesOnToTheNextChest) {
    {
        // The inner scope destroys the game before the models are reset, so no view is left
        // holding a model that is dropped.
        LevelScreenHarness game("Map", 4);
        WinIntoTheChest(game);
        auto& chestPopup = Popup<OpenChestPopupView>(game);
        // Stops with one treasure revealed, in the middle of the reveal.
        ASSERT_TRUE(game.app.RunUntil([&] { return chestPopup.nextTreasureIndex() == 1; }, 600));
    }
    // The process ends: every model is dropped, the store stays.
    Shared::Model::ModelRegistry::ResetAllForTests();
    // The models are built again from the store, which the fixture keeps alive. The full amounts
    // must be there although the reveal was cut short, and a second credit would make them too
    // large.
    EXPECT_EQ(Currency::coins().value(), coinsBefore + paid + coinTreasures);
    EXPECT_EQ(Currency::diamonds().value(), diamondsBefore + diamondTreasures);
    auto& chest = CurrentChest::FindOrInitialze();
    EXPECT_EQ(chest.index(), chestIndexBefore + 1);
    EXPECT_FALSE(chest.opened());
}

// --- the lost popup --------------------------------------------------------------------------------

// A map level of moves played with one move: the first pair ends it, and the back key declines
// the continue offer.
class LostLevelTest : public ::testing::Test {
protected:
    // Runs before the test body creates its game, so the map already stands at the wanted level
    // when the scene starts.
    explicit LostLevelTest(int currentLevel = 4) { Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(currentLevel); }

    // Loses the level and returns the popup ready for input. It uses EXPECT throughout because a
    // fatal ASSERT can only be used in a function returning void.
    LostPopupView& Lose(LevelScreenHarness& game) {
        auto& lost = Popup<LostPopupView>(game);
        EXPECT_TRUE(game.RunUntilPlayable());
        // The level and its progress each hold a move count, so both are cut to 1, after the board
        // is playable and before the pair is tapped.
        game.level()->levelProgress()->totalMovesCount = 1;
        game.level()->totalMovesCount = 1;
        EXPECT_TRUE(game.TapHintPair());
        // This condition also acts: while the lost popup is not open, it presses back on the
        // topmost popup once that has finished opening and can be closed. Returning false lets
        // frames pass before the next look.
        EXPECT_TRUE(game.app.RunUntil([&] {
            if (game.popups()->IsPopupOpen<LostPopupView>()) return true;
            if (auto* top = game.popups()->topmostPopupView(); top && !top->opening() && top->closeButtonActive()) game.app.PressBack();
            return false;
        }, 1800));
        EXPECT_TRUE(game.app.RunUntil([&] { return lost.buttonsShown() && Testing::PopupTakesTaps<LostPopupView>(); }, 900));
        return lost;
    }

    // Both parts are needed: the state tells that the map has been entered, the second part that
    // no popup is left over it.
    static bool OnTheMap(LevelScreenHarness& game) {
        return Main::View::MainView::instance()->state == Main::View::MainView::State::Map && !game.popups()->hasOpenPopups();
    }
};

struct TryAgainCase {
    std::string name;
    int levelNumber;
    // From level 6 on the level-start popup opens over the lost level's screen first.
    bool levelStartPopup;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TryAgainCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because LostLevelTest is already a Test;
// TestWithParam would add a second Test base.
class TryAgainTest : public LostLevelTest, public ::testing::WithParamInterface<TryAgainCase> {
protected:
    // GetParam is static, so it can be used here although the parameter base is constructed after
    // LostLevelTest.
    TryAgainTest() : LostLevelTest(GetParam().levelNumber) {}
};

TEST_P(TryAgainTest, replaysTheSameLevel) {
    LevelScreenHarness game("Map", GetParam().levelNumber);
    auto& lost = Lose(game);
    EXPECT_FALSE(lost.continueToMap());
    EXPECT_EQ(lost.continueButtonChild()->GetComponentInChildren<Engine::TextLabel>()->text, "Try Again");
    EXPECT_EQ(lost.level()->levelProgress()->lostCount, 1);
    // Kept only to be compared with game.level(): a replay shows up as a different level object,
    // even though the number is the same.
    const auto* lostLevel = game.level();
    game.app.TapObject(LOST_CONTINUE);
    if (GetParam().levelStartPopup) {
        auto& play = Popup<Main::View::PlayPopup::PlayPopupView>(game);
        ASSERT_TRUE(game.app.RunUntil([&] { return play.isOpen() && !play.opening(); }, 600));
        EXPECT_FALSE(game.popups()->IsPopupOpen<LostPopupView>());
        ASSERT_NE(play.level(), nullptr);
        EXPECT_EQ(play.level()->number, GetParam().levelNumber);
        EXPECT_EQ(game.level(), lostLevel) << "the lost level's screen stays behind the popup";
        EXPECT_EQ(Main::View::MainView::instance()->state, Main::View::MainView::State::End);
        ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<Main::View::PlayPopup::PlayPopupView>, 300));
        game.app.TapWorld(play.playButton()->GetGameObject().GetTransform().Position());
    }
    // The level is null between two screens, so that is checked first; the view is asked only once
    // a new level exists.
    ASSERT_TRUE(game.app.RunUntil([&] { return game.level() && game.level() != lostLevel && game.levelView()->levelViewInitialized(); }, 1800));
    EXPECT_EQ(game.level()->number, GetParam().levelNumber);
    EXPECT_FALSE(game.popups()->IsPopupOpen<LostPopupView>());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, TryAgainTest,
                         ::testing::Values(TryAgainCase{"level4StartsAtOnce", 4, false},
                                           TryAgainCase{"level12OpensTheLevelStartPopup", 12, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LostLevelTest, whileTheMovesBoosterWaitsForItsFirstUpgradeContinueLeadsToTheMap) {
    auto* moves = Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    ASSERT_NE(moves, nullptr);
    // The booster stays at level 1 but gets the cards listed at index 2 of its levels, which
    // leaves an upgrade waiting. This is done before the game starts, and it turns the button from
    // Try Again into Continue.
    moves->SetLevelNumber(1);
    moves->SetCards(moves->levels().at(2).cards);
    LevelScreenHarness game("Map", 4);
    auto& lost = Lose(game);
    EXPECT_TRUE(lost.continueToMap());
    EXPECT_EQ(lost.continueButtonChild()->GetComponentInChildren<Engine::TextLabel>()->text, "Continue");
    game.app.TapObject(LOST_CONTINUE);
    ASSERT_TRUE(game.app.RunUntil([&] { return OnTheMap(game); }, 1800));
    EXPECT_EQ(game.level(), nullptr);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// Two presses that arrive in one frame (two fingers, or a finger and the back key): the first
// decides where the player goes, the second does nothing.
struct TwoPressesCase {
    std::string name;
    std::vector<std::string> presses;  // "tryAgain" or "close"
    // Whether the level is played again, which depends on the first press alone; otherwise the
    // player ends on the map.
    bool replays;
};
void PrintTo(const TwoPressesCase& c, std::ostream* os) { *os << c.name; }

class TwoPressesTest : public LostLevelTest, public ::testing::WithParamInterface<TwoPressesCase> {};

TEST_P(TwoPressesTest, onlyTheFirstActs) {
    LevelScreenHarness game("Map", 4);
    auto& lost = Lose(game);
    const auto* lostLevel = game.level();
    // The handlers are called directly with no frame run between them, which puts both presses
    // into the same frame. Any text other than tryAgain counts as close.
    for (const auto& press : GetParam().presses) {
        if (press == "tryAgain") lost.ContinueButtonPressed();
        else lost.ClosePressed();
    }
    if (GetParam().replays) {
        ASSERT_TRUE(game.app.RunUntil([&] { return game.level() && game.level() != lostLevel && game.levelView()->levelViewInitialized(); }, 1800));
        // Once the first press has taken effect, another 60 frames give the second one time to
        // show a late effect.
        game.app.RunFrames(60);
        EXPECT_NE(game.level(), nullptr) << "the replay is not left for the map";
        EXPECT_EQ(Main::View::MainView::instance()->state, Main::View::MainView::State::Level);
    } else {
        ASSERT_TRUE(game.app.RunUntil([&] { return OnTheMap(game); }, 1800));
        game.app.RunFrames(60);
        EXPECT_TRUE(OnTheMap(game));
        EXPECT_EQ(game.level(), nullptr);
    }
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
    // The second press must be dropped before it leads to a request that is turned down, so the
    // log may not hold a refusal either.
    for (const auto& line : game.log.lines) EXPECT_EQ(line.message.find("refused"), std::string::npos) << line.message;
}

// Covers the four orders of two presses. In each case the first entry alone matches the expected
// outcome.
INSTANTIATE_TEST_SUITE_P(Presses, TwoPressesTest,
                         ::testing::Values(TwoPressesCase{"tryAgainTwice", {"tryAgain", "tryAgain"}, true},
                                           TwoPressesCase{"tryAgainThenClose", {"tryAgain", "close"}, true},
                                           TwoPressesCase{"closeThenTryAgain", {"close", "tryAgain"}, false},
                                           TwoPressesCase{"closeTwice", {"close", "close"}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LostLevelTest, aLevelFileThatFailsToLoadKeepsTheLostPopupOpen) {
    TestSupport::ExpectedErrorLog expectedErrors;
    LevelScreenHarness game("Map", 4);
    auto& lost = Lose(game);
    // Changed only after the level has been played and lost, so the first load works and just the
    // one behind Try Again fails.
    lost.level()->number = 9999;
    game.app.TapObject(LOST_CONTINUE);
    game.app.RunFrames(30);
    EXPECT_TRUE(game.popups()->IsPopupOpen<LostPopupView>());
    // The lost level is still the current one, so the failed load has not torn down the screen
    // behind the popup.
    EXPECT_EQ(game.level(), lost.level());
    ASSERT_EQ(game.ErrorLines().size(), 1u);
    EXPECT_NE(game.ErrorLines()[0].find("Try Again: level 9999 cannot be loaded"), std::string::npos);
}

// A level below the current one, won at its first start, celebrates its own button on the
// map before the map's unlock of the current level runs.
TEST(LevelEndPopupsScenarioTest, level12WonAtItsFirstStartWhile40IsCurrentCelebratesItsButtonBeforeTheUnlockEvenOverAStaleRoutineOfItsKey) {
    // At level 40 the map asks the server for its events.
    const Testing::InstalledFakeEventServer server;
    auto& mapModel = Map::Model::MapModel::instance();
    mapModel.SetCurrentLevelNumberUncapped(40);
    mapModel.SetPreviousLevelNumberUncapped(39);  // 40 is still to be unlocked on the map
    LevelScreenHarness game("Map", 12);
    ASSERT_TRUE(game.RunUntilPlayable());
    ASSERT_TRUE(PlayToTheEnd(game));
    auto& won = Popup<WonPopupView>(game);
    ASSERT_TRUE(game.app.RunUntil([&] { return won.buttonsShown(); }, 60 * 60));
    ASSERT_TRUE(game.app.RunUntil(Testing::PopupTakesTaps<WonPopupView>, 300));
    // A routine left under the celebration's key: Continue still leads on, and its own runs.
    bool staleRan = false;
    // The flag is passed as a pointer parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, a temporary that is gone after
    // this statement.
    Main::View::MainView::instance()->QueueCoroutineOnEnterMap(WonPopupView::SOLVED_ON_FIRST_GO_PRIORITY, [](bool* ran) -> Engine::Routine {
        *ran = true;
        // Makes the lambda a coroutine although it has nothing to wait for.
        co_return;
    }(&staleRan));
    game.app.TapObject(WON_CONTINUE);
    // Looks the button up anew on each call and gives null while there is no map. The wait for the
    // unlock line comes first, so the map is there when the result is dereferenced.
    const auto button = [](int level) {
        auto* map = Map::View::MapView::instance();
        return map ? map->GetLevelButtonViewForLevel(level) : nullptr;
    };
    ASSERT_TRUE(game.app.RunUntil([&] { return game.log.CountContaining("Playing unlock sound for level 40") == 1; }, 60 * 20));
    // The button keeps its states frozen during the unlock, so their release marks its end.
    ASSERT_TRUE(game.app.RunUntil([&] { return !button(40)->disableUpdateButtonStates; }, 60 * 10));

    // Gives the index of the first log line holding the text, or -1. The three results are checked
    // to be at least 0 before they are compared, since a missing line at -1 would pass as the
    // earliest.
    const auto firstLine = [&](const std::string& text) {
        for (std::size_t i = 0; i < game.log.lines.size(); ++i)
            if (game.log.lines[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const int key1 = firstLine("Playing coroutineOnShowMap: 1");
    const int celebration = firstLine("Solved on first go: level 12");
    const int key2 = firstLine("Playing coroutineOnShowMap: 2");
    ASSERT_GE(key1, 0);
    ASSERT_GE(celebration, 0);
    ASSERT_GE(key2, 0);
    // The celebration must fall between the two keys: lines at 12, 15 and 20 pass, while a
    // celebration at 22 would have come after the unlock had begun.
    EXPECT_LT(key1, celebration);
    EXPECT_LT(celebration, key2);
    auto& button12 = *button(12);
    const auto* animator = button12.GetGameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(0), "End") << "its first-go clip played to its end";
    EXPECT_TRUE(button12.solvedOnFirstGo) << "the mark shows again";
    EXPECT_FALSE(button12.disableUpdateButtonStates);
    EXPECT_TRUE(button(40)->isCurrentLevel);
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*button12.button()), 0) << "the UI ends enabled";
    EXPECT_FALSE(staleRan) << "the won popup's celebration took the key";
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// A won level of the level event moves the event's map on to the next level and gives back
// the balloon the level took, once; the event's map opens.
TEST(LevelEndPopupsScenarioTest, aWonLevelEventLevelMovesTheEventsMapOnAndGivesItsBalloonBackOnce) {
    LevelScreenHarness game("LevelEvent_Spring", 3);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto& balloons = Currency::levelEventEnergy();
    // Set before the first move, so the count goes 2, 1, 2. A second return would end at 3 and a
    // missing one at 1.
    balloons.SetValue(2);
    ASSERT_TRUE(PlayToTheEnd(game));
    EXPECT_TRUE(game.app.RunUntil(
        [&] { return game.popups()->IsPopupOpen<Main::View::LevelEventMapPopup::LevelEventMapPopupView>(); }, 600));
    // The level played was 3, so the event's own map now stands at 4; it keeps its number apart
    // from the main map.
    EXPECT_EQ(Game::Model::Levels::LevelEventMap::instance().currentLevelNumberUncapped(), 4);
    EXPECT_EQ(balloons.value(), 2) << "one paid by the first move, one given back";
    // An event level goes straight to the event's map and does not open the won popup.
    EXPECT_FALSE(game.popups()->IsPopupOpen<WonPopupView>());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
