/*
 * Runs the spin cycle of a wheel and keeps its state in the store. Spin() draws a slice, takes the
 * diamonds, sets the next due time and saves the slice's index; DeliverPendingItem() later turns
 * that index into the prize, and a further Spin() does so first if it is still waiting. Load()
 * brings both saved values into their valid range before the wheel is used. Spin() itself tests
 * the price; level and due time are answered by available().
 */
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortuneConfig.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {
namespace {
using Shared::Model::EnumUtil;
using Shared::Model::Currencies::Currency;

const Shared::Model::Log& log() { return Shared::Model::Log::Of<WheelOfFortune>(); }

Engine::DateTime Now() { return Engine::Services::Clock().UtcNow(); }
}  // namespace

WheelOfFortune& WheelOfFortune::FindByMode(Mode mode) {
    const auto& byMode = WheelOfFortuneConfig::table().Get().wheelsOfFortuneByMode;
    const auto it = byMode.find(mode);
    if (it == byMode.end()) throw std::runtime_error(EnumUtil::Name(mode) + " not found");
    // The map holds plain pointers; the wheel itself stays owned by the table's `wheels` vector.
    return *it->second;
}

bool WheelOfFortune::anyAvailable() {
    for (const auto& wheel : WheelOfFortuneConfig::table().current().wheels)
        if (wheel->available()) return true;
    return false;
}

WheelOfFortune::WheelOfFortune(Mode mode, std::int32_t spinInterval, std::int32_t diamondsPrice,
                               std::vector<WheelOfFortuneItem> items)
    : ModelBase(EnumUtil::Name(mode)),
      mode_(mode),
      spinInterval_(spinInterval),
      diamondsPrice_(diamondsPrice),
      items_(std::move(items)) {}

bool WheelOfFortune::unlocked() const {
    const int level = Map::Model::MapModel::instance().currentLevelNumberUncapped();
    // At level 20, for example, the free wheel (14) is unlocked and the premium wheel (24) is not.
    return level >= (mode_ == Mode::Free ? FREE_UNLOCK_LEVEL : PREMIUM_UNLOCK_LEVEL);
}

bool WheelOfFortune::available() const { return unlocked() && Now() >= nextSpinAt_; }

std::int32_t WheelOfFortune::secondsUntilNextSpin() const {
    const std::int64_t millis = (nextSpinAt_ - Now()).count();
    if (millis <= 0) return 0;
    // Nearest whole second, halves to the even one.
    std::int64_t seconds = millis / 1000;
    // 2500 ms leaves 2 with rest 500 and stays 2, since 2 is even; 3500 ms becomes 4. With 400 ms
    // left the result is already 0 while available() still waits for the exact time.
    const std::int64_t rest = millis % 1000;
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t WheelOfFortune::totalWeight() const {
    std::int64_t total = 0;
    for (const auto& item : items_) total += item.weight;
    return total;
}

const WheelOfFortuneItem& WheelOfFortune::ItemFor(std::int64_t r) const {
    std::int64_t runningSum = 0;
    for (const auto& item : items_) {
        runningSum += item.weight;
        // The strict comparison keeps a slice of weight 0 from being drawn. With weights 10, 0,
        // 30, r = 9 gives slice 0 and r = 10 gives slice 2, because the sum after slice 1 is still
        // 10.
        if (r < runningSum) return item;
    }
    throw std::logic_error("Impossible!");
}

const WheelOfFortuneItem& WheelOfFortune::Spin() {
    // Checked before anything happens: a refused spin pays, draws and moves nothing.
    if (diamondsPrice_ > 0 && Currency::diamonds().value() < diamondsPrice_) {
        throw std::runtime_error("Not enough diamonds!");
    }
    if (pendingItem()) {
        log().Warning("Delivering the undelivered prize of the last " + EnumUtil::Name(mode_) + " spin first");
        DeliverPendingItem();
    }
    // The draw comes before the payment, so a table that cannot draw never costs diamonds.
    const auto total = totalWeight();
    // The upper limit protects the cast to int below; a wrapped total would give the draw a wrong
    // range.
    if (total <= 0 || total > std::numeric_limits<std::int32_t>::max()) throw std::logic_error("Impossible!");
    const auto& item = ItemFor(Engine::Services::SharedRandom().Range(0, static_cast<int>(total)));
    // A payment refused here throws before the due time and the pending index change, so the wheel
    // stays as it was.
    if (diamondsPrice_ > 0 && !Currency::diamonds().Pay(diamondsPrice_, Currency::PayReason::WheelOfFortune)) {
        throw std::runtime_error("Not enough diamonds!");
    }
    nextSpinAt_ = Now() + std::chrono::seconds(spinInterval_);
    // The index must equal the slice's position in items_, because pendingItem() uses it as a
    // subscript. It is saved together with the due time, so a restart finds both or neither of
    // them changed by this spin.
    pendingItemIndex_ = item.indexOnWheel;
    Save();
    return item;
}

const WheelOfFortuneItem* WheelOfFortune::pendingItem() const {
    // Covers -1 for no prize as well as a stored index past the end of items_.
    if (pendingItemIndex_ < 0 || pendingItemIndex_ >= static_cast<int>(items_.size())) return nullptr;
    return &items_[static_cast<std::size_t>(pendingItemIndex_)];
}

const WheelOfFortuneItem* WheelOfFortune::DeliverPendingItem() {
    const WheelOfFortuneItem* item = pendingItem();
    if (!item) return nullptr;
    Shop::ShopItem* prize = item->shopItem();
    // Thrown before the index is cleared, so a prize the catalogue does not know stays pending.
    if (!prize) throw std::runtime_error("Invalid shopItem: " + item->shopItemName);
    // Cleared unflushed first: the prize's own save flushes the store, so the cleared slice and
    // the prize reach the disk in one write and a crash can neither lose nor double it.
    pendingItemIndex_ = NO_PENDING_ITEM;
    SetPrefInt(PENDING_ITEM_INDEX_PREF, NO_PENDING_ITEM);
    try {
        prize->Deliver();
    } catch (...) {
        // `item` points into items_, not at the index, so it is still valid after the clearing and
        // can supply the old value.
        pendingItemIndex_ = item->indexOnWheel;
        SetPrefInt(PENDING_ITEM_INDEX_PREF, pendingItemIndex_);
        throw;
    }
    Save();
    log().Debug("Delivered " + item->shopItemName + " of the " + EnumUtil::Name(mode_) + " wheel");
    return item;
}

void WheelOfFortune::Load() {
    const auto now = Now();
    // The latest due time that makes sense now; both corrections below fall back to it.
    const auto latest = now + std::chrono::seconds(spinInterval_);
    nextSpinAt_ = GetPrefDateTime(NEXT_SPIN_AT_PREF, Engine::DateTimeMin());
    pendingItemIndex_ = GetPrefInt(PENDING_ITEM_INDEX_PREF, NO_PENDING_ITEM);
    // A table that has become shorter can cause this: a saved index 7 means nothing on a wheel of
    // 6 slices.
    if (pendingItemIndex_ != NO_PENDING_ITEM && !pendingItem()) {
        log().Warning("Dropping a pending slice " + std::to_string(pendingItemIndex_) + " the " +
                      EnumUtil::Name(mode_) + " wheel does not have");
        pendingItemIndex_ = NO_PENDING_ITEM;
    }
    if (nextSpinAt_ == Engine::DateTimeMin()) {
        // The first look: the wheel becomes due one interval from now.
        nextSpinAt_ = latest;
        Save();
    } else if (nextSpinAt_ > latest) {
        // The clock was set back after a spin: never wait longer than one interval from now.
        log().Warning("Next spin of the " + EnumUtil::Name(mode_) + " wheel was beyond one interval; moved to " +
                      Engine::FormatUniversalSortable(latest));
        nextSpinAt_ = latest;
        Save();
    }
}

void WheelOfFortune::Save() {
    SetPrefDateTime(NEXT_SPIN_AT_PREF, nextSpinAt_);
    SetPrefInt(PENDING_ITEM_INDEX_PREF, pendingItemIndex_);
    ModelBase::Save();
}

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
