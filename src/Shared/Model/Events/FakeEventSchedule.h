#pragma once
// The events the fake event server runs, counted from the player's first run: a "Spring"
// level event of 3 days and an orb event of 2 days (results 30 minutes after its end) start
// at once; a "Winter" level event follows the spring one. Each stays the current event of its
// kind for an hour after its end (the orb event until a day after it), so ended events can be
// claimed. The orb group holds the player and nine rivals whose scores grow on a fixed curve.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class FakeEventSchedule {
public:
    struct ScheduledEvent {
        std::string type;  // "Level" or "Orb"
        std::string id;
        Engine::DateTime startsAt;
        Engine::DateTime endsAt;
        Engine::DateTime resultsAt;
        Engine::DateTime currentUntil;  // the event's "blocksUntil"
        std::string levelEventType;     // level events only; also the gift type
    };
    struct Rival {
        std::string userId;
        int orbsPerHour;
    };

    explicit FakeEventSchedule(Engine::DateTime firstRunAt);

    // The event of that kind that is current at `now`, or none.
    std::optional<ScheduledEvent> CurrentEvent(const std::string& type, Engine::DateTime now) const;
    // The first event of that kind, whatever the time.
    const ScheduledEvent& FirstEvent(const std::string& type) const;
    const ScheduledEvent* FindById(const std::string& id) const;
    // The "getCurrentEvent" answer for the event.
    static nlohmann::json Answer(const ScheduledEvent& event);

    static std::string GroupIdOf(const ScheduledEvent& event) { return event.id + "-group"; }
    static const std::vector<Rival>& rivals();
    // A rival's score at `now`: its hourly orbs over the hours the event has run.
    static int RivalScore(const Rival& rival, const ScheduledEvent& event, Engine::DateTime now);

private:
    std::vector<ScheduledEvent> events_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
