/*
 * Lays out three events relative to the player's first run and answers questions about them for a
 * given time. The constructor fixes all dates and ids; the lookups then only read the list, and
 * Answer turns an entry into the server's JSON form. Rival scores are computed from the clock, so
 * they need no storage.
 */
#include "Shared/Model/Events/FakeEventSchedule.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

namespace {

using namespace std::chrono_literals;
constexpr std::chrono::milliseconds HOUR = 1h;
constexpr std::chrono::milliseconds DAY = 24h;

// Whole seconds of the first run: 1700000000123 ms gives "1700000000". The same first run
// therefore yields the same ids after a restart, which saved claims and scores depend on.
std::string IdSuffix(Engine::DateTime firstRunAt) { return std::to_string(DateTimeUtil::UnixTimeMillis(firstRunAt) / 1000); }

}  // namespace

FakeEventSchedule::FakeEventSchedule(Engine::DateTime firstRunAt) {
    const auto suffix = IdSuffix(firstRunAt);
    const auto springEnd = firstRunAt + 3 * DAY;
    // In hours from the first run, spring ends at 72 and stays current until 73, when winter
    // starts; winter ends at 145 and stays current until 146. The orb event ends at 48 and stays
    // current until 72.
    const auto winterStart = springEnd + HOUR;
    const auto winterEnd = winterStart + 3 * DAY;
    const auto orbEnd = firstRunAt + 2 * DAY;
    events_ = {
        {"Level", "level-spring-" + suffix, firstRunAt, springEnd, springEnd, springEnd + HOUR, "Spring"},
        {"Level", "level-winter-" + suffix, winterStart, winterEnd, winterEnd, winterEnd + HOUR, "Winter"},
        {"Orb", "orb-" + suffix, firstRunAt, orbEnd, orbEnd + 30min, orbEnd + DAY, ""},
    };
}

std::optional<FakeEventSchedule::ScheduledEvent> FakeEventSchedule::CurrentEvent(const std::string& type,
                                                                               Engine::DateTime now) const {
    // The start is not checked: the list is in time order and winter starts exactly when spring
    // stops being current. At hour 73 sharp the answer is winter.
    for (const auto& event : events_) {
        if (event.type == type && now < event.currentUntil) return event;
    }
    return std::nullopt;
}

const FakeEventSchedule::ScheduledEvent& FakeEventSchedule::FirstEvent(const std::string& type) const {
    for (const auto& event : events_) {
        if (event.type == type) return event;
    }
    throw std::invalid_argument("No scheduled event of type " + type);
}

// The pointer refers into this schedule's list and is valid as long as the schedule lives.
const FakeEventSchedule::ScheduledEvent* FakeEventSchedule::FindById(const std::string& id) const {
    for (const auto& event : events_) {
        if (event.id == id) return &event;
    }
    return nullptr;
}

nlohmann::json FakeEventSchedule::Answer(const ScheduledEvent& event) {
    const auto millis = [](Engine::DateTime t) { return DateTimeUtil::UnixTimeMillis(t); };
    nlohmann::json answer = {
        {"type", event.type},
        {"id", event.id},
        {"active", true},
        {"startsAt", millis(event.startsAt)},
        {"endsAt", millis(event.endsAt)},
        {"joinEndsAt", millis(event.endsAt)},
        {"resultsAt", millis(event.resultsAt)},
        {"blocksUntil", millis(event.currentUntil)},
        {"maxGroupSize", static_cast<int>(rivals().size()) + 1},
    };
    if (event.type == "Level") {
        answer["levelEventType"] = event.levelEventType;
        answer["giftType"] = event.levelEventType;
    }
    return answer;
}

const std::vector<FakeEventSchedule::Rival>& FakeEventSchedule::rivals() {
    static const std::vector<Rival> all = {
        {"Mira", 7}, {"Jonas", 6}, {"Lena", 5}, {"Theo", 5}, {"Ida", 4},
        {"Pavel", 3}, {"Noor", 3}, {"Emil", 2}, {"Sanna", 1},
    };
    return all;
}

int FakeEventSchedule::RivalScore(const Rival& rival, const ScheduledEvent& event, Engine::DateTime now) {
    // Clamping gives 0 before the start and freezes the score at the end: 7 orbs per hour make 70
    // after 10 hours and 336 from hour 48 on.
    const auto played = std::clamp(now, event.startsAt, event.endsAt) - event.startsAt;
    return static_cast<int>(rival.orbsPerHour * (played / HOUR));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
