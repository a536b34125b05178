#pragma once
// Which two packs of a kind the shop shows at first: the pack whose amount lies nearest the
// largest one the player ever bought and the next bigger one. A player who never bought sees
// the two smallest; one whose largest purchase was the biggest pack, the two biggest.
#include <cstddef>
#include <vector>

namespace Tavorin::Tessaro::Main::View::ShopPopup {

struct PackChoice {
    // The positions of `amounts` ordered by amount, ascending; equal amounts keep their order.
    static std::vector<std::size_t> OrderByAmount(const std::vector<int>& amounts);
    // In amounts ordered ascending: the first position of the smallest distance to
    // `maxPurchasedAmount` (ties go to the smaller amount), one back when it is the last, so
    // that it and the one after it are the two shown. A single pack gives -1 (only position 0
    // then shows); none gives -1 and shows nothing.
    static int BestPosition(const std::vector<int>& orderedAmounts, int maxPurchasedAmount);
    // Whether the pack at `position` shows beside `best`.
    static bool Shown(int position, int best) { return position == best || position == best + 1; }
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
