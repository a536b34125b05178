#pragma once
// An icon tile that gives (or takes) moves when solved; its modifier changes sign with every
// matched pair on the board.
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class MovesChangerTile : public IconTile {
public:
    int movesModifier = 1;

    // "+2", "0" or "-3".
    std::string movesModifierString() const {
        return movesModifier > 0 ? "+" + std::to_string(movesModifier) : std::to_string(movesModifier);
    }
    void FlipMovesModifier() {
        movesModifier = -movesModifier;
        OnUpdated.Invoke();
    }
    void OnMove(Levels::MoveReason moveReason) override {
        IconTile::OnMove(moveReason);
        if (moveReason == Levels::MoveReason::SolvePair) FlipMovesModifier();
    }
    bool canBeConvertedToStandardTile() const override { return movesModifier == 0; }
    std::unique_ptr<Tile> CreatePartner(bool reset) const override {
        auto partner = IconTile::CreatePartner(reset);
        static_cast<MovesChangerTile&>(*partner).movesModifier = reset ? 0 : movesModifier;
        return partner;
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
