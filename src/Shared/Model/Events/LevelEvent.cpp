#include "Shared/Model/Events/LevelEvent.h"

#include "Game/Model/Levels/LevelConfig.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

bool LevelEvent::supported() const { return Game::Model::Levels::LevelConfig::LevelGroupExists(levelGroup()); }

void LevelEvent::InitFromRemote(const nlohmann::json& eventDictionary) {
    EventBase::InitFromRemote(eventDictionary);
    levelEventType = RequireText(eventDictionary, "levelEventType");
    giftType = RequireText(eventDictionary, "giftType");
}

std::string LevelEvent::ToString() const {
    return EventBase::ToString() + " of type " + levelEventType + " with gifts " + giftType;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
