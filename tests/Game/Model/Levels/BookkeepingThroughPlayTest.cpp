// A level keeps books so that a move need not look at every tile: the kinds of its tiles,
// its tile sets worked out from them, solvable tiles counted by icon, the layers a fall
// pass need not look at again. Played through pairs, bombs of every kind, reshuffles of a
// stuck board and more moves after running out, the books must agree after every step with
// the board worked out from scratch, and no tile may be left standing over a hole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Levels/LevelReshuffler.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "Game/Model/Tiles/RainBombTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Tiles::Tile;

// The tile sets as the plain rule gives them, from the level's tiles alone.
struct TileSets {
    // Equality compares the vectors element by element, so the order within each set is checked as
    // well as its members. The tiles are compared as pointers, so both sides must come from the
    // same level.
    std::vector<Tile*> remaining, accessible, removed, solvable;
    std::vector<Tiles::PairTile*> accessiblePairs;
    int remainingLocks = 0, receivingLocks = 0;
    bool operator==(const TileSets&) const = default;
};

template <typename T>
void PrintTiles(const char* set, const std::vector<T*>& tiles, std::ostream* os) {
    *os << "\n  " << set << ":";
    for (const T* tile : tiles) *os << ' ' << tile->name;
}

// Found by GoogleTest when a comparison fails, so the message lists tile names instead of raw
// bytes.
void PrintTo(const TileSets& sets, std::ostream* os) {
    PrintTiles("remaining", sets.remaining, os);
    PrintTiles("free", sets.accessible, os);
    PrintTiles("removed", sets.removed, os);
    PrintTiles("solvable", sets.solvable, os);
    PrintTiles("free pairs", sets.accessiblePairs, os);
    *os << "\n  locks " << sets.remainingLocks << ", receiving " << sets.receivingLocks;
}

// The values are matched to the members by position, so a member added or moved in TileSets needs
// the same change here.
TileSets Books(const Level& level) {
    return {level.remainingTiles(),       level.accessibleTiles(),     level.removedTiles(),
            level.solvableTiles(),        level.accessiblePairTiles(), level.remainingLockTilesCount,
            level.receivingLockTilesCount};
}

// Works out every set in one walk over all tiles, then compares the free tiles with each other. It
// reads only flags and rules of the tiles and none of the level's own sets, since otherwise a
// mistake in the books would show on both sides and go unnoticed.
TileSets FromScratch(const Level& level) {
    TileSets sets;
    for (Tile* tile : level.allTiles()) {
        if (dynamic_cast<Tiles::FloorTile*>(tile)) continue;
        // A tile that is removed or solved is gone for the books and takes no part in the other
        // sets.
        if (tile->removed() || tile->solved()) {
            sets.removed.push_back(tile);
            continue;
        }
        sets.remaining.push_back(tile);
        if (tile->isAccessible()) sets.accessible.push_back(tile);
        // Locks count while they remain, even when they are not free; the receiving ones are a
        // part of them.
        if (const auto* lock = dynamic_cast<const Tiles::LockTile*>(tile)) {
            ++sets.remainingLocks;
            if (lock->canReceiveKeys()) ++sets.receivingLocks;
        }
    }
    const auto& free = sets.accessible;
    // Each two free tiles are asked once, the earlier about the later, and a yes marks both. This
    // relies on WillSolve giving the same answer both ways round.
    std::vector<bool> solves(free.size(), false);
    for (std::size_t i = 0; i < free.size(); ++i) {
        if (auto* pair = dynamic_cast<Tiles::PairTile*>(free[i])) sets.accessiblePairs.push_back(pair);
        for (std::size_t j = i + 1; j < free.size(); ++j)
            if (free[i]->WillSolve(*free[j])) solves[i] = solves[j] = true;
    }
    // Solvable tiles come in two groups, each in board order: first those with a partner, then
    // those that need none, which are neither pair tiles nor blocking tiles. With free tiles a, b,
    // c, where a solves with c and b needs no partner, the result is a, c, b. The order matters
    // because the comparison checks it.
    for (std::size_t i = 0; i < free.size(); ++i)
        if (solves[i]) sets.solvable.push_back(free[i]);
    for (std::size_t i = 0; i < free.size(); ++i) {
        if (!solves[i] && !dynamic_cast<Tiles::PairTile*>(free[i]) && !dynamic_cast<Tiles::BlockingTile*>(free[i]))
            sets.solvable.push_back(free[i]);
    }
    return sets;
}

// The names of the tiles that stand over an empty place of the layer below.
std::vector<std::string> FloatingTiles(const Level& level) {
    std::vector<std::string> floating;
    for (const auto& layer : level.layers()) {
        // Layer 0 has nothing below it, and tiles of layer 1 are not judged by the floor beneath
        // them, so the check starts at layer 2.
        if (layer->index < 2) continue;
        const Layer& below = *level.layers()[static_cast<std::size_t>(layer->index - 1)];
        for (const Tile* tile : layer->allTiles) {
            // A layer's list can still name a tile that now belongs to another layer; judging it
            // here would look below the wrong place.
            if (tile->removed() || tile->layer() != layer.get()) continue;
            // A tile covers two columns and two rows, so the whole area under it is asked about.
            if (below.IsAreaEmpty(tile->x(), tile->y(), 2, 2, true)) floating.push_back(tile->name);
        }
    }
    return floating;
}

template <typename T>
bool HoldsTile(const Level& level) {
    for (const Tile* tile : level.allTiles())
        if (dynamic_cast<const T*>(tile)) return true;
    return false;
}

// A tile without an add-on gives a null pointer, which dynamic_cast turns into null again, so it
// is simply passed over.
template <typename T>
bool HoldsAddOn(const Level& level) {
    for (const Tile* tile : level.allTiles())
        if (dynamic_cast<const T*>(tile->addOn())) return true;
    return false;
}

// The shipped map level's file, empty past the last one.
std::string MapLevelText(int number) {
    // Numbers are padded to three digits, so 7 gives "007.json".
    char file[16];
    std::snprintf(file, sizeof file, "%03d.json", number);
    std::ifstream in(std::filesystem::path(TESSARO_RESOURCE_DIR) / "Config" / "Levels" / "Map" / file,
                     std::ios::binary);
    // The empty text marks the end of the map for FirstMapLevel, so the files must be numbered
    // without a gap: a missing number ends the search there.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level is built but not initialized. FirstMapLevel judges it in that state, while the play
// test calls Initialize itself.
std::unique_ptr<Level> MakeLevel(const std::string& text) {
    return std::make_unique<Level>("Test", 1, text, std::make_shared<DetachedLevelContext>());
}

// The play takes these in turn and starts again after the thirteenth. The turn passes on only
// after a successful throw, so a kind that finds no target is tried again at the next bomb step.
const char* const BOMB_KINDS[] = {"Horizontal", "Vertical2", "Magnet", "Hammer", "Joker",       "Breaker", "Fixer",
                                  "Switch",     "Rain",      "Moves",  "Time",   "Horizontal2", "Vertical"};

// Throws the kind's bomb on its best target, as the bomb flow aims it; false when it has none.
bool ThrowBomb(Level& level, LevelPlayer& player, const std::string& kind) {
    auto* bomb = Tiles::Testing::MakeBomb(level, kind);
    const auto best = Tiles::BombTile::GetBestTarget(bomb->GetBombTargets());
    // Leaving here means no ghost tiles are created and nothing explodes.
    if (!best) return false;
    auto target = *best;
    // The rain bomb generates its own tiles around the anchor; the other kinds mark their target
    // with ghost tiles. Both happen before the explosion is built from the target.
    if (auto* rain = dynamic_cast<Tiles::RainBombTile*>(bomb)) {
        rain->GenerateTiles(target.anchorX, target.anchorY, Tiles::RainBombTile::TILES_COUNT, true);
    } else {
        bomb->CreateGhostTiles(target);
    }
    Tiles::BombExplosion explosion(target);
    return player.Explode(explosion);
}

// The first shipped map level that holds what a case is about.
std::function<std::string()> FirstMapLevel(std::function<bool(const Level&)> holds) {
    // Returns a function and not the text, so the map files are searched when the case runs and
    // not while the cases are being listed.
    return [holds] {
        // The loop has no upper bound: it ends at the first level that fits or at the first
        // missing file. The empty text is tested first, so no level is ever built from it.
        for (int number = 1;; ++number) {
            const auto text = MapLevelText(number);
            if (text.empty() || holds(*MakeLevel(text))) return text;
        }
    };
}

// A file that can't be opened also gives an empty text, which the test reports before it builds a
// level.
std::function<std::string()> Fixture(const char* name) {
    return [name] {
        std::ifstream in(std::filesystem::path(TESSARO_TEST_FIXTURES) / "deal" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

struct PlayCase {
    const char* name;
    std::function<std::string()> levelText;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class BookkeepingThroughPlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(BookkeepingThroughPlayTest, agreesWithTheBoardWorkedOutFromScratchAfterEveryStep) {
    Engine::Services::Log().SetConsoleOutput(false);
    const std::string text = GetParam().levelText();
    ASSERT_FALSE(text.empty()) << "no level holds what the case is about";

    // Seeded after the level text is found and before the level is built, so random draws made
    // while searching the map can't shift the play and each run repeats the same moves.
    Engine::Services::SharedRandom().Seed(5);
    auto level = MakeLevel(text);
    // A short budget: play runs out of moves and goes on with more, as the continue offer gives.
    level->totalMovesCount = 6;
    level->Initialize();
    level->UnpauseTimer();
    LevelPlayer player(*level);
    // -2 keeps step 0 from looking like the step after a reshuffle, which -1 would do.
    int bombs = 0, continues = 0, lastReshuffle = -2;
    for (int step = 0; step < 160; ++step) {
        if (level->finished) {
            // Any other finish ends the play. Eight continues of 4 moves on top of the first 6
            // give a budget of 38 at most, bonus moves aside.
            if (level->finishReason != FinishReason::OutOfMoves || continues == 8) break;
            level->ContinueWithMoves(4);
            ++continues;
        } else if (level->stuck()) {
            // A lone tile, say, stays stuck: the play ends there.
            if (lastReshuffle == step - 1) break;
            // Uses up a step of its own. If the board is still stuck at the next step, the check
            // above ends the play, so an unsolvable rest can't loop until the step limit.
            LevelReshuffler(*level).Reshuffle();
            level->TilesSolved(MoveReason::NoMove);
            player.Settle();
            lastReshuffle = step;
        } else if (step % 3 == 2) {
            // Bombs fall on steps 2, 5, 8 and so on, unless a continue or a reshuffle takes the
            // step. A throw that fails does not end the play, unlike a missing hint.
            if (ThrowBomb(*level, player, BOMB_KINDS[bombs % std::size(BOMB_KINDS)])) ++bombs;
        } else if (!player.PlayHint()) {
            break;
        }
        // ASSERT stops at the first step that disagrees, since later differences would only follow
        // from it.
        ASSERT_EQ(Books(*level), FromScratch(*level)) << "step " << step;
        ASSERT_EQ(FloatingTiles(*level), std::vector<std::string>{}) << "step " << step;
    }
    // Without these two checks a play that ended after a few steps would pass while having tested
    // very little.
    EXPECT_GE(bombs, 3) << "the play threw bombs";
    EXPECT_GT(continues, 0) << "the play ran out of moves";
}

// The names become part of the test names, so they hold letters only. Most of the map cases look
// for a tile or add-on on the board; the viral one goes by the level's spawn percentage instead.
INSTANTIATE_TEST_SUITE_P(
    MapLevels, BookkeepingThroughPlayTest,
    ::testing::Values(PlayCase{"fullPlainBoard", Fixture("nominal.json")},
                      PlayCase{"boosterTilesAndMixedKinds", Fixture("mixed.json")},
                      PlayCase{"iceTiles", FirstMapLevel(HoldsTile<Tiles::IceTile>)},
                      PlayCase{"keysAndLocks", FirstMapLevel([](const Level& l) {
                                   // Both kinds must be on the same level, since keys alone would
                                   // leave the lock counts at zero.
                                   return HoldsTile<Tiles::KeyTile>(l) && HoldsTile<Tiles::LockTile>(l);
                               })},
                      PlayCase{"singleTiles", FirstMapLevel(HoldsTile<Tiles::SingleTile>)},
                      PlayCase{"viralSpawnTiles",
                               FirstMapLevel([](const Level& l) { return l.viralSpawnTilesPercent > 0; })},
                      PlayCase{"movesChangers", FirstMapLevel(HoldsTile<Tiles::MovesChangerTile>)},
                      PlayCase{"multiTiles", FirstMapLevel(HoldsTile<Tiles::MultiTile>)},
                      PlayCase{"multiBlockingTiles", FirstMapLevel(HoldsTile<Tiles::MultiBlockingTile>)},
                      PlayCase{"fog", FirstMapLevel(HoldsAddOn<AddOns::FogAddOn>)},
                      PlayCase{"fences", FirstMapLevel(HoldsAddOn<AddOns::EnclosedAddOn>)},
                      PlayCase{"fixers", FirstMapLevel(HoldsAddOn<AddOns::FixerAddOn>)},
                      PlayCase{"movesIcons", FirstMapLevel(HoldsAddOn<AddOns::MoveAddOn>)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
