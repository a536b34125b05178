/*
 * Picks neighbouring packs to show: an index list puts the amounts in ascending order, then the
 * position nearest the largest past purchase is searched in that order.
 */
#include "Main/View/ShopPopup/PackChoice.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace Tavorin::Tessaro::Main::View::ShopPopup {

std::vector<std::size_t> PackChoice::OrderByAmount(const std::vector<int>& amounts) {
    std::vector<std::size_t> order(amounts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return amounts[a] < amounts[b]; });
    return order;
}

int PackChoice::BestPosition(const std::vector<int>& orderedAmounts, int maxPurchasedAmount) {
    if (orderedAmounts.empty()) return -1;
    int best = 0;
    long long bestDistance = -1;
    for (std::size_t i = 0; i < orderedAmounts.size(); ++i) {
        // Widened before subtracting, so that two int amounts far apart cannot overflow.
        const long long distance = std::llabs(static_cast<long long>(orderedAmounts[i]) - maxPurchasedAmount);
        // Strictly nearer only: of two as near, the first (smaller) one stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    // With 100, 500 and 1200 and a largest purchase of 1000, position 2 is nearest (200 against
    // 500) and steps back to 1, so 500 and 1200 show.
    if (best == static_cast<int>(orderedAmounts.size()) - 1) --best;
    return best;
}

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
