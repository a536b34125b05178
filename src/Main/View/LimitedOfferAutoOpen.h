#pragma once
// Whether a limited offer opens by itself now: never while a tutorial runs, and only when the
// offer is on sale and its auto-open interval has passed; a yes stores the time, so the next
// ask within the interval is a no.
#include <string>

namespace Tavorin::Tessaro::Main::View {

class LimitedOfferAutoOpen {
public:
    // `limitedOfferClassName`: "WeeklyEnergyLimitedOffer", "Special3LimitedOffer".
    static bool ShouldAutoOpen(const std::string& limitedOfferClassName);
};

}  // namespace Tavorin::Tessaro::Main::View
