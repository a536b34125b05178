// The bombs that hand out add-ons on the level screen: moves icons or clocks fly out from where
// the bomb lands, one after another, a fixer badge shows at once, the board ends as headless
// play leaves it, and a flight cut short still ends the bomb with input free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/Bombs/BombParity.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Controller/Tiles/TimeBombTileController.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/AddOns/AddOnView.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Testing::BombFlowFixture;
using View::Tiles::TileView;

// Runs the add-on bombs on a live level view and checks both the outcome and the timing. The
// parameterised test deals a board under one seed, aims, has PlayHeadless play the same layers,
// seeds and target, then activates the bomb and compares the board texts. The two timing tests
// step frame by frame instead, noting when each tile gains its add-on or each clock first moves,
// and measure that against the controller's applyDuration. All of them follow the order Start,
// AimAt, Activate, RunUntilBombEnded.
constexpr unsigned kDealSeed = 5;
constexpr unsigned kExplosionSeed = 11;
constexpr const char* kSettings = "\"totalMovesCount\": 0, \"totalSeconds\": 200";

struct HandOutCase {
    const char* name;
    BoosterName bomb;
    std::vector<std::vector<std::string>> layers;
    // Cell in layer 1 of the tile to aim at. A tile is two cells wide, so x 6 in row 0 is the
    // fourth tile, s4.
    int targetX, targetY;
    bool cutShort;  // every flying object is destroyed half-way
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const HandOutCase& c, std::ostream* os) { *os << c.name; }

class AddOnHandOutBombsTest : public BombFlowFixture, public ::testing::WithParamInterface<HandOutCase> {
protected:
    // Gathers the objects first and destroys them afterwards, so the child list is not changed
    // while it is being walked.
    void DestroyFlyingObjects() {
        std::vector<Engine::GameObject*> flying;
        for (auto* child : view->GetGameObject().Children())
            if (child->Name() == "MovesIcon") flying.push_back(child);
        // Clocks are reached through their tile's add-on view, not by name. This would also pick
        // up add-ons at rest, but the boards of the cut-short cases are dealt without any.
        for (auto* tile : view->level()->remainingTiles())
            if (auto* tileView = ViewOf(*tile); tileView && tileView->addOnView()) flying.push_back(&tileView->addOnView()->GetGameObject());
        for (auto* object : flying) Engine::Destroy(object);
    }
};

TEST_P(AddOnHandOutBombsTest, leaveTheBoardOfHeadlessPlayWithInputFreeHoweverTheFlightsEnd) {
    const auto& c = GetParam();
    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(c.layers, kSettings);
    level->PauseTimer();
    ASSERT_TRUE(AimAt(c.bomb, *TileAt(1, c.targetX, c.targetY)));
    // AimAt also accepts an anchor one cell beside the tile, so the target really chosen is read
    // back for the headless run. It is a copy because its tiles are still needed after the bomb
    // has ended.
    const Model::Tiles::BombTarget aimed = *bombs().currentBombTarget();
    const auto expected = Testing::PlayHeadless(c.layers, kSettings, kDealSeed, kExplosionSeed, c.bomb, aimed);
    // Seeded last, directly before Activate, so the explosion draws from the start of the same
    // sequence the headless run was given. Random draws made while aiming or in PlayHeadless then
    // cannot shift the result.
    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    if (c.cutShort) {
        // Either sign shows that the hand-out has begun: the moves bomb puts an icon on the level
        // view, while for the time bomb the log line is awaited.
        ASSERT_TRUE(app.RunUntil([&] { return view->GetGameObject().FindChild("MovesIcon") != nullptr || log.CountContaining("Added addon to") > 0; }, 300));
        app.AdvanceGameSeconds(0.2f);
        DestroyFlyingObjects();
    }
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_EQ(view->inputBlockedCounter(), 0);
    EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected);
    for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    // Every add-on handed out shows on its tile (a flight cut short took its object away).
    if (c.cutShort) return;
    for (auto* tile : aimed.affectedTiles) {
        // Tiles without an add-on in the model have nothing to show, so only the others must have
        // a view for it.
        if (tile->removed() || !tile->addOn()) continue;
        auto* tileView = ViewOf(*tile);
        ASSERT_NE(tileView, nullptr) << tile->ToString();
        EXPECT_NE(tileView->addOnView(), nullptr) << tile->ToString() << " shows no " << tile->addOn()->ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AddOnHandOutBombsTest,
    ::testing::Values(
        // The infected tile is cured and gets an icon; the tile with a clock is only warned.
        HandOutCase{"moves", BoosterName::Moves, {{"_"}, {"s1+v s2+t s3 s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, 6, 0, false},
        HandOutCase{"movesCutShort", BoosterName::Moves, {{"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, 6, 0, true},
        HandOutCase{"time", BoosterName::Time, {{"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, 6, 0, false},
        HandOutCase{"timeCutShort", BoosterName::Time, {{"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, 6, 0, true},
        // A tile that already carries a clock takes no fixer.
        HandOutCase{"fixer", BoosterName::Fixer, {{"_"}, {"s1 s2 s3+t s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, 6, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

class HandOutTimingTest : public BombFlowFixture {
protected:
    // Where an object stands in the level view's units.
    Engine::Vector3 OnBoard(const Engine::Component& component) const {
        // Going from world space into the view's own space keeps the tolerances below independent
        // of where the view stands and how it is scaled.
        return view->GetTransform().InverseTransformPoint(component.GetTransform().Position());
    }
    Engine::Vector3 OnBoard(const Engine::GameObject& object) const {
        return view->GetTransform().InverseTransformPoint(object.GetTransform().Position());
    }
};

// Each moves icon or clock sets off applyDuration / 3 after the one before, and the tile gets
// its moves icon only as the icon arrives.
TEST_F(HandOutTimingTest, iconsSetOffOneAfterAnotherAndTheMoveIsHiddenOnArrival) {
    auto* level = Start({{"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Moves, *TileAt(1, 6, 0)));
    // The order of this list is the order of departure: index i below is the tile's turn.
    const auto tiles = bombs().currentBombTarget()->affectedTiles;
    ASSERT_GE(tiles.size(), 3u);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return view->GetGameObject().FindChild("MovesIcon") != nullptr; }, 300));
    const double start = Engine::Time::GameTime();
    const auto& moves = ControllerSingletons::Instance<Tiles::MovesBombTileController>();
    std::vector<std::optional<double>> hiddenAt(tiles.size());
    // Looks before running each frame, so the starting frame counts too. At 60 frames a second
    // this covers two seconds, which must include the last arrival: with four tiles that comes at
    // twice applyDuration.
    for (int frame = 0; frame < 120; ++frame) {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (!hiddenAt[i] && Model::Tiles::TileAs<const Model::AddOns::MoveAddOn>(tiles[i]->addOn())) hiddenAt[i] = Engine::Time::GameTime();
        app.RunFrames(1);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        ASSERT_TRUE(hiddenAt[i]) << tiles[i]->ToString();
        // The leading 1 is the icon's own flight and i / 3 its wait. The third tile, i = 2, is due
        // at 5/3 of applyDuration, give or take one frame.
        EXPECT_NEAR(*hiddenAt[i] - start, moves.applyDuration * (1 + static_cast<double>(i) / 3), 1.0 / 60 + 1e-6) << tiles[i]->ToString();
    }
    ASSERT_TRUE(RunUntilBombEnded());
    EXPECT_EQ(level->bonusMovesCount, 0) << "nothing is paid before the tiles are solved";
}

// The spacing is checked as applyDuration / 3, which is a sixth of a second when applyDuration is
// 0.5. Unlike the moves icon, the clock belongs to the tile in the model before it has flown, so
// departures are timed from the clock's position.
TEST_F(HandOutTimingTest, clocksFlyFromTheLandingPointAndSetOffASixthOfASecondApart) {
    Start({{"_"}, {"s1 s2 s3 s4", "s4 s3 s2 s1", "s5 s6 s6 s5"}}, kSettings);
    ASSERT_TRUE(AimAt(BoosterName::Time, *TileAt(1, 6, 0)));
    const auto tiles = bombs().currentBombTarget()->affectedTiles;
    ASSERT_GE(tiles.size(), 3u);
    ASSERT_TRUE(bombs().Activate());
    ASSERT_TRUE(app.RunUntil([&] { return log.CountContaining("Added addon to") > 0; }, 300));
    std::vector<Engine::Ref<Engine::GameObject>> clocks;
    std::vector<Engine::Vector3> startedAt;
    std::vector<bool> atTheAnchor;  // the clock of the tile the bomb landed on has no way to go
    for (auto* tile : tiles) {
        ASSERT_TRUE(Model::Tiles::TileAs<const Model::AddOns::TimeAddOn>(tile->addOn())) << "the clock is the tile's at once";
        auto* clock = ViewOf(*tile)->addOnView();
        ASSERT_NE(clock, nullptr);
        clocks.emplace_back(clock->GetGameObject());
        startedAt.push_back(OnBoard(*clock));
        const auto home = OnBoard(*ViewOf(*tile));
        // Within one unit of its tile on both axes, a clock counts as already home.
        atTheAnchor.push_back(std::abs(startedAt.back().x - home.x) < 1 && std::abs(startedAt.back().y - home.y) < 1);
    }
    for (std::size_t i = 1; i < clocks.size(); ++i) {
        EXPECT_NEAR(startedAt[i].x, startedAt[0].x, 0.01f) << "all leave from one point";
        EXPECT_NEAR(startedAt[i].y, startedAt[0].y, 0.01f) << "all leave from one point";
    }
    const double start = Engine::Time::GameTime();
    std::vector<std::optional<double>> leftAt(clocks.size());
    for (int frame = 0; frame < 90; ++frame) {
        app.RunFrames(1);
        for (std::size_t i = 0; i < clocks.size(); ++i) {
            const auto now = OnBoard(*clocks[i]);
            // Only the first frame with a visible shift is kept; later movement does not overwrite
            // it.
            if (!leftAt[i] && (std::abs(now.x - startedAt[i].x) > 1e-3f || std::abs(now.y - startedAt[i].y) > 1e-3f))
                leftAt[i] = Engine::Time::GameTime();
        }
    }
    const auto& time = ControllerSingletons::Instance<Tiles::TimeBombTileController>();
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        // A clock that starts at home may never move, so it may have no departure time to check.
        if (atTheAnchor[i]) continue;
        ASSERT_TRUE(leftAt[i]) << tiles[i]->ToString();
        // No flight time is added here, since this is the departure. The skipped clock still uses
        // up its turn, because i counts all the tiles.
        EXPECT_NEAR(*leftAt[i] - start, time.applyDuration * static_cast<double>(i) / 3, 1.0 / 60 + 1e-6);
    }
    // Exactly one clock may be skipped above. More would leave departures unchecked, and none
    // would mean the clocks did not start from a hit tile.
    EXPECT_EQ(std::count(atTheAnchor.begin(), atTheAnchor.end(), false), static_cast<long>(clocks.size()) - 1);
    ASSERT_TRUE(RunUntilBombEnded());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
