#pragma once
// Which kinds of tile a level holds, removed ones too. Most boards hold a few kinds only, and
// a move walks the remaining tiles once per kind it could concern (moves changers, keys,
// single tiles, spawners, ...): a step whose kind the board never held has nothing to do.
// A tile's class never changes (a replacement is a new tile), so an answer holds until the
// set of tiles changes; each answer is worked out again at its next question after that.
// The same goes for the add-ons the tiles carry, which also change on their own.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Game/Model/Levels/TileSet.h"
#include "Game/Model/Tiles/AddOnChanges.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class TileKindCensus {
public:
    template <typename T>
    bool Holds(const TileSet<>& tiles) {
        static const char kind = 0;  // one address per question
        return Answer(&kind, tiles, 0, [](const Tiles::Tile* tile) { return Tiles::TileAs<const T>(tile) != nullptr; });
    }
    // Whether any tile is of kind T without being exactly of class Plain (an icon tile that
    // is not a plain standard tile, say).
    template <typename T, typename Plain>
    bool HoldsOtherThan(const TileSet<>& tiles) {
        static const char kind = 0;
        return Answer(&kind, tiles, 0, [](const Tiles::Tile* tile) {
            const auto* typed = Tiles::TileAs<const T>(tile);
            return typed && !Tiles::TileIsExactly<Plain>(*typed);
        });
    }
    // Whether any tile carries an add-on of kind T now. Add-ons come and go without a change
    // of the tiles, so this answer also holds only while no add-on came or went.
    template <typename T>
    bool HoldsAddOn(const TileSet<>& tiles) {
        static const char kind = 0;
        return Answer(&kind, tiles, Tiles::AddOnChanges::count(),
                      // The caller knows the tile's class; the census needs only its declaration.
                      [](const auto* tile) { return Tiles::TileAs<const T>(tile->addOn()) != nullptr; });
    }

private:
    struct Entry {
        const void* kind;
        std::size_t version;
        std::size_t addOnChanges;
        bool holds;
    };

    template <typename Is>
    bool Answer(const void* kind, const TileSet<>& tiles, std::size_t addOnChanges, Is is) {
        const auto any = [&] { return std::any_of(tiles.begin(), tiles.end(), is); };
        for (Entry& entry : entries_) {
            if (entry.kind != kind) continue;
            if (entry.version != tiles.version() || entry.addOnChanges != addOnChanges)
                entry = {kind, tiles.version(), addOnChanges, any()};
            return entry.holds;
        }
        entries_.push_back({kind, tiles.version(), addOnChanges, any()});
        return entries_.back().holds;
    }

    std::vector<Entry> entries_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
