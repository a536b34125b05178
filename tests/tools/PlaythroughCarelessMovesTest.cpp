// The scripted player's careless game on a moves level: when it plays one (a first attempt at a
// moves map level from the second area on, until such a game ended in the no-more-pairs or the
// out-of-moves offer) and which free pair it takes then (not the ones that give moves, boosters
// last, a changer showing a minus first).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CarelessMoves.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Level.h"
#include "PlayerLevelSituation.h"
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using Game::Model::Levels::Level;
using Game::Model::Levels::Testing::MakeLevel;
using Game::Model::Levels::Testing::TileAt;

TEST(PlaythroughCarelessMovesTest, playsCarelesslyOnFirstAttemptsAtMovesMapLevelsUntilSuchAGameWasLost) {
    const struct {
        const char* name;
        Testing::PlayerLevelSituation at;
        bool careless;
    } cases[] = {
        {"movesLevelFirstAttempt", {"Map", 54, 40, 0, 1, 0, nullptr}, true},
        {"atTheFirstLevelItPlaysSo", {"Map", CarelessMoves::FIRST_LEVEL, 40, 0, 1, 0, nullptr}, true},
        {"beforeThatLevel", {"Map", CarelessMoves::FIRST_LEVEL - 1, 40, 0, 1, 0, nullptr}, false},
        {"secondAttemptPlaysWithCare", {"Map", 54, 40, 0, 2, 0, nullptr}, false},
        {"onceTheNoMorePairsOfferWasMet", {"Map", 60, 40, 0, 1, 0, CarelessMoves::NO_MORE_PAIRS_POPUP}, false},
        {"onceTheOutOfMovesOfferWasMet", {"Map", 60, 40, 0, 1, 0, CarelessMoves::OUT_OF_MOVES_POPUP}, false},
        {"theTimeOverOfferCountsNot", {"Map", 60, 40, 0, 1, 0, "TimeOverPopup"}, true},
        {"movesLevelOfAnEvent", {"LevelEvent_Spring", 54, 40, 0, 1, 0, nullptr}, false},
        {"timedLevel", {"Map", 55, 0, 130, 1, 0, nullptr}, false},
        {"levelWithoutALimit", {"Map", 47, 0, 0, 1, 0, nullptr}, false},
    };
    for (const auto& c : cases) {
        const auto level = c.at.MakeLevel();
        EXPECT_EQ(CarelessMoves::PlaysCarelessly(*level, c.at.attempt, c.at.PopupsMet()), c.careless) << c.name;
    }
}

TEST(PlaythroughCarelessMovesTest, takesThePairThatGivesTheFewestMoves) {
    const std::string floor = Game::Model::Levels::Testing::FloorRow(10);
    const struct {
        const char* name;
        const char* row;
        // The icon the two moves changers of a row get, so they pair with each other (0: none):
        // the pair that comes first among equals is the other one.
        int changerIcon;
        std::vector<int> tapped;  // the x of the tiles tapped, in order
    } cases[] = {
        {"aPlainPairBeforeOneWithAMoveAddOn", "s1+m _ s1 _ s2 _ s2", 0, {8, 12}},
        {"aPairWithAMoveAddOnWhenNoOtherIsFree", "s1+m _ s1 _ s2", 0, {0, 4}},
        {"changersShowingAMinusFirst", "C-2 _ s2 _ s2 _ C-2", 3, {0, 12}},
        {"changersShowingAPlusAfterThePlainPair", "C3 _ s2 _ s2 _ C3", 1, {4, 8}},
        {"boostersAfterEvenAMoveAddOn", "r _ s1+m _ s1 _ r", 0, {4, 8}},
        {"nothingWithoutAFreePair", "s1 _ s2 _ s3", 0, {}},
    };
    for (const auto& c : cases) {
        auto level = MakeLevel({{floor}, {c.row}});
        if (c.changerIcon) {
            for (int x : {0, 12}) TileAt<Game::Model::Tiles::IconTile>(*level, 1, x, 0)->iconNumber = c.changerIcon;
            level->Validate(true);
        }
        std::vector<int> tapped;
        for (const auto* tile : CarelessMoves::NextTaps(*level)) tapped.push_back(tile->x());
        EXPECT_EQ(tapped, c.tapped) << c.name;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
