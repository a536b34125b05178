#pragma once
// Diamonds collected by won map levels: 10 a win up to 100, bought out once through the shop
// item "PiggyBank". Wins while full are counted, and after 30 of them the bank stops.
#include <string_view>

#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model {

class PiggyBank final : public ModelBase {
public:
    static constexpr std::string_view DIAMONDS_AMOUNT_PREF = "DiamondsAmount";
    static constexpr std::string_view COLLECTED_FULL_COUNT_PREF = "CollectedFullCount";
    static constexpr int INCREASE_DIAMONDS_AMOUNT = 10;
    static constexpr int MIN_DIAMONDS_AMOUNT = 40;
    static constexpr int MAX_DIAMONDS_AMOUNT = 100;
    // Wins counted while full after which the bank no longer collects.
    static constexpr int MAX_COLLECTED_FULL_COUNT = 30;
    // The bank opens once the map's current level is past this one.
    static constexpr int UNLOCK_AFTER_LEVEL_NUMBER = 9;

    static PiggyBank& instance() { return RecordInstance<PiggyBank>::Get(); }

    int diamondsAmount() const { return diamondsAmount_; }
    int collectedFullCount() const { return collectedFullCount_; }

    bool unlocked() const;
    bool canCollect() const;
    bool isFull() const { return diamondsAmount_ >= MAX_DIAMONDS_AMOUNT; }
    // From here the popup's buy button is enabled.
    bool enoughCollected() const { return diamondsAmount_ >= MIN_DIAMONDS_AMOUNT; }

    // One counted win: 10 diamonds more, or one more win while full. It does not save: the
    // win sequence saves right after it.
    void Collect();

    void Save() override;
    void Load() override;

private:
    friend class RecordInstance<PiggyBank>;
    PiggyBank() : ModelBase(std::nullopt) {}

    int diamondsAmount_ = 0;
    int collectedFullCount_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model
