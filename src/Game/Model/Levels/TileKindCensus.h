#pragma once
// Which kinds of tile a level holds, removed ones too. Most boards hold a few kinds only, and
// a move walks the remaining tiles once per kind it could concern (moves changers, keys,
// single tiles, spawners, ...): a step whose kind the board never held has nothing to do.
// A tile's class never changes (a replacement is a new tile), so an answer holds until the
// set of tiles changes; each answer is worked out again at its next question after that.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Game/Model/Levels/TileSet.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class TileKindCensus {
public:
    template <typename T>
    bool Holds(const TileSet<>& tiles) {
        static const char kind = 0;  // one address per question
        return Answer(&kind, tiles, [](const Tiles::Tile* tile) { return Tiles::TileAs<const T>(tile) != nullptr; });
    }
    // Whether any tile is of kind T without being exactly of class Plain (an icon tile that
    // is not a plain standard tile, say).
    template <typename T, typename Plain>
    bool HoldsOtherThan(const TileSet<>& tiles) {
        static const char kind = 0;
        return Answer(&kind, tiles, [](const Tiles::Tile* tile) {
            const auto* typed = Tiles::TileAs<const T>(tile);
            return typed && !Tiles::TileIsExactly<Plain>(*typed);
        });
    }

private:
    struct Entry {
        const void* kind;
        std::size_t version;
        bool holds;
    };

    template <typename Is>
    bool Answer(const void* kind, const TileSet<>& tiles, Is is) {
        const auto any = [&] { return std::any_of(tiles.begin(), tiles.end(), is); };
        for (Entry& entry : entries_) {
            if (entry.kind != kind) continue;
            if (entry.version != tiles.version()) entry = {kind, tiles.version(), any()};
            return entry.holds;
        }
        entries_.push_back({kind, tiles.version(), any()});
        return entries_.back().holds;
    }

    std::vector<Entry> entries_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
