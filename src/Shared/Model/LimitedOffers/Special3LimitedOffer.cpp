/*
 * Configures the offer's item, timing and first block; the item is set first because the choice of
 * blocked hours reads its purchase count.
 */
#include "Shared/Model/LimitedOffers/Special3LimitedOffer.h"

#include <chrono>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

void Special3LimitedOffer::Initialize() {
    SetShopItem(SHOP_ITEM_NAME);
    ComputeHoursBlocked();
    SetDuration(3600);
    SetAutoOpenInterval(2700);
    // The minimum time marks an offer with no block set yet; later starts find the saved time and
    // do not begin the four days again.
    if (blockedUntil() == Engine::DateTimeMin()) {
        SetBlockedUntil(Engine::Services::Clock().UtcNow() + std::chrono::days(FIRST_BLOCK_DAYS));
        Save();
    }
}

void Special3LimitedOffer::ComputeHoursBlocked() {
    if (shopItem() && shopItem()->purchasedCount() > 0) {
        SetHoursBlocked(537, 806);
    } else {
        SetHoursBlocked(134, 201);
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
