#pragma once
// The player's progress on the current level event's map of 8 levels: the event it belongs
// to, the next level to play, the highest level for which gifts were handed out, and a gift
// claimed but not yet delivered. Gifts lie after levels 3, 6 and 8 (highest level 4, 7, 9).
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
class LevelEvent;
}
namespace Tavorin::Tessaro::Main::Model::Shop {
class CurrencyShopItemBase;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelEventMap final : public Shared::Model::ModelBase {
public:
    static constexpr std::string_view EVENT_ID_PREF = "eventId";
    static constexpr std::string_view CURRENT_LEVEL_NUMBER_PREF = "currentLevelNumber";
    static constexpr std::string_view MAX_LEVEL_NUMBER_PREF = "maxLevelNumber";
    static constexpr std::string_view PENDING_GIFT_INDEX_PREF = "pendingGiftIndex";
    static constexpr int LEVEL_COUNT = 8;

    static LevelEventMap& instance() { return Shared::Model::RecordInstance<LevelEventMap>::Get(); }

    const std::string& eventId() const { return eventId_; }
    int currentLevelNumberUncapped() const { return currentLevelNumberUncapped_; }
    int maxLevelNumberUncapped() const { return maxLevelNumberUncapped_; }
    int currentLevelNumberCapped() const;
    bool playedThrough() const { return maxLevelNumberUncapped_ > LEVEL_COUNT; }
    // The intro of the event was shown and not every gift was handed out.
    bool progressing() const;
    // The current level event when it is the one of this progress, else none (with a warning).
    std::shared_ptr<Shared::Model::Events::LevelEvent> levelEvent() const;

    // False when the progress already belongs to that event; else starts it over at level 1.
    bool ResetForEventId(const std::string& id);
    // Back to level 1; the highest level and the gifts handed out stay.
    void Restart();
    // Level n of the event was won: n + 1 is next, and one level-event energy comes back.
    void LevelWon(int levelNumber);

    // Moves the highest level up to the current one and returns the gift index reached there
    // (1 to 3), or 0 for none. A gift claimed earlier but not yet delivered comes first: it
    // stays pending, across restarts, until GiftDelivered.
    int ClaimGiftIndex();
    // The shop item of ClaimGiftIndex's gift (the event's GetGift), or none.
    Main::Model::Shop::CurrencyShopItemBase* ClaimGift();
    int pendingGiftIndex() const { return pendingGiftIndex_; }
    // The gift popup has delivered the pending gift.
    void GiftDelivered();
    // Throws std::invalid_argument("Invalid gift index: <index>") outside 1 to 3.
    bool GiftClaimed(int index) const;
    // 1 for level 4, 2 for level 7, 3 for level 9, else 0.
    static int GetGiftIndexForLevel(int level);

    // Raised after every save.
    Engine::Event<>& OnSaved() { return onSaved_; }

    void Save() override;
    void Load() override;

private:
    friend class Shared::Model::RecordInstance<LevelEventMap>;
    LevelEventMap() : ModelBase(std::nullopt) {}

    std::string eventId_;
    int currentLevelNumberUncapped_ = 0;
    int maxLevelNumberUncapped_ = 0;
    int pendingGiftIndex_ = 0;
    Engine::Event<> onSaved_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
