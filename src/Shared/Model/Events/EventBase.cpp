/*
 * Fetches the current level and orb events from the server, keeps the latest answer for each kind,
 * and sends claims and score submissions. An answer is checked field by field and becomes an event
 * object only when its type is the one asked for. The state shared by all events sits behind
 * current(), and callbacks look it up again when they run. Scores in flight are tracked there by
 * event id, so they outlast the event object that started them.
 */
#include "Shared/Model/Events/EventBase.h"

#include <limits>
#include <set>
#include <stdexcept>

#include "Engine/Core/TypeName.h"
#include "Engine/Core/JsonReader.h"
#include "Engine/Services/Services.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Database/CallCancelled.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

namespace {

using Database::CallCancelled;
using Database::SyncDatabase;

// The current event of one kind.
template <typename T>
struct CurrentEvent {
    // Null until an answer brings an event, and also after an answer of "none" or a failure.
    std::shared_ptr<T> event;
    // True when the last answer succeeded, even if it was "none".
    bool received = false;
    bool receiving = false;
    // Stays true after the first answer, failed or not, until a model reset.
    bool answered = false;
    // The last answer was "none" because the player's map level was below the events' level,
    // not the server's: it is asked again on the next map entry, so a player who climbs past
    // that level in one session gets the events without a restart.
    bool belowEventsLevel = false;
};

struct CurrentEvents {
    CurrentEvent<LevelEvent> level;
    CurrentEvent<OrbEvent> orb;
    // Counts the answers of both kinds, failures included.
    int initializedCount = 0;
    // Event ids with a score submission in flight; kept by id because every answer makes a
    // new event object.
    std::set<std::string> submitting;
};

// A model reset assigns a fresh value to the same object, so marks and events from before it are
// gone.
CurrentEvents& current() {
    static CurrentEvents state;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { state = CurrentEvents{}; });
        return true;
    }();
    (void)registered;
    return state;
}

template <typename T>
void RegisterEventClass() {
    // The check makes a repeated registration do nothing. The factory's object carries no event
    // data yet; ParseCurrentEvent fills in its id and fields.
    if (!TypeFactory<EventBase>::Has(Engine::FullTypeName<T>())) {
        TypeFactory<EventBase>::Register(Engine::FullTypeName<T>(),
                                         [] { return std::unique_ptr<EventBase>(new T(std::string())); });
    }
}

// The event classes of this module register themselves before the first lookup by name.
void RegisterEventClasses() {
    static const bool registered = [] {
        RegisterEventClass<LevelEvent>();
        RegisterEventClass<OrbEvent>();
        return true;
    }();
    (void)registered;
}

// The member pointer picks the kind, so one body serves both and the callback can find the entry
// again through current().
template <typename T>
void UpdateCurrentEvent(CurrentEvent<T> CurrentEvents::*kind, bool force) {
    auto& entry = current().*kind;
    // A request in flight blocks even a forced one. After a success only `force` or a below-level
    // answer asks again, while after a failure `received` is false and the next update retries.
    if (entry.receiving || (entry.received && !entry.belowEventsLevel && !force)) return;
    // Set before the request, because an answer may arrive within the call, as RequestCurrentEvent
    // gives below the minimum level. Set afterwards, the flag would stay on and block every later
    // update.
    entry.receiving = true;
    // Taken at request time, since the player's level may rise before the answer arrives.
    const bool belowEventsLevel =
        Map::Model::MapModel::instance().currentLevelNumberCapped() < EventBase::MIN_LEVEL_NUMBER;
    EventBase::GetCurrentEvent<T>([kind, belowEventsLevel](std::shared_ptr<T> event, bool success) {
        auto& state = current();
        auto& answered = state.*kind;
        answered.receiving = false;
        answered.received = success;
        answered.belowEventsLevel = belowEventsLevel;
        answered.answered = true;
        answered.event = std::move(event);
        ++state.initializedCount;
    });
}

// Returns the error instead of throwing it, so callers write `throw` themselves. A missing id
// reads: Broken event answer: "id" is missing.
std::runtime_error BrokenAnswer(const char* key, const std::string& problem) {
    return std::runtime_error(std::string("Broken event answer: \"") + key + "\" " + problem);
}

// The reference points into `dictionary` and is valid only as long as that lives. A key present
// with a null value passes here and is refused by the caller's type check.
const nlohmann::json& RequireKey(const nlohmann::json& dictionary, const char* key) {
    if (!dictionary.is_object()) throw std::runtime_error("Broken event answer: not a table: " + Engine::JsonForMessage(dictionary));
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) throw BrokenAnswer(key, "is missing");
    return *it;
}

// The range of times the stored "u" form and every platform's date type can hold: the years
// 1 to 9999.
constexpr std::int64_t MIN_TIME_MILLIS = -62135596800000LL;
constexpr std::int64_t MAX_TIME_MILLIS = 253402300799999LL;

}  // namespace

// Every key is required, and the first missing or malformed one throws. The object is then only
// partly filled, so it must be thrown away, as happens when the exception leaves
// ParseCurrentEvent.
void EventBase::InitFromRemote(const nlohmann::json& eventDictionary) {
    active = RequireBool(eventDictionary, "active");
    startsAt = RequireTime(eventDictionary, "startsAt");
    endsAt = RequireTime(eventDictionary, "endsAt");
    joinEndsAt = RequireTime(eventDictionary, "joinEndsAt");
    resultsAt = RequireTime(eventDictionary, "resultsAt");
    blocksUntil = RequireTime(eventDictionary, "blocksUntil");
    maxGroupSize = RequireInteger(eventDictionary, "maxGroupSize", 1, MAX_GROUP_SIZE);
}

std::string EventBase::ToString() const {
    return Engine::ShortTypeName(typeid(*this)) + " " + id() + " (active " + (active ? "true" : "false") +
           ", starts " + Engine::FormatUniversalSortable(startsAt) + ", ends " +
           Engine::FormatUniversalSortable(endsAt) + ", results " + Engine::FormatUniversalSortable(resultsAt) + ")";
}

// Both ends count as running. With start 0, end 100 and results 160, the event runs at 100, has
// ended and waits for results at 130, and has results at 160.
bool EventBase::running() const {
    const auto now = Engine::Services::Clock().UtcNow();
    return startsAt <= now && now <= endsAt;
}

bool EventBase::ended() const { return Engine::Services::Clock().UtcNow() > endsAt; }

// Scores are still accepted after the end, up to but not including resultsAt: with end 100 and
// results 160, 159 is accepted and 160 is not.
bool EventBase::canSubmit() const {
    const auto now = Engine::Services::Clock().UtcNow();
    return startsAt <= now && now < resultsAt;
}

bool EventBase::waitingForResults() const { return ended() && Engine::Services::Clock().UtcNow() < resultsAt; }

bool EventBase::resultsAvailable() const { return Engine::Services::Clock().UtcNow() >= resultsAt; }

// Looked up by id, so a newer object for the same event sees the submission too.
bool EventBase::submittingScore() const { return current().submitting.contains(id()); }

std::string EventBase::GetEventType(const std::type_info& type) {
    const std::string name = Engine::ShortTypeName(type);
    const std::string suffix = TYPE_SUFFIX;
    // A name that is nothing but the suffix is refused as well, since it would leave an empty
    // event type.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        throw std::invalid_argument("Invalid type: " + name);
    }
    return name.substr(0, name.size() - suffix.size());
}

// The reverse of GetEventType: puts the namespace and suffix back and returns the full class name,
// or none when no such class is registered.
std::optional<std::string> EventBase::ParseEventType(const std::string& eventType) {
    RegisterEventClasses();
    const std::string fullName = "Tavorin::Tessaro::Shared::Model::Events::" + eventType + TYPE_SUFFIX;
    if (!TypeFactory<EventBase>::Has(fullName)) return std::nullopt;
    return fullName;
}

std::shared_ptr<LevelEvent> EventBase::currentLevelEvent() { return current().level.event; }
std::shared_ptr<OrbEvent> EventBase::currentOrbEvent() { return current().orb.event; }
bool EventBase::currentLevelEventReceived() { return current().level.received; }
bool EventBase::currentOrbEventReceived() { return current().orb.received; }
bool EventBase::currentLevelEventReceiving() { return current().level.receiving; }
bool EventBase::currentOrbEventReceiving() { return current().orb.receiving; }
int EventBase::initializedCount() { return current().initializedCount; }

// True once both kinds have had an answer, even a failed one, so code waiting on it isn't held up
// by a server error.
bool EventBase::currentEventsInitialized() { return current().level.answered && current().orb.answered; }

void EventBase::UpdateCurrentEvents(bool force) {
    UpdateCurrentEvent(&CurrentEvents::level, force);
    UpdateCurrentEvent(&CurrentEvents::orb, force);
}

void EventBase::RequestCurrentEvent(const std::type_info& type, AnyEventCallback callback) {
    // Below the minimum level the server isn't asked. The callback runs before this method
    // returns, with no event but as a success.
    if (Map::Model::MapModel::instance().currentLevelNumberCapped() < MIN_LEVEL_NUMBER) {
        callback(nullptr, true);
        return;
    }
    // The callback keeps only the address of the type_info, which is valid until the program ends.
    SyncDatabase::instance().Call(
        "getCurrentEvent", {{"eventType", GetEventType(type)}},
        [asked = &type, callback](const nlohmann::json& response) {
            std::shared_ptr<EventBase> event;
            try {
                event = ParseCurrentEvent(*asked, response);
            } catch (const std::exception& e) {
                Log::Of<EventBase>().Exception(e);
                // A malformed answer counts as a failure, not as "no event", so the next update
                // asks again.
                callback(nullptr, false);
                return;
            }
            callback(std::move(event), true);
        },
        [callback](const std::exception_ptr& error) {
            try {
                // Rethrown so the handlers can sort it by type: a cancelled call is logged for
                // debugging only, anything else as an exception. A null pointer must not be
                // rethrown and gets an error of its own.
                if (error) std::rethrow_exception(error);
                throw std::runtime_error("getCurrentEvent failed without an error");
            } catch (const CallCancelled& e) {
                Log::Of<EventBase>().Debug(e.what());
            } catch (const std::exception& e) {
                Log::Of<EventBase>().Exception(e);
            }
            callback(nullptr, false);
        });
}

std::shared_ptr<EventBase> EventBase::ParseCurrentEvent(const std::type_info& type, const nlohmann::json& response) {
    // A null answer means there is no current event, which is a valid result.
    if (response.is_null()) return nullptr;
    const std::string receivedType = RequireText(response, "type");
    const auto className = ParseEventType(receivedType);
    if (!className) throw std::runtime_error("Cannot parse received event type: " + receivedType);
    // Checked before anything is created, so a level request can't end up with an orb event.
    if (*className != Engine::FullTypeName(type)) {
        throw std::runtime_error("Event types differ: " + *className + " != " + Engine::FullTypeName(type));
    }
    std::shared_ptr<EventBase> event = TypeFactory<EventBase>::Create(*className);
    event->SetStorageId(RequireText(response, "id"));
    event->InitFromRemote(response);
    const Log& log = Log::Of<EventBase>();
    log.Debug("Got event " + event->ToString());
    // Asked only after InitFromRemote, when the fields are filled. An unsupported event gives null
    // without an error, so RequestCurrentEvent reports it as a success with no event.
    if (!event->supported()) {
        log.Warning("Event is not supported, ignoring " + event->ToString());
        return nullptr;
    }
    return event;
}

// Passes `dryRun` on to the server and hands back its yes or no. Any answer other than a boolean
// goes to onError.
void EventBase::Claim(bool dryRun, std::function<void(bool)> callback, ErrorCallback onError) const {
    SyncDatabase::instance().Call(
        "claimEvent", {{"eventId", id()}, {"dryRun", dryRun}},
        [callback, onError](const nlohmann::json& response) {
            if (!response.is_boolean()) {
                onError(std::make_exception_ptr(std::runtime_error("claimEvent answered " + Engine::JsonForMessage(response))));
                return;
            }
            callback(response.get<bool>());
        },
        onError);
}

void EventBase::SubmitScore(int score, std::function<void(const std::string& groupId)> callback,
                            ErrorCallback onError) {
    auto& submitting = current().submitting;
    // One submission per event at a time. The second is refused at once through onError and leaves
    // the first one's mark in place.
    if (submitting.contains(id())) {
        onError(std::make_exception_ptr(std::runtime_error("Already submitting score!")));
        return;
    }
    submitting.insert(id());
    const std::string submissionId = EventLocal::FindOrInitializeByEventId(id()).BeginSubmission();
    // Answers may come after a test reset or a new current event; they find the mark by id.
    SyncDatabase::instance().Call(
        "submitEventScore", {{"eventId", id()}, {"score", score}, {"submissionId", submissionId}},
        [eventId = id(), submissionId, callback, onError](const nlohmann::json& response) {
            // Removed before either callback runs, so the callback already sees submittingScore()
            // as false and may submit again.
            current().submitting.erase(eventId);
            if (!response.is_string()) {
                // Whether the server counted it is unknown, so the submission id stays.
                onError(std::make_exception_ptr(std::runtime_error("submitEventScore answered " + Engine::JsonForMessage(response))));
                return;
            }
            // The submission is ended only here, after a text answer; the error path leaves it
            // open too.
            EventLocal::FindOrInitializeByEventId(eventId).EndSubmission(submissionId);
            callback(response.get<std::string>());
        },
        [eventId = id(), onError](const std::exception_ptr& error) {
            current().submitting.erase(eventId);
            onError(error);
        });
}

std::string EventBase::RequireText(const nlohmann::json& dictionary, const char* key) {
    const auto& value = RequireKey(dictionary, key);
    if (!value.is_string()) throw BrokenAnswer(key, "is not a text: " + Engine::JsonForMessage(value));
    return value.get<std::string>();
}

bool EventBase::RequireBool(const nlohmann::json& dictionary, const char* key) {
    const auto& value = RequireKey(dictionary, key);
    if (!value.is_boolean()) throw BrokenAnswer(key, "is not a boolean: " + Engine::JsonForMessage(value));
    return value.get<bool>();
}

std::int32_t EventBase::RequireInteger(const nlohmann::json& dictionary, const char* key, std::int32_t min, std::int32_t max) {
    const auto& value = RequireKey(dictionary, key);
    const auto whole = Engine::IntegerOf(value);
    // Both limits are allowed. As they are 32-bit themselves, a value that passes fits the cast
    // below.
    if (!whole || *whole < min || *whole > max)
        throw BrokenAnswer(key, "is not a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ": " +
                                    Engine::JsonForMessage(value));
    return static_cast<std::int32_t>(*whole);
}

// The result has whole seconds only: 1500 gives one second past the epoch.
Engine::DateTime EventBase::RequireTime(const nlohmann::json& dictionary, const char* key) {
    const auto& value = RequireKey(dictionary, key);
    const auto millis = Engine::IntegerOf(value);
    if (!millis || *millis < MIN_TIME_MILLIS || *millis > MAX_TIME_MILLIS)
        throw BrokenAnswer(key, "is not a time in milliseconds: " + Engine::JsonForMessage(value));
    return DateTimeUtil::UtcFromUnixTimeMillis(*millis);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
