/*
 * Holds at most one membership record per event class in a process-wide map keyed by the class's
 * type.
 */
#include "Shared/Model/Events/EventMember.h"

#include <map>

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

namespace {

std::map<std::type_index, std::unique_ptr<EventMember>>& eventMembersByEventType() {
    static std::map<std::type_index, std::unique_ptr<EventMember>> members;
    static const bool registered = [] {
        // Registered once, on first use; a reset destroys all records, so pointers from Find end
        // there.
        ModelRegistry::RegisterReset([] { members.clear(); });
        return true;
    }();
    (void)registered;
    return members;
}

}  // namespace

EventMember* EventMember::Find(std::type_index eventType) {
    // Looking up never creates a record; null means no membership is known.
    const auto& members = eventMembersByEventType();
    const auto it = members.find(eventType);
    return it == members.end() ? nullptr : it->second.get();
}

EventMember& EventMember::FindOrInitialize(std::type_index eventType) {
    // A new key starts with an empty pointer, filled here.
    auto& slot = eventMembersByEventType()[eventType];
    if (!slot) slot = std::make_unique<EventMember>(eventType);
    return *slot;
}

void EventMember::Delete(std::type_index eventType) { eventMembersByEventType().erase(eventType); }

}  // namespace Tavorin::Tessaro::Shared::Model::Events
