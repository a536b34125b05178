/*
 * Counts wins in two stored numbers: diamonds until the bank is full, then wins while full.
 * Collect does not test canCollect itself.
 */
#include "Shared/Model/PiggyBank.h"

#include "Map/Model/MapModel.h"

namespace Tavorin::Tessaro::Shared::Model {

bool PiggyBank::unlocked() const {
    return Map::Model::MapModel::instance().currentLevelNumberUncapped() > UNLOCK_AFTER_LEVEL_NUMBER;
}

bool PiggyBank::canCollect() const { return unlocked() && collectedFullCount_ < MAX_COLLECTED_FULL_COUNT; }

void PiggyBank::Collect() {
    // From 0, ten calls reach 100 diamonds; the eleventh is the first to raise the full count.
    if (isFull()) {
        ++collectedFullCount_;
    } else {
        diamondsAmount_ += INCREASE_DIAMONDS_AMOUNT;
    }
}

void PiggyBank::Save() {
    SetPrefInt(DIAMONDS_AMOUNT_PREF, diamondsAmount_);
    SetPrefInt(COLLECTED_FULL_COUNT_PREF, collectedFullCount_);
    ModelBase::Save();
}

void PiggyBank::Load() {
    diamondsAmount_ = GetPrefInt(DIAMONDS_AMOUNT_PREF, 0);
    collectedFullCount_ = GetPrefInt(COLLECTED_FULL_COUNT_PREF, 0);
}

}  // namespace Tavorin::Tessaro::Shared::Model
