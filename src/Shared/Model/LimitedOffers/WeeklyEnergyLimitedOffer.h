#pragma once
// The weekly energy offer: the shop item "SpecialEnergy" for a day, never while infinite energy
// runs (the player would not need it). It starts no window of its own.
#include "Shared/Model/LimitedOffers/LimitedOffer.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

class WeeklyEnergyLimitedOffer final : public LimitedOffer {
public:
    static constexpr const char* STORAGE_ID = "WeeklyEnergy";
    static constexpr const char* SHOP_ITEM_NAME = "SpecialEnergy";

    bool available() const override;
    bool Activate() override { return false; }

protected:
    void Initialize() override;

private:
    friend class LimitedOffer;
    WeeklyEnergyLimitedOffer() : LimitedOffer(STORAGE_ID) {}
};

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
