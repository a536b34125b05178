/*
 * Fills a level event from the server's answer and works out from its two type words which level
 * group and gift items it needs.
 */
#include "Shared/Model/Events/LevelEvent.h"

#include <stdexcept>

#include "Game/Model/Levels/LevelConfig.h"
#include "Main/Model/Shop/CurrencyShopItemBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

bool LevelEvent::supported() const {
    if (!Game::Model::Levels::LevelConfig::LevelGroupExists(levelGroup())) return false;
    for (int index = 1; index <= 3; ++index) {
        if (!GetGift(index)) return false;
    }
    return true;
}

// With giftType "Winter", index 2 looks up "LevelEvent_WinterGift_2". The cast gives null both for
// a missing item and for one of another class, and supported() relies on that to turn the event
// down.
Main::Model::Shop::CurrencyShopItemBase* LevelEvent::GetGift(int index) const {
    if (index < 1 || index > 3) throw std::invalid_argument("Invalid gift index: " + std::to_string(index));
    const std::string name = LEVEL_GROUP_PREFIX + giftType + "Gift_" + std::to_string(index);
    return dynamic_cast<Main::Model::Shop::CurrencyShopItemBase*>(Main::Model::Shop::ShopItem::FindByName(name));
}

void LevelEvent::InitFromRemote(const nlohmann::json& eventDictionary) {
    // The base fields are read first, then the two words from which the level group and gift names
    // are built.
    EventBase::InitFromRemote(eventDictionary);
    levelEventType = RequireText(eventDictionary, "levelEventType");
    giftType = RequireText(eventDictionary, "giftType");
}

std::string LevelEvent::ToString() const {
    return EventBase::ToString() + " of type " + levelEventType + " with gifts " + giftType;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
