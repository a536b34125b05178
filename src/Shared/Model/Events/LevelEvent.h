#pragma once
// The level event: a short map of special levels of the group "LevelEvent_<type>", played with
// level-event energy, with three gifts on the way.
#include <string>

#include "Shared/Model/Events/EventBase.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
class CurrencyShopItemBase;
}

namespace Tavorin::Tessaro::Shared::Model::Events {

class LevelEvent final : public EventBase {
public:
    static constexpr const char* LEVEL_GROUP_PREFIX = "LevelEvent_";

    explicit LevelEvent(std::string id) : EventBase(std::move(id)) {}

    std::string levelEventType;
    std::string giftType;

    std::string levelGroup() const { return LEVEL_GROUP_PREFIX + levelEventType; }

    // Only events whose levels and three gifts the game ships can be played: without a gift
    // the map popup would have nothing to hand out after its level.
    bool supported() const override;
    // The shop item "LevelEvent_<giftType>Gift_<index>", or null when the catalogue lacks it.
    // Throws std::invalid_argument("Invalid gift index: <index>") outside 1 to 3.
    Main::Model::Shop::CurrencyShopItemBase* GetGift(int index) const;
    void InitFromRemote(const nlohmann::json& eventDictionary) override;
    std::string ToString() const override;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
