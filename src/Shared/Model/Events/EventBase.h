#pragma once
// A timed event of the server, as its "getCurrentEvent" answer describes it, and the current
// event of each kind. The game asks for the current level event and orb event, keeps the
// answers in memory and claims rewards and submits scores through server functions. Every
// answer is applied on the main thread, exactly once per request.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "Engine/Core/DateTime.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class LevelEvent;
class OrbEvent;

class EventBase : public ModelBase {
public:
    // Below this map level no event is asked for: the player has none yet.
    static constexpr int MIN_LEVEL_NUMBER = 36;
    static constexpr const char* TYPE_SUFFIX = "Event";

    using ErrorCallback = std::function<void(const std::exception_ptr& error)>;
    template <typename T>
    using EventCallback = std::function<void(std::shared_ptr<T> event, bool success)>;

    bool active = false;
    Engine::DateTime startsAt{};
    Engine::DateTime joinEndsAt{};  // kept, not used by the game
    Engine::DateTime endsAt{};
    Engine::DateTime blocksUntil{};  // kept, not used by the game
    Engine::DateTime resultsAt{};
    int maxGroupSize = 0;  // kept, not used by the game
    // A group larger than this is no group the server makes.
    static constexpr int MAX_GROUP_SIZE = 100'000;

    const std::string& id() const { return *storageId(); }

    virtual bool supported() const { return true; }
    // Reads the answer's keys; throws std::runtime_error when one is missing, has another
    // type or does not fit its field, so a broken answer never becomes a half-filled event.
    virtual void InitFromRemote(const nlohmann::json& eventDictionary);
    virtual std::string ToString() const;

    // Against the clock's UTC now.
    bool running() const;
    bool ended() const;
    bool canSubmit() const;
    bool waitingForResults() const;
    bool resultsAvailable() const;

    // A score submission of this event's id is in flight (the mark outlives replaced objects).
    bool submittingScore() const;

    // The class name without "Event": "Level", "Orb".
    std::string eventType() const { return GetEventType(typeid(*this)); }
    // Throws std::invalid_argument("Invalid type: <name>") for a class not ending in "Event".
    static std::string GetEventType(const std::type_info& type);
    template <typename T>
    static std::string GetEventType() {
        return GetEventType(typeid(T));
    }
    // The full name of the event class of that type word, or none.
    static std::optional<std::string> ParseEventType(const std::string& eventType);

    // The current events: the last answer of each kind, whether it succeeded, whether a query
    // is in flight, and the answers counted since start.
    static std::shared_ptr<LevelEvent> currentLevelEvent();
    static std::shared_ptr<OrbEvent> currentOrbEvent();
    static bool currentLevelEventReceived();
    static bool currentOrbEventReceived();
    static bool currentLevelEventReceiving();
    static bool currentOrbEventReceiving();
    static int initializedCount();
    // True once each kind has answered at least once; the map entry waits for it.
    static bool currentEventsInitialized();

    // Asks again for each kind whose last query failed (every kind with `force`), unless a
    // query of that kind is in flight.
    static void UpdateCurrentEvents(bool force);

    // The current event of class T, or none; (none, false) on any error. Below map level 36
    // the answer is (none, true) at once and nothing is sent.
    template <typename T>
    static void GetCurrentEvent(EventCallback<T> callback) {
        RequestCurrentEvent(typeid(T), [callback = std::move(callback)](std::shared_ptr<EventBase> event, bool success) {
            callback(std::static_pointer_cast<T>(std::move(event)), success);
        });
    }

    // The server's boolean answer; with `dryRun` it only tells whether a claim would succeed.
    void Claim(bool dryRun, std::function<void(bool)> callback, ErrorCallback onError) const;
    // Adds `score` orbs to the player's score; the answer is the player's group id. A second
    // submission of the same event while one is in flight fails at once. Each submission
    // carries an id that is kept until an answer comes, so a resent submission whose first
    // answer was lost is counted once by the server.
    void SubmitScore(int score, std::function<void(const std::string& groupId)> callback, ErrorCallback onError);

protected:
    explicit EventBase(std::string id) : ModelBase(std::move(id)) {}

    static std::string RequireText(const nlohmann::json& dictionary, const char* key);
    static bool RequireBool(const nlohmann::json& dictionary, const char* key);
    static std::int32_t RequireInteger(const nlohmann::json& dictionary, const char* key, std::int32_t min, std::int32_t max);
    static Engine::DateTime RequireTime(const nlohmann::json& dictionary, const char* key);

private:
    using AnyEventCallback = std::function<void(std::shared_ptr<EventBase> event, bool success)>;

    static void RequestCurrentEvent(const std::type_info& type, AnyEventCallback callback);
    // The event the answer describes, or none for a null answer; throws for everything the
    // query must reject.
    static std::shared_ptr<EventBase> ParseCurrentEvent(const std::type_info& type, const nlohmann::json& response);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
