// The level HUD in whole shipped levels played by taps: the coins shot from the moves
// counter on a win, the start banner and when it stays away, the clock of a Time level and a
// key goal counting down.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/GameStartBanner.h"
#include "Loader/View/LoaderView.h"
#include "Game/View/Hud/LevelGoalContainerView.h"
#include "Game/View/Hud/LevelGoalView.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTimerView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/Hud/WinPresentation.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/PiggyBank.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::View::Hud::AnimationsView;
using Game::View::Hud::LevelMovesCounterView;
using Game::View::Hud::LevelTopPanelView;
using Testing::LevelScreenHarness;

// Plays hint pairs until the level has finished; false when it would not.
bool PlayToTheEnd(LevelScreenHarness& game) {
    // The cap of 300 pairs ends the loop even on a level that never finishes, so a stuck game
    // fails the caller's assertion instead of hanging the run.
    auto* level = game.level();
    for (int pairs = 0; pairs < 300 && !level->finished; ++pairs) {
        // The wait can also come back false because the level finished meanwhile, so it counts as
        // a failure only while the level is still unfinished.
        if (!game.RunUntilPlayable(600) && !level->finished) return false;
        // With no hint pair to tap the loop just stops; the result then rests on whether the level
        // has finished.
        if (level->finished || !game.TapHintPair()) break;
        game.app.RunFrames(2);
    }
    return level->finished;
}

int CountChildrenNamed(const Engine::GameObject& parent, const std::string& name) {
    int count = 0;
    // Each comparison adds 0 or 1. Only direct children are counted, not deeper descendants.
    for (auto* child : parent.Children()) count += child->Name() == name;
    return count;
}

// What a won map level showed until its won popup opened: the moves counter's texts, the
// coins' labels on the level view, and how long the counter took to step down to 0.
struct WinRecord {
    // A text is added only when it differs from the last one, so a counter that stands at 3 for
    // many frames still gives a single "3".
    std::vector<std::string> counterTexts;
    std::set<std::string> coinLabels;
    // Overwritten at each look rather than kept as a maximum, so it ends as the number of shot
    // objects under the level view when the watching stopped.
    int shots = 0;
    // Stays 0 when the counter never shows "0".
    double countSeconds = 0;
    bool popupOpen = false;
};

// Call it right after the win on a level with a moves counter: the time is measured from this
// call, and the counter is used without a null check.
WinRecord WatchTheWin(LevelScreenHarness& game) {
    WinRecord record;
    auto* counter = LevelTopPanelView::instance()->GetModeView<LevelMovesCounterView>();
    auto& levelView = game.levelView()->GetGameObject();
    const double start = Engine::Time::GameTime();
    // The condition does the recording as a side effect of being asked. It looks at the popup
    // last, so what shows at the moment the popup opens is still recorded.
    record.popupOpen = game.app.RunUntil([&] {
        const std::string text = counter->textCounterText()->text;
        // The check for an empty list must come first, as back() needs an element.
        if (record.counterTexts.empty() || record.counterTexts.back() != text) {
            record.counterTexts.push_back(text);
            // Being inside the change branch, this notes the moment "0" first appears and not the
            // later frames that still show it.
            if (text == "0") record.countSeconds = Engine::Time::GameTime() - start;
        }
        for (auto* child : levelView.Children())
            if (child->Name() == "FreeCoinAnimation")
                if (auto* label = child->GetComponentInChildren<Engine::TextLabel>(true)) record.coinLabels.insert(label->text);
        record.shots = CountChildrenNamed(levelView, "MovesLeftShooting");
        return game.popups()->IsPopupOpen<Main::View::WonPopup::WonPopupView>();
    }, 1800);
    return record;
}

// The counter's texts from `movesLeft` down to 0.
std::vector<std::string> CountDown(int movesLeft) {
    std::vector<std::string> texts;
    // Zero is included: 3 moves left give "3", "2", "1", "0", one text more than there are shots.
    for (int moves = movesLeft; moves >= 0; --moves) texts.push_back(std::to_string(moves));
    return texts;
}

// The parameter is the number of moves that must be left over at the win.
class HudWinCountTest : public ::testing::TestWithParam<int> {};

// Each move left is a shot and its coins; with many moves left the shots go faster, so a
// level won early (a key goal met with most of its budget left) does not keep the player
// watching the count for a minute.
TEST_P(HudWinCountTest, theCurrentLevelWonShootsACoinPerMoveLeftFromTheCounterWithinSevenSecondsOrSo) {
    const int movesLeft = GetParam();
    // The current level is the very one played, so its win pays for the moves left. With the
    // current level further on, as in the replay test below, the same level shoots nothing.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(4);
    LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* level = game.level();
    // Each pair costs one move, so a budget of pairs plus movesLeft leaves exactly movesLeft. With
    // 40 tiles and 3 to spare, that is 20 + 3 = 23 moves.
    const int pairs = static_cast<int>(level->remainingTiles().size()) / 2;
    level->levelProgress()->totalMovesCount = pairs + movesLeft;
    ASSERT_TRUE(PlayToTheEnd(game));
    ASSERT_EQ(level->remainingMovesCount(), movesLeft);
    const WinRecord win = WatchTheWin(game);
    ASSERT_TRUE(win.popupOpen);
    EXPECT_EQ(win.shots, movesLeft);
    // The whole sequence is compared, so a counter that skips a number or steps back up fails too.
    EXPECT_EQ(win.counterTexts, CountDown(movesLeft));
    using Game::View::Hud::WinPresentation;
    // Each shot's wait ends on a frame: at most a frame late.
    EXPECT_LE(win.countSeconds, WinPresentation::LONGEST_SHOTS_SECONDS + movesLeft / 60.0 + 0.1);
    // The shortest time allowed is the smaller of the cap and the full-length shots' total, less a
    // tenth of a second.
    EXPECT_GE(win.countSeconds, std::min(WinPresentation::LONGEST_SHOTS_SECONDS, movesLeft * WinPresentation::SHOT_DURATION) - 0.1)
        << "each shot still flies for its share";
    const int coins = Shared::Model::Areas::AreaConfig::FindByLevelNumber(4).coinsRewardForMove;
    // Equal labels collapse in the set, so a single element means that no coin was seen with
    // another amount.
    EXPECT_EQ(win.coinLabels, std::set<std::string>{"+" + std::to_string(coins)});
    auto& popup = game.popups()->GetPopupView<Main::View::WonPopup::WonPopupView>();
    EXPECT_EQ(popup.rewardForRemainingMoves, movesLeft * coins);
    EXPECT_GT(game.log.CountContaining("Playing animation WinFirstGo"), 0);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// One small and one large remainder, to cover both an unhurried count and one that has to speed
// up.
INSTANTIATE_TEST_SUITE_P(MovesLeft, HudWinCountTest, ::testing::Values(3, 80),
                         [](const auto& info) { return std::to_string(info.param) + "MovesLeft"; });

// The shop has the piggy bank for sale.
struct PiggyBankOnSale final : Game::View::LevelScreenServices {
    std::optional<bool> PiggyBankItemAvailable() override { return true; }
};

TEST(HudScenarioTest, aReplayedLevelShootsNoCoinsAndGoesStraightToTheBannerAndThePiggyBank) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(30);
    LevelScreenHarness game("Map", 4);
    Game::View::LevelScreenServices::Install(std::make_shared<PiggyBankOnSale>());
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* level = game.level();
    // Three moves are left over here as well, so the missing shots come from the replay and not
    // from a lack of moves.
    level->levelProgress()->totalMovesCount = static_cast<int>(level->remainingTiles().size()) / 2 + 3;
    ASSERT_TRUE(PlayToTheEnd(game));
    const WinRecord win = WatchTheWin(game);
    ASSERT_TRUE(win.popupOpen);
    EXPECT_EQ(win.shots, 0);
    EXPECT_TRUE(win.coinLabels.empty());
    EXPECT_EQ(game.popups()->GetPopupView<Main::View::WonPopup::WonPopupView>().rewardForRemainingMoves, 0);
    auto* piggy = AnimationsView::instance()->GetAnimation(AnimationsView::AnimationName::PiggyBank);
    EXPECT_GT(game.log.CountContaining("Playing animation PiggyBank"), 0);
    EXPECT_EQ(piggy->Find("ValueBubble/Empty/Value")->GetComponent<Engine::TextLabel>()->text,
              std::to_string(Shared::Model::PiggyBank::instance().diamondsAmount()));
    // The piggy bank's animator has already reached its last state when the won popup is open.
    EXPECT_EQ(piggy->GetComponent<Engine::Animator>()->CurrentStateName(0), "End");
    // Takes the piggy bank offer away again, so that it does not carry over into later tests.
    Game::View::LevelScreenServices::Install(nullptr);
}

TEST(HudScenarioTest, theStartBannerShowsFromLevelFourWithTheModesPartAndATapStopsItButNotOneOnTheLoadingCover) {
    LevelScreenHarness game("Map", 4);
    auto* animations = AnimationsView::instance();
    ASSERT_NE(animations, nullptr);
    auto* banner = animations->GetAnimation(AnimationsView::AnimationName::GameStartGoal);
    // The banner object exists before it plays; being active is what marks it as shown.
    ASSERT_TRUE(game.app.RunUntil([&] { return banner->ActiveSelf(); }, 300));
    EXPECT_TRUE(banner->FindChild("Moves")->ActiveSelf());
    EXPECT_FALSE(banner->FindChild("Time")->ActiveSelf());
    EXPECT_FALSE(banner->FindChild("Solve")->ActiveSelf());
    EXPECT_TRUE(banner->Find("Moves/Body/FirstGoInfo")->ActiveSelf());  // the first start
    const auto* description = banner->Find("Moves/Body/Description")->GetComponent<Engine::TextLabel>();
    EXPECT_EQ(description->text, "Solve all tiles with " + std::to_string(game.level()->remainingMovesCount()) + " moves!");
    EXPECT_TRUE(animations->GetAnimation(AnimationsView::AnimationName::GameStartSound)->ActiveSelf());
    auto* loader = Loader::View::LoaderView::instance();
    ASSERT_NE(loader, nullptr);
    // Both taps go to the same point, so the cover is the only difference between the one that is
    // ignored and the one that stops the banner.
    loader->SetCoverVisible(true, false);
    game.app.TapScreen({270, 900});
    game.app.RunFrames(2);
    EXPECT_TRUE(banner->ActiveSelf()) << "a tap on the loading cover stopped the banner";
    loader->SetCoverVisible(false, false);
    game.app.TapScreen({270, 900});
    game.app.RunFrames(2);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_TRUE(game.RunUntilPlayable(120));
}

TEST(HudScenarioTest, aSecondStartShowsNoFirstGoNote) {
    LevelScreenHarness game("Map", 15);
    auto* banner = AnimationsView::instance()->GetAnimation(AnimationsView::AnimationName::GameStartGoal);
    ASSERT_TRUE(game.app.RunUntil([&] { return banner->ActiveSelf(); }, 300));
    EXPECT_TRUE(banner->FindChild("Time")->ActiveSelf());
    EXPECT_TRUE(banner->Find("Time/Body/FirstGoInfo")->ActiveSelf());
    EXPECT_EQ(banner->Find("Time/Body/Description")->GetComponent<Engine::TextLabel>()->text, "Solve all tiles in 3:00 minutes!");
    ASSERT_TRUE(game.RunUntilPlayable());
    // The first start has already played its banner. Raising the count and calling Play directly
    // gives a second start without loading the level again.
    game.level()->levelProgress()->startedCount = 2;
    ASSERT_NE(Game::View::Hud::GameStartBanner::Play(*game.level()), nullptr);
    EXPECT_FALSE(banner->Find("Time/Body/FirstGoInfo")->ActiveSelf());
    // Both plays use the same banner object, so the pointer taken at the first start still shows
    // whether it is hidden.
    Game::View::Hud::GameStartBanner::Stop();
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST(HudScenarioTest, theStartBannerSpeaksThePlayersLanguage) {
    // The third argument is spelled out only to reach the language after it.
    LevelScreenHarness game("Map", 15, {540, 960, 220}, "German");
    auto* banner = AnimationsView::instance()->GetAnimation(AnimationsView::AnimationName::GameStartGoal);
    ASSERT_TRUE(game.app.RunUntil([&] { return banner->ActiveSelf(); }, 300));
    EXPECT_EQ(banner->Find("Time/Body/Description")->GetComponent<Engine::TextLabel>()->text, "Löse alle Steine in 3:00 Minuten!");
}

TEST(HudScenarioTest, levelsBelowFourStartWithoutTheBanner) {
    LevelScreenHarness game("Map", 2);
    auto* banner = AnimationsView::instance()->GetAnimation(AnimationsView::AnimationName::GameStartGoal);
    // Latched, so a banner that comes and goes before the level is playable still counts. That is
    // why the wait has its own condition here.
    bool seen = false;
    ASSERT_TRUE(game.app.RunUntil([&] {
        seen = seen || banner->ActiveSelf();
        auto* view = game.levelView();
        return view->levelViewInitialized() && !view->inputBlocked();
    }, 900));
    EXPECT_FALSE(seen);
    // The log also catches a banner that was started but never found active by the condition
    // above.
    EXPECT_EQ(game.log.CountContaining("Playing animation GameStartGoal"), 0);
}

TEST(HudScenarioTest, aTimeLevelsClockRunsDownAndWarnsOfItsLastSeconds) {
    LevelScreenHarness game("Map", 15);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* timer = LevelTopPanelView::instance()->GetModeView<Game::View::Hud::LevelTimerView>();
    ASSERT_NE(timer, nullptr);
    // One frame lets the view take up the clock before its text is read.
    game.app.RunFrames(1);
    EXPECT_EQ(timer->totalSeconds(), 180);
    EXPECT_EQ(timer->textText()->text, "3:00");
    // 180 - 2 = 178 seconds, shown as 2:58.
    game.app.AdvanceGameSeconds(2);
    EXPECT_EQ(timer->textText()->text, "2:58");
    EXPECT_GT(timer->clockFilledContentImage()->fillAmount, 0);
    EXPECT_FALSE(timer->timerEndInfoChild()->ActiveSelf());
    // Moving the deadline 170 seconds closer skips the long wait: 178 - 170 = 8, shown as 0:08,
    // which is late enough for the warning.
    game.level()->timeOverAt -= 170;
    game.app.RunFrames(1);
    EXPECT_EQ(timer->textText()->text, "0:08");
    EXPECT_TRUE(timer->timerEndInfoChild()->ActiveSelf());
}

TEST(HudScenarioTest, theKeyGoalOfMapLevelTwentySixCountsItsKeysDown) {
    LevelScreenHarness game("Map", 26);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* goalView = Game::View::Hud::LevelGoalContainerView::instance()->GetGoalView("KeyGoal");
    ASSERT_NE(goalView, nullptr);
    EXPECT_EQ(goalView->goalIcon()->sprite, "Pictures/Key");
    std::vector<std::string> counts;
    auto* level = game.level();
    for (int pairs = 0; pairs < 300 && !level->finished; ++pairs) {
        // Read before the pair is tapped, so the first entry is the untouched goal. A hidden text
        // counts as "done".
        const std::string shown = goalView->goalText()->GetGameObject().ActiveSelf() ? goalView->goalText()->text : "done";
        if (counts.empty() || counts.back() != shown) counts.push_back(shown);
        // Any failed wait or tap just leaves the loop, even when the level has finished; the
        // checks at the end decide the result.
        if (!game.RunUntilPlayable(600) || !game.TapHintPair()) break;
        game.app.RunFrames(3);
    }
    // The last pairs may leave single tiles, which clear on their own before the level ends.
    game.app.RunUntil([&] { return level->finished; }, 600);
    // The goal may be met by the last pair, after the loop's final look, so the check icon is read
    // once more. This can add a second "done", which the checks below allow.
    if (goalView->checkIcon()->ActiveSelf()) counts.push_back("done");
    EXPECT_EQ(counts.front(), "2");
    // Seeing "1" between the start and the check mark shows that the keys were counted singly.
    EXPECT_NE(std::find(counts.begin(), counts.end(), "1"), counts.end());
    EXPECT_TRUE(level->finished);
    EXPECT_TRUE(goalView->checkIcon()->ActiveSelf());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
