#pragma once
// A wheel of fortune: the free wheel spins once per interval, the premium wheel for diamonds.
// A spin draws a slice by weight, pays, restarts the interval and keeps the drawn slice as the
// wheel's pending prize until it is delivered, so a popup closed mid-spin or an app stopped
// before the wheel came to rest still gives the prize, once, at the next opening.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Main/Model/WheelsOfFortune/WheelOfFortuneItem.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {

class WheelOfFortune final : public Shared::Model::ModelBase {
public:
    enum class Mode { Free, Premium };

    static constexpr std::string_view NEXT_SPIN_AT_PREF = "NextSpinAt";
    // The slice drawn by the last spin and not yet delivered; -1 for none.
    static constexpr std::string_view PENDING_ITEM_INDEX_PREF = "PendingItemIndex";
    static constexpr int NO_PENDING_ITEM = -1;
    static constexpr int FREE_UNLOCK_LEVEL = 14;
    static constexpr int PREMIUM_UNLOCK_LEVEL = 24;

    // Reads the wheel table first when needed; throws "<Mode> not found" for a mode it lacks
    // and the table's load error when it was refused.
    static WheelOfFortune& FindByMode(Mode mode);
    // Whether any wheel read so far is available; never reads the table itself.
    static bool anyAvailable();

    WheelOfFortune(Mode mode, std::int32_t spinInterval, std::int32_t diamondsPrice,
                   std::vector<WheelOfFortuneItem> items);

    Mode mode() const { return mode_; }
    std::int32_t spinInterval() const { return spinInterval_; }
    std::int32_t diamondsPrice() const { return diamondsPrice_; }
    const std::vector<WheelOfFortuneItem>& items() const { return items_; }
    Engine::DateTime nextSpinAt() const { return nextSpinAt_; }

    bool unlocked() const;
    bool available() const;
    // Whole seconds until the next spin, halves rounded to even; never below 0.
    std::int32_t secondsUntilNextSpin() const;

    // Pays (premium), draws a slice, restarts the interval and keeps the slice as the pending
    // prize. Throws "Not enough diamonds!" with nothing paid, drawn or moved. A prize still
    // pending from an earlier spin is delivered first, so none is lost.
    const WheelOfFortuneItem& Spin();
    // The slice whose weights' running sum first passes `r` (0 <= r < total weight).
    const WheelOfFortuneItem& ItemFor(std::int64_t r) const;

    const WheelOfFortuneItem* pendingItem() const;
    // Gives the pending prize (without payment) and clears it in the same store write; null
    // when nothing is pending. A delivery that throws leaves the prize pending.
    const WheelOfFortuneItem* DeliverPendingItem();

    void Load() override;
    void Save() override;

protected:
    std::string GetStorageName() const override { return "WheelOfFortune"; }

private:
    std::int64_t totalWeight() const;

    Mode mode_;
    std::int32_t spinInterval_;
    std::int32_t diamondsPrice_;
    std::vector<WheelOfFortuneItem> items_;
    Engine::DateTime nextSpinAt_ = Engine::DateTimeMin();
    int pendingItemIndex_ = NO_PENDING_ITEM;
};

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Main::Model::WheelsOfFortune::WheelOfFortune::Mode> {
    static constexpr std::array<std::string_view, 2> names = {"Free", "Premium"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
