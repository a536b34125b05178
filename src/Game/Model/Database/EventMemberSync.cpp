/*
 * Brings the player's event memberships from the cloud to the device and starts a score sync for
 * each group they name. The storage id is an event word, which ParseEventClass turns into one of
 * the listed event classes; that class is the key of the local record. The group syncs are owned
 * here and live until the last subscriber has left.
 */
#include "Game/Model/Database/EventMemberSync.h"

#include <algorithm>
#include <typeinfo>

#include "Engine/Core/TypeName.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::RecordSyncer;
using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventMember;

namespace {

// The event classes that have memberships.
const std::type_info* const EVENT_CLASSES[] = {&typeid(Shared::Model::Events::LevelEvent),
                                               &typeid(Shared::Model::Events::OrbEvent)};

}  // namespace

EventMemberSync::EventMemberSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                                 Shared::Model::Database::RealtimeDatabase& database)
    : SyncCollectionBase(syncDatabase, database) {}

EventMemberSync::~EventMemberSync() = default;

// The count is read before the base class gives up a subscription. With two subscribers the first
// call leaves the group syncs running and the second stops them.
void EventMemberSync::Unsubscribe() {
    const bool last = subscriptionCount() == 1;
    SyncCollectionBase::Unsubscribe();
    if (last) StopGroupScoreSyncs();
}

void EventMemberSync::StopGroupScoreSyncs() {
    // Each sync is unsubscribed before the clear below destroys it.
    for (auto& sync : eventGroupScoreSyncs_) sync->Unsubscribe();
    eventGroupScoreSyncs_.clear();
}

// The word is first turned into a full class name, then matched against the listed classes. A
// known event class that is not in the list still gives none, so a new class with memberships must
// be added there.
std::optional<EventMemberSync::EventClass> EventMemberSync::ParseEventClass(const std::string& eventWord) {
    const auto className = EventBase::ParseEventType(eventWord);
    if (!className) return std::nullopt;
    for (const auto* type : EVENT_CLASSES) {
        if (Engine::FullTypeName(*type) == *className) return EventClass{std::type_index(*type), Engine::ShortTypeName(*type)};
    }
    return std::nullopt;
}

std::string EventMemberSync::EventClassName(std::type_index type) {
    for (const auto* eventClass : EVENT_CLASSES) {
        if (std::type_index(*eventClass) == type) return Engine::ShortTypeName(*eventClass);
    }
    // For a class outside the list the text is whatever the compiler's type_info gives, good
    // enough for a log line but not as a key.
    return type.name();
}

// Nothing is offered for pushing, as the server alone writes memberships.
std::vector<EventMember*> EventMemberSync::FindAllRecordsForRemoteUpdate() { return {}; }

EventMember* EventMemberSync::FindOrInitializeRecord(const std::string& storageId) {
    const auto eventClass = ParseEventClass(storageId);
    // An unknown event word gives null instead of a new record.
    if (!eventClass) return nullptr;
    return &EventMember::FindOrInitialize(eventClass->type);
}

void EventMemberSync::DeleteRecord(const std::string& storageId) {
    const auto eventClass = ParseEventClass(storageId);
    if (!eventClass) {
        log().Warning("Cannot delete event membershop for event type: " + storageId);
        return;
    }
    EventMember::Delete(eventClass->type);
}

DatabaseReference EventMemberSync::GetUserRecordReference() {
    return DatabaseLocations::UserRecordLocation(database(), TABLE_NAME, firebaseSyncDatabase().userId());
}

void EventMemberSync::InitializeRecordFromAttributes(EventMember& record, const nlohmann::json& attributes) {
    // A missing key and a JSON null both count as no value, so eventId becomes empty while groupId
    // stays unset.
    const auto text = [&attributes](const char* key) -> std::optional<std::string> {
        const auto found = attributes.find(key);
        if (found == attributes.end() || found->is_null()) return std::nullopt;
        return found->get<std::string>();
    };
    record.eventId = text(EventMember::EVENT_ID_PREF).value_or("");
    record.groupId = text(EventMember::GROUP_ID_PREF);
    const auto claimed = attributes.find(EventMember::CLAIMED_PREF);
    // Just a JSON true counts as claimed; a missing key, a null or the number 1 gives false.
    record.claimed = claimed != attributes.end() && claimed->is_boolean() && claimed->get<bool>();
    log().Debug("Initialzed EventMember " + EventClassName(record.eventType) + " in group " +
                record.groupId.value_or(""));
    if (!record.groupId) return;
    // Two memberships that name the same group share one score sync; a second one would subscribe
    // to the same scores twice.
    const auto started = std::any_of(eventGroupScoreSyncs_.begin(), eventGroupScoreSyncs_.end(),
                                     [&record](const auto& sync) { return sync->groupId() == *record.groupId; });
    if (started) return;
    // The sync is in the list before it subscribes, so the check above finds it from then on. The
    // unique_ptr keeps its address stable when the vector grows.
    eventGroupScoreSyncs_.push_back(
        std::make_unique<EventGroupScoreSync>(firebaseSyncDatabase(), database(), *record.groupId));
    eventGroupScoreSyncs_.back()->Subscribe();
}

void EventMemberSync::SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& /*attributes*/,
                                     EventMember& record) {
    log().Debug("Synced EventMember " + EventClassName(record.eventType));
    recordSyncer.SyncAttributeFromRemote<std::string>(EventMember::EVENT_ID_PREF);
    recordSyncer.SyncAttributeFromRemote<std::string>(EventMember::GROUP_ID_PREF);
    recordSyncer.SyncAttributeFromRemote<bool>(EventMember::CLAIMED_PREF);
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
