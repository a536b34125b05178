#pragma once
// Plays a level without a screen: taps go to the tiles as the level view would send them,
// solved single tiles are taken off at once, enclosures that can open come off, a solved
// fixer turns its pair into single tiles, the moves icons, clocks and moves changers of tiles
// that left the board are paid at once (where the level screen would animate them), and the
// finish check runs after every tap, as it does when the screen has settled. Tests, the level
// simulator and tools use it to play a level to its end.
//
// The level screen settles through one too, in screen mode: there the add-on views open the
// enclosures and run the fixers, and the single-tile controller clears the single tiles it
// says it clears; the player only does what nothing on the screen will.
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class BombExplosion;
class KeyTile;
class SingleTile;
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelPlayer {
public:
    enum class Mode { Headless, Screen };

    explicit LevelPlayer(Level& level, Mode mode = Mode::Headless);

    // Screen mode: true for a solved single tile the screen clears itself; the others are
    // cleared here at once.
    std::function<bool(const Tiles::SingleTile&)> singleTileClearedElsewhere;
    // Screen mode: true while the screen will pay the tile's moves icon or clock itself (it
    // takes the add-on off as it pays); the rest are paid here.
    std::function<bool(const Tiles::Tile&)> bonusPaidElsewhere;

    // The player's tap (PlayerTap, the level screen's door too), then the settling. True when
    // the tile was flipped.
    bool Tap(Tiles::Tile& tile);
    // Taps both tiles in turn.
    bool PlayPair(Tiles::Tile& first, Tiles::Tile& second);
    // Taps the hint's pair; false when the board has none.
    bool PlayHint();
    // Plays hint pairs until the level finishes, the board turns unsolvable or maxPairs pairs
    // were played; the finish reason, or nothing when the level did not finish.
    std::optional<FinishReason> PlayToEnd(int maxPairs = 1000);

    // A thrown bomb: the explosion runs as the bomb flow plays it, then the board settles as
    // after a tap. False, and nothing happens, once the level has finished.
    bool Explode(Tiles::BombExplosion& explosion);

    // Takes solved single tiles off the board, pays the bonuses of tiles that left it, then
    // runs the finish check.
    void Settle();
    // The same without the finish check, for a level screen that runs the check itself once
    // its effects have ended.
    void SettleBoard();

    // A clock pays this many seconds.
    static constexpr int TIME_BONUS_SECONDS = 4;
    int unsolvableCount() const { return unsolvableCount_; }

private:
    // Takes one solved single tile off the board, as its controller does after the animation.
    bool RemoveASolvedSingleTile();
    // What the add-on views do on screen: enclosures that can open come off, and each solved
    // fixer turns its pair into single tiles once. True when the board changed.
    bool SettleAddOns();
    // A key tile leaving the board sends its key to the closest lock that takes one.
    void SendKey(Tiles::KeyTile& key);
    // A tile that left the board (solved, thrown, or replaced by a single tile) pays its
    // moves icon (one move), its clock, or else a moves changer's modifier, once.
    void PayBonuses();
    // The level's tiles that carry an add-on or are moves changers, in the level's order:
    // the only ones that can pay. Worked out again when the tiles or any add-on changed.
    const std::vector<Tiles::Tile*>& PossiblePayers();

    Level& level_;
    Mode mode_;
    std::unordered_set<const Tiles::Tile*> fixedTiles_;
    // Tiles whose bonus is paid, or that were off the board before play began.
    std::unordered_set<const Tiles::Tile*> settledTiles_;
    int unsolvableCount_ = 0;
    Engine::Subscription unsolvable_;
    std::vector<Tiles::Tile*> possiblePayers_;
    static constexpr std::size_t NOT_YET = static_cast<std::size_t>(-1);
    std::size_t possiblePayersVersion_ = NOT_YET;
    std::size_t possiblePayersAddOnChanges_ = NOT_YET;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
