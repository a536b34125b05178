#pragma once
// The player's membership in the current event of one class, as the cloud reports it: the
// event, the player's group and whether the reward was claimed. Kept in memory only.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class EventMember final : public ModelBase {
public:
    // Field names of the cloud record.
    static constexpr const char* EVENT_ID_PREF = "eventId";
    static constexpr const char* GROUP_ID_PREF = "groupId";
    static constexpr const char* CLAIMED_PREF = "claimed";

    explicit EventMember(std::type_index eventType) : ModelBase(std::nullopt), eventType(eventType) {}

    const std::type_index eventType;
    std::string eventId;
    std::optional<std::string> groupId;
    bool claimed = false;

    static EventMember* Find(std::type_index eventType);
    static EventMember& FindOrInitialize(std::type_index eventType);
    static void Delete(std::type_index eventType);

    template <typename T>
    static EventMember* Find() {
        return Find(typeid(T));
    }
    template <typename T>
    static EventMember& FindOrInitialize() {
        return FindOrInitialize(typeid(T));
    }
    template <typename T>
    static void Delete() {
        Delete(typeid(T));
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
