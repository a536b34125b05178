/*
 * Creates the game's limited offers once, on first demand, in a fixed order that is also the order
 * in which they are listed.
 */
#include "Shared/Model/LimitedOffers/LimitedOfferConfig.h"

#include "Shared/Model/LimitedOffers/Special3LimitedOffer.h"
#include "Shared/Model/LimitedOffers/WeeklyEnergyLimitedOffer.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {
namespace {
bool& initializedFlag() {
    static bool flag = false;
    static const bool registered = [] {
        // The offer registry is emptied by a reset as well; without clearing the flag,
        // InitializeAll would return early and lookups would throw.
        ModelRegistry::RegisterReset([] { initializedFlag() = false; });
        return true;
    }();
    (void)registered;
    return flag;
}
}  // namespace

void LimitedOfferConfig::InitializeAll() {
    if (initializedFlag()) return;
    // Set before the offers are created, so a lookup made during their setup does not start
    // creating them again.
    initializedFlag() = true;
    LimitedOffer::Create<WeeklyEnergyLimitedOffer>();
    LimitedOffer::Create<Special3LimitedOffer>();
}

bool LimitedOfferConfig::initialized() { return initializedFlag(); }

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
