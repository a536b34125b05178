#pragma once
// The Special3 offer: the diamonds pack "Special3" for an hour. After a purchase it blocks much
// longer, and a first run blocks it for four days so new players meet the regular shop first.
// It starts no window of its own.
#include "Shared/Model/LimitedOffers/LimitedOffer.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

class Special3LimitedOffer final : public LimitedOffer {
public:
    static constexpr const char* STORAGE_ID = "Special3";
    static constexpr const char* SHOP_ITEM_NAME = "Special3";
    static constexpr int FIRST_BLOCK_DAYS = 4;

    bool Activate() override { return false; }
    // 134 to 201 hours while the item was never bought, else 537 to 806.
    void ComputeHoursBlocked();

protected:
    void Initialize() override;

private:
    friend class LimitedOffer;
    Special3LimitedOffer() : LimitedOffer(STORAGE_ID) {}
};

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
