// A solved pair of moves changers flies each one's plus or minus sign to the moves counter,
// which counts the change once it lands; only a change of one move shows the counter's
// added or removed badge.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Scene/GameObject.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/Tiles/MovesChangerTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {
namespace {

using Model::Levels::Testing::FloorRow;
using Model::Tiles::MovesChangerTile;

// Active badge copies under the counter that show the given text ("AddText" or "RemoveText").
int BadgesShowing(const Engine::GameObject& root, const std::string& text) {
    int count = 0;
    const std::function<void(const Engine::GameObject&)> visit = [&](const Engine::GameObject& object) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const Engine::GameObject& child = object.Child(i);
            if (!child.ActiveSelf()) continue;
            if (const auto* shown = child.FindChild(text); shown && shown->ActiveSelf() && child.FindChild("AddText") &&
                                                           child.FindChild("RemoveText"))
                ++count;
            visit(child);
        }
    };
    visit(root);
    return count;
}

struct ChangerCase {
    std::string name;
    int modifier;
    int addedBadges;
    int removedBadges;
};
void PrintTo(const ChangerCase& c, std::ostream* os) { *os << c.name; }

class MovesChangerFlightTest : public Testing::LevelSceneFixture, public ::testing::WithParamInterface<ChangerCase> {};

TEST_P(MovesChangerFlightTest, eachSignFliesToTheCounterAndCountsOnceLanded) {
    const ChangerCase& c = GetParam();
    auto* level = Start({{FloorRow(10)}, {"C3 _ C3 _ s5 _ s5"}}, "\"totalMovesCount\": 20");
    ASSERT_NE(level, nullptr);
    auto* left = dynamic_cast<MovesChangerTile*>(TileAt(1, 0, 0));
    auto* right = dynamic_cast<MovesChangerTile*>(TileAt(1, 4, 0));
    ASSERT_TRUE(left && right);
    left->movesModifier = right->movesModifier = c.modifier;
    left->TriggerUpdated();
    right->TriggerUpdated();
    app.RunFrames(2);
    auto* counter = Hud::LevelTopPanelView::instance()->GetModeView<Hud::LevelMovesCounterView>();
    ASSERT_NE(counter, nullptr);
    auto& moves = Controller::ControllerSingletons::Instance<Controller::Tiles::MovesBombTileController>();

    Tap(*left);
    Tap(*right);
    ASSERT_TRUE(app.RunUntil([&] { return moves.runningMovesIconCount == 2; }, 30));
    // In the air the change is queued, not yet counted, and the tiles have spent it.
    EXPECT_EQ(view->queuedBonusMovesCount, 2 * c.modifier);
    EXPECT_EQ(level->bonusMovesCount, 0);
    EXPECT_EQ(left->movesModifier, 0);
    EXPECT_EQ(right->movesModifier, 0);
    ASSERT_TRUE(app.RunUntil([&] { return moves.runningMovesIconCount == 0; }, 300));
    EXPECT_EQ(level->bonusMovesCount, 2 * c.modifier);
    EXPECT_EQ(view->queuedBonusMovesCount, 0);
    EXPECT_EQ(BadgesShowing(counter->GetGameObject(), "AddText"), c.addedBadges);
    EXPECT_EQ(BadgesShowing(counter->GetGameObject(), "RemoveText"), c.removedBadges);
    EXPECT_EQ(counter->textCounterText()->text, std::to_string(level->remainingMovesCount()));
    // The settling that follows pays nothing more.
    ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 300));
    app.AdvanceGameSeconds(1);
    EXPECT_EQ(level->bonusMovesCount, 2 * c.modifier);
}

INSTANTIATE_TEST_SUITE_P(Changers, MovesChangerFlightTest,
                         ::testing::Values(ChangerCase{"plusOne", 1, 2, 0}, ChangerCase{"minusOne", -1, 0, 2},
                                           ChangerCase{"plusTwo", 2, 0, 0}, ChangerCase{"minusThree", -3, 0, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::Tiles
