#pragma once
// Creates the game's limited offers, once per process, in a fixed order.
namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

class LimitedOfferConfig {
public:
    // The weekly energy offer, then the Special3 offer. Later calls do nothing, also after a
    // failed first call, which is not retried.
    static void InitializeAll();
    static bool initialized();
};

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
