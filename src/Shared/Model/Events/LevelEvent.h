#pragma once
// The level event: a short map of special levels of the group "LevelEvent_<type>", played with
// level-event energy, with three gifts on the way.
#include <string>

#include "Shared/Model/Events/EventBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class LevelEvent final : public EventBase {
public:
    static constexpr const char* LEVEL_GROUP_PREFIX = "LevelEvent_";

    explicit LevelEvent(std::string id) : EventBase(std::move(id)) {}

    std::string levelEventType;
    std::string giftType;

    std::string levelGroup() const { return LEVEL_GROUP_PREFIX + levelEventType; }

    // Only events whose levels the game ships can be played.
    bool supported() const override;
    void InitFromRemote(const nlohmann::json& eventDictionary) override;
    std::string ToString() const override;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
