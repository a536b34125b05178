#pragma once
// An icon tile frozen in ice: it is free only with both sides open (a side unblocked by a
// bomb counts as open) and turns into a standard tile once that holds and nothing lies on it.
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class IceTile : public IconTile {
public:
    bool isManuallyUnblockedLeft = false;
    bool isManuallyUnblockedRight = false;

    bool isPartlyAccessible() const { return isPartlyAccessible_; }
    bool isBlockedOnBothSides() const { return isBlockedLeft_ && isBlockedRight_; }
    int blockCounter() const { return (isBlockedLeft_ ? 1 : 0) + (isBlockedRight_ ? 1 : 0); }

    void Validate() override;
    void ComputeIsAccessible() override;
    bool canBeConvertedToStandardTile() const override;
    std::unique_ptr<Tile> CreatePartner(bool reset) const override;
    // Both sides open at once (the hammer); recomputes the flags without an event.
    void Unblock();
    // Opens one blocked side (the breaker); the caller invalidates and re-validates.
    void DecreaseBlockCounter();

private:
    bool isPartlyAccessible_ = false;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
