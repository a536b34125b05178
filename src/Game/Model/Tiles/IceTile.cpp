/*
 * Narrows the base accessibility result for ice, where one blocked side is enough to keep the tile
 * shut. The manual flags mask the blocked flags at each computation, so opening a side changes
 * nothing until ComputeIsAccessible runs.
 */
#include "Game/Model/Tiles/IceTile.h"

#include <stdexcept>

namespace Tavorin::Tessaro::Game::Model::Tiles {

void IceTile::Validate() {
    const bool oldPartly = isPartlyAccessible_;
    IconTile::Validate();
    // The value from before the base call is compared, so listeners hear of a change in the
    // half-open state and not of each validation.
    if (isPartlyAccessible_ != oldPartly) OnUpdated.Invoke();
}

void IceTile::ComputeIsAccessible() {
    ComputeBaseIsAccessible();
    const bool baseResult = isAccessible_;
    isBlockedLeft_ = isBlockedLeft_ && !isManuallyUnblockedLeft;
    isBlockedRight_ = isBlockedRight_ && !isManuallyUnblockedRight;
    // If the base result is true and the left side alone is blocked, the tile is partly accessible
    // but not accessible.
    isPartlyAccessible_ = baseResult && (isBlockedLeft_ != isBlockedRight_);
    isAccessible_ = baseResult && !isBlockedLeft_ && !isBlockedRight_;
}

bool IceTile::canBeConvertedToStandardTile() const {
    return !isBlockedLeft_ && !isBlockedRight_ && isFullyVisible();
}

std::unique_ptr<Tile> IceTile::CreatePartner(bool reset) const {
    auto partner = IconTile::CreatePartner(reset);
    if (reset) {
        auto& ice = static_cast<IceTile&>(*partner);
        ice.isManuallyUnblockedLeft = true;
        ice.isManuallyUnblockedRight = true;
    }
    return partner;
}

void IceTile::Unblock() {
    isManuallyUnblockedLeft = true;
    isManuallyUnblockedRight = true;
    ComputeIsAccessible();
}

void IceTile::DecreaseBlockCounter() {
    // Left goes first. The manual flag is tested too because the blocked flag stays set until the
    // next computation: with both sides blocked, two calls in a row open left and then right, and
    // a third throws.
    if (isBlockedLeft_ && !isManuallyUnblockedLeft) {
        isManuallyUnblockedLeft = true;
    } else if (isBlockedRight_ && !isManuallyUnblockedRight) {
        isManuallyUnblockedRight = true;
    } else {
        throw std::logic_error("blockedCounter already 0!");
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
