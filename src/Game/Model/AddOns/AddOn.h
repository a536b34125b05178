#pragma once
// A marker laid over one tile (fog, enclosure, fixer, extra moves, extra time, infection).
// Each kind fixes which tile classes accept it; a kind's constructor refuses any other tile.
// A tile holds at most one add-on and owns it; a removed add-on is kept by the level.
#include <memory>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::AddOns {

class AddOn {
public:
    virtual ~AddOn() = default;
    AddOn(const AddOn&) = delete;
    AddOn& operator=(const AddOn&) = delete;

    Tiles::Tile& tile() const { return *tile_; }
    // Runs when the carrying tile is solved; `causer` is the tile or bomb that solved it.
    virtual void SolveSpecial(Tiles::Tile* /*causer*/) {}
    // Gives `otherTile` a fresh add-on of this class (used wherever a tile is replaced).
    virtual void CopyTo(Tiles::Tile& otherTile) const;
    // Whether CopyTo onto `otherTile` would be accepted.
    bool CanCopyTo(const Tiles::Tile& otherTile) const { return IsCompatibleWith(otherTile); }
    // The add-on's letter in level files.
    std::string shortType() const;
    std::string shortClassName() const;
    std::string ToString() const { return shortClassName(); }

protected:
    explicit AddOn(Tiles::Tile& tile) : tile_(&tile) {}
    virtual bool IsCompatibleWith(const Tiles::Tile& tile) const = 0;
    // Every kind calls this at the end of its constructor (the kind's own rule is known
    // only there): "<AddOn> is not compatible with <Tile>".
    void EnsureCompatible() const;

private:
    Tiles::Tile* tile_;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
