#pragma once
// Which kinds of tile a level holds, removed ones too. Most boards hold a few kinds only, and
// a move walks the remaining tiles once per kind it could concern (moves changers, keys,
// single tiles, spawners, ...): a step whose kind the board never held has nothing to do.
// A tile's class never changes (a replacement is a new tile), so an answer holds until the
// set of tiles changes; each answer is worked out again at its next question after that.
// The same goes for the add-ons the tiles carry, which also change on their own.
#include <algorithm>
#include <cstddef>
#include <typeinfo>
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
        return Answer(&kind, tiles, 0, TileClasses(tiles),
                      [](const auto* tile) { return Tiles::TileAs<const T>(tile) != nullptr; });
    }
    // Whether any tile is of kind T without being exactly of class Plain (an icon tile that
    // is not a plain standard tile, say).
    template <typename T, typename Plain>
    bool HoldsOtherThan(const TileSet<>& tiles) {
        static const char kind = 0;
        return Answer(&kind, tiles, 0, TileClasses(tiles), [](const auto* tile) {
            const auto* typed = Tiles::TileAs<const T>(tile);
            return typed && !Tiles::TileIsExactly<Plain>(*typed);
        });
    }
    // Whether any tile carries an add-on of kind T now. Add-ons come and go without a change
    // of the tiles, so this answer also holds only while no add-on came or went.
    template <typename T>
    bool HoldsAddOn(const TileSet<>& tiles) {
        static const char kind = 0;
        return Answer(&kind, tiles, Tiles::AddOnChanges::count(), AddOnClasses(tiles),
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
    // One tile of each class among the tiles (or of each add-on class they carry): a kind
    // question asks these few instead of every tile. Worked out in one walk when the tiles
    // (or their add-ons) changed, however many kinds are asked about afterwards.
    struct Classes {
        std::vector<const Tiles::Tile*> samples;
        std::size_t version = NO_VERSION;
        std::size_t addOnChanges = 0;
    };
    static constexpr std::size_t NO_VERSION = static_cast<std::size_t>(-1);

    template <typename TileSetOfIncompleteTiles>
    const Classes& TileClasses(const TileSetOfIncompleteTiles& tiles) {
        if (tileClasses_.version != tiles.version()) {
            tileClasses_.version = tiles.version();
            Sample(tileClasses_.samples, tiles, [](const auto* tile) -> const void* { return &typeid(*tile); });
        }
        return tileClasses_;
    }
    template <typename TileSetOfIncompleteTiles>
    const Classes& AddOnClasses(const TileSetOfIncompleteTiles& tiles) {
        if (addOnClasses_.version != tiles.version() || addOnClasses_.addOnChanges != Tiles::AddOnChanges::count()) {
            addOnClasses_.version = tiles.version();
            addOnClasses_.addOnChanges = Tiles::AddOnChanges::count();
            Sample(addOnClasses_.samples, tiles, [](const auto* tile) -> const void* {
                const auto* addOn = tile->addOn();
                return addOn ? &typeid(*addOn) : nullptr;
            });
        }
        return addOnClasses_;
    }
    // A board is long runs of one class, so a tile of the last class seen is passed over at
    // once; the tiles of no class (without an add-on) are left out.
    template <typename TileRange, typename ClassOf>
    static void Sample(std::vector<const Tiles::Tile*>& samples, const TileRange& tiles, ClassOf classOf) {
        samples.clear();
        std::vector<const void*> seen;
        const void* last = nullptr;
        for (const auto* tile : tiles) {
            const void* type = classOf(tile);
            if (type == last || !type) continue;
            last = type;
            if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
            seen.push_back(type);
            samples.push_back(tile);
        }
    }

    template <typename Is>
    bool Answer(const void* kind, const TileSet<>& tiles, std::size_t addOnChanges, const Classes& classes, Is is) {
        const auto any = [&] { return std::any_of(classes.samples.begin(), classes.samples.end(), is); };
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
    Classes tileClasses_;
    Classes addOnClasses_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
