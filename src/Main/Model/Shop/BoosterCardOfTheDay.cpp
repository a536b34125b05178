/*
 * Keeps one stored record of the booster on offer, the end of its period and the number of cards
 * taken from it. Load reads the record and hands it to Validate, which draws a new booster when
 * the period is over; DeliverCard gives a card, counts it and validates again. Validate and
 * DeliverCard each save what they change, so the stored record follows the fields.
 */
#include "Main/Model/Shop/BoosterCardOfTheDay.h"

#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;

BoosterCardOfTheDay& BoosterCardOfTheDay::instance() { return Shared::Model::RecordInstance<BoosterCardOfTheDay>::Get(); }

bool BoosterCardOfTheDay::available() const {
    if (boosterName_ == BoosterName::None) return false;
    const Booster* booster = Booster::FindByName(boosterName_);
    return collectedCount_ < MAX_COLLECTED_COUNT && booster && booster->missingCardsForMaxLevel() > 0;
}

void BoosterCardOfTheDay::Validate() {
    const auto now = Engine::Services::Clock().UtcNow();
    // The end moment itself still belongs to the period, and NO_ENDS_AT means that none runs.
    if (endsAt_ != NO_ENDS_AT && now <= endsAt_) return;
    endsAt_ = now + std::chrono::hours(INTERVAL_HOURS);
    std::vector<Booster*> candidates;
    for (Booster* booster : Booster::FindAll())
        if (!booster->locked() && !booster->maxLevelReached()) candidates.push_back(booster);
    if (candidates.empty()) {
        // With no unlocked booster below its top level there is no period to wait for, so the next
        // Validate draws again.
        endsAt_ = NO_ENDS_AT;
        boosterName_ = BoosterName::None;
    } else {
        boosterName_ = candidates[static_cast<std::size_t>(
                                      Engine::Services::SharedRandom().Range(0, static_cast<int>(candidates.size())))]
                           ->name();
    }
    collectedCount_ = 0;
    Save();
}

void BoosterCardOfTheDay::DeliverCard() {
    if (collectedCount_ >= MAX_COLLECTED_COUNT) return;
    Booster* booster = Booster::FindByName(boosterName_);
    if (booster && !booster->maxLevelReached()) {
        booster->SetCards(booster->cards() + 1);
        booster->Save();
        ++collectedCount_;
        Save();
    }
    // If the period ended before this delivery, the card still went to the old booster, and the
    // new period then starts at a count of zero.
    Validate();
}

void BoosterCardOfTheDay::Save() {
    SetPrefDateTime(ENDS_AT_PREF, endsAt_);
    SetPrefEnum(BOOSTER_NAME_PREF, boosterName_);
    SetPrefInt(COLLECTED_COUNT_PREF, collectedCount_);
    ModelBase::Save();
}

void BoosterCardOfTheDay::Load() {
    endsAt_ = GetPrefDateTime(ENDS_AT_PREF, NO_ENDS_AT);
    boosterName_ = GetPrefEnum(BOOSTER_NAME_PREF, BoosterName::None);
    collectedCount_ = GetPrefInt(COLLECTED_COUNT_PREF, 0);
    // A period that ended while the game was closed starts over as soon as the card is read.
    Validate();
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
