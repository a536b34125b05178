#pragma once
// Which free tiles the player taps next. Both policies look only at what the board shows now
// (the free tiles and their icons), never at the deal's order or the tiles still to come.
//   careful  first a pair of an icon whose every tile left is free (it strands nothing),
//            else the pair the level's own hint rule rates best: high layers and the ends of
//            long rows first, so the pair taken frees the most of the board; keys while
//            their lock is free, moves add-ons and changers early
//   random   any free pair, drawn from a seeded generator
// A tile that solves alone (a single tile) is tapped by itself when no pair is free.
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PlaythroughOptions.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

class PairPolicy {
public:
    virtual ~PairPolicy() = default;
    // The tiles to tap in order: two for a pair, one for a tile that solves alone, none when
    // nothing on the board can be taken.
    virtual std::vector<const Game::Model::Tiles::Tile*> NextTaps(const Game::Model::Levels::Level& level) = 0;

    static std::unique_ptr<PairPolicy> Make(PairPolicyKind kind, std::uint32_t seed);
};

// While a tutorial lets only named tiles be tapped: a free pair among them, else one of them that
// solves alone, else nothing (the tutorial's next step has to come first).
std::vector<const Game::Model::Tiles::Tile*> TapsAmong(const Game::Model::Levels::Level& level,
                                                       const std::set<std::string>& allowedNames);

class CarefulPairPolicy final : public PairPolicy {
public:
    std::vector<const Game::Model::Tiles::Tile*> NextTaps(const Game::Model::Levels::Level& level) override;
};

class RandomPairPolicy final : public PairPolicy {
public:
    explicit RandomPairPolicy(std::uint32_t seed) : random_(seed) {}
    std::vector<const Game::Model::Tiles::Tile*> NextTaps(const Game::Model::Levels::Level& level) override;

private:
    std::mt19937 random_;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
