// The reward block of the level-end popups on a running map level: coins for the moves left and
// the floor tiles revealed, paid only on the current map level and shown only when there are any.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Main/View/Common/LevelEndPopupViewBase.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Main::View::Shared {
namespace {

using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;

// One level-end popup to open. The harness in the test plays Map level 4 in each case, so a
// currentMapLevel of 4 makes it the current level and 30 makes it another one.
struct RewardCase {
    std::string name;
    int currentMapLevel;
    bool lost;
    // What the win sequence counted for the moves left; a loss has none.
    int rewardForRemainingMoves;
    // Tiles revealed during the level; unlike the move reward, they count after a loss as well.
    int floorTilesRevealed;
    // The coins expected in the wallet and on the popup: 12 for moves plus 3 tiles gives 15. 0
    // also means that the block stays hidden.
    int paid;
};
// gtest finds this by argument lookup and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class EndRewardsViewTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(EndRewardsViewTest, paysTheMovesAndFloorTilesOnTheCurrentMapLevelOnly) {
    const auto& c = GetParam();
    // Set before the harness starts the level, so the level runs with this progress already in the
    // model.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(c.currentMapLevel);
    Scenes::Testing::LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    // Written straight into the running level, so no tiles have to be played.
    game.level()->floorTilesRevealedCount = c.floorTilesRevealed;
    // Read once the level is playable and before the popup opens, so the later check measures only
    // what the popup paid.
    const int coinsBefore = Currency::coins().value();
    auto* mainView = MainView::instance();
    ASSERT_NE(mainView, nullptr);
    Common::LevelEndPopupViewBase* popup = nullptr;
    if (c.lost) {
        popup = &game.popups()->GetPopupView<LostPopup::LostPopupView>();
        mainView->OpenLostPopup();
    } else {
        popup = &game.popups()->GetPopupView<WonPopup::WonPopupView>();
        mainView->OpenWonPopup(c.rewardForRemainingMoves);
    }
    // No frames run after this wait, so the coins must be paid and the block set up by the time
    // the popup reports that it is opening.
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->opening(); }, 600));
    auto* rewards = popup->endRewardsView();
    ASSERT_NE(rewards, nullptr);

    EXPECT_EQ(rewards->paidCoins(), c.paid);
    EXPECT_EQ(Currency::coins().value(), coinsBefore + c.paid);
    const bool shown = c.paid > 0;
    EXPECT_EQ(rewards->titleChild()->ActiveSelf(), shown);
    EXPECT_EQ(rewards->rewardHolderChild()->ActiveSelf(), shown);
    if (shown) {
        EXPECT_EQ(rewards->freeCoinsRewardText()->text, std::to_string(c.paid));
    }
}

// The names go to gtest unchanged, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Levels, EndRewardsViewTest,
                         ::testing::Values(RewardCase{"aWinWithMovesAndFloorTiles", 4, false, 12, 3, 15},
                                           RewardCase{"aWinWithNoMovesLeftAndNoFloorTiles", 4, false, 0, 0, 0},
                                           RewardCase{"aWinOfALevelThatWasNotTheCurrentOne", 30, false, 12, 3, 0},
                                           RewardCase{"aLossWithThreeFloorTiles", 4, true, 0, 3, 3},
                                           RewardCase{"aLossOfALevelThatWasNotTheCurrentOne", 30, true, 0, 3, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::Shared
