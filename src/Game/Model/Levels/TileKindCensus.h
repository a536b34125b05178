#pragma once
// Which kinds of tile a level holds, removed ones too. Most boards hold a few kinds only, and
// a move walks the remaining tiles once per kind it could concern (moves changers, keys,
// single tiles, spawners, ...): a step whose kind the board never held has nothing to do.
// A tile's class never changes (a replacement is a new tile), so an answer holds until the
// set of tiles changes; each answer is worked out again at its next question after that.
#include <cstddef>
#include <vector>

#include "Game/Model/Levels/TileSet.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class TileKindCensus {
public:
    template <typename T>
    bool Holds(const TileSet<>& tiles) {
        static const char kind = 0;  // one address per kind asked about
        for (Entry& entry : entries_) {
            if (entry.kind != &kind) continue;
            if (entry.version != tiles.version()) entry = {&kind, tiles.version(), Any<T>(tiles)};
            return entry.holds;
        }
        entries_.push_back({&kind, tiles.version(), Any<T>(tiles)});
        return entries_.back().holds;
    }

private:
    struct Entry {
        const void* kind;
        std::size_t version;
        bool holds;
    };

    template <typename T>
    static bool Any(const TileSet<>& tiles) {
        for (const auto* tile : tiles)
            if (Tiles::TileAs<const T>(tile)) return true;
        return false;
    }

    std::vector<Entry> entries_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
