/*
 * Keeps the progress on one level event and decides which gift is due. LevelWon moves the current
 * level on, ClaimGiftIndex raises the highest level up to it and notes a gift as pending, and
 * GiftDelivered clears that note. Methods that change the progress save it before they return.
 * ResetForEventId has to tie the progress to the running event first, since levelEvent compares
 * the two ids and a claim yields nothing when they differ.
 */
#include "Game/Model/Levels/LevelEventMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

using Shared::Model::Currencies::Currency;
using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventLocal;
using Shared::Model::Events::LevelEvent;

namespace {

// Highest-level values at which gifts 1 to 3 fall due, one above the level won: winning level 3
// makes 4 the current level, and the next claim gives gift 1.
constexpr int GIFT_LEVELS[] = {4, 7, 9};

void RequireGiftIndex(int index) {
    if (index < 1 || index > 3) throw std::invalid_argument("Invalid gift index: " + std::to_string(index));
}

}  // namespace

int LevelEventMap::currentLevelNumberCapped() const { return std::min(currentLevelNumberUncapped_, LEVEL_COUNT); }

bool LevelEventMap::progressing() const {
    return EventLocal::FindOrInitializeByEventId(eventId_).introShown && maxLevelNumberUncapped_ < GIFT_LEVELS[2];
}

std::shared_ptr<LevelEvent> LevelEventMap::levelEvent() const {
    auto current = EventBase::currentLevelEvent();
    const auto& log = Shared::Model::Log::Of<LevelEventMap>();
    if (!current) {
        log.Warning("currentLevelEvent == null");
        return nullptr;
    }
    if (current->id() != eventId_) {
        log.Warning("IDs are different: " + current->id() + " != " + eventId_);
        return nullptr;
    }
    return current;
}

bool LevelEventMap::ResetForEventId(const std::string& id) {
    if (eventId_ == id) return false;
    eventId_ = id;
    currentLevelNumberUncapped_ = 1;
    maxLevelNumberUncapped_ = 0;
    // A gift of the earlier event cannot be handed out any more: its event is gone.
    pendingGiftIndex_ = 0;
    Save();
    return true;
}

void LevelEventMap::Restart() {
    // The highest level stays, so replayed levels bring no new gift until the current level passes
    // it again.
    currentLevelNumberUncapped_ = 1;
    Save();
}

void LevelEventMap::LevelWon(int levelNumber) {
    currentLevelNumberUncapped_ = levelNumber + 1;
    Save();
    auto& energy = Currency::levelEventEnergy();
    // Full energy is left alone, so a win adds nothing at the maximum.
    if (energy.value() < energy.maxValue()) energy.Increase(1, Currency::IncreaseReason::Won);
}

int LevelEventMap::ClaimGiftIndex() {
    if (!levelEvent()) {
        Shared::Model::Log::Of<LevelEventMap>().Warning("Cannot claim gift: levelEvent == null!");
        return 0;
    }
    // With current 4 and highest 3, the first call raises the highest to 4 and returns gift 1.
    // Repeats return 1 from here until GiftDelivered, and after that 0, because 4 is not above 4.
    if (pendingGiftIndex_ > 0) return pendingGiftIndex_;
    if (currentLevelNumberUncapped_ <= maxLevelNumberUncapped_) return 0;
    maxLevelNumberUncapped_ = currentLevelNumberUncapped_;
    // The raised level and its gift are stored together, so a stop in between loses neither.
    pendingGiftIndex_ = GetGiftIndexForLevel(maxLevelNumberUncapped_);
    Save();
    return pendingGiftIndex_;
}

Main::Model::Shop::CurrencyShopItemBase* LevelEventMap::ClaimGift() {
    const int index = ClaimGiftIndex();
    // A non-zero index means ClaimGiftIndex has just found the event, which this second lookup
    // relies on.
    return index == 0 ? nullptr : levelEvent()->GetGift(index);
}

void LevelEventMap::GiftDelivered() {
    if (pendingGiftIndex_ == 0) return;
    pendingGiftIndex_ = 0;
    Save();
}

bool LevelEventMap::GiftClaimed(int index) const {
    RequireGiftIndex(index);
    // Goes by the highest level alone, so a gift still pending already counts as claimed.
    return maxLevelNumberUncapped_ >= GIFT_LEVELS[index - 1];
}

int LevelEventMap::GetGiftIndexForLevel(int level) {
    for (int index = 1; index <= 3; ++index) {
        if (GIFT_LEVELS[index - 1] == level) return index;
    }
    return 0;
}

void LevelEventMap::Save() {
    SetPrefString(EVENT_ID_PREF, eventId_);
    SetPrefInt(CURRENT_LEVEL_NUMBER_PREF, currentLevelNumberUncapped_);
    SetPrefInt(MAX_LEVEL_NUMBER_PREF, maxLevelNumberUncapped_);
    SetPrefInt(PENDING_GIFT_INDEX_PREF, pendingGiftIndex_);
    ModelBase::Save();
    // Comes last so that subscribers run after the values are written.
    onSaved_.Invoke();
}

void LevelEventMap::Load() {
    eventId_ = GetPrefString(EVENT_ID_PREF, "");
    currentLevelNumberUncapped_ = GetPrefInt(CURRENT_LEVEL_NUMBER_PREF, 0);
    maxLevelNumberUncapped_ = GetPrefInt(MAX_LEVEL_NUMBER_PREF, 0);
    // A stored index outside 1 to 3 is damage; the gift it named cannot be known.
    pendingGiftIndex_ = GetPrefInt(PENDING_GIFT_INDEX_PREF, 0);
    if (pendingGiftIndex_ < 0 || pendingGiftIndex_ > 3) pendingGiftIndex_ = 0;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
