/*
 * Plays the backend's part in the events: scripts answer the game's calls and leave memberships,
 * group ids and score rows in the fake database. The usual path is to ask for the current event,
 * which enrols the caller, then submit scores, the first of which assigns a group, and finally
 * claim the event once it is over. The event table lives here, while memberships and scores are
 * read back from the database on each call. One mutex covers the table and each call's
 * read-then-write of the database, so these calls run one after another.
 */
#include "FakeEventGroups.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace Tavorin::Tessaro::Tools::FakeServices {

// The scripts capture `this`, so this object must outlive every call `functions` may still make to
// them. A rival count outside the range is clamped: -3 gives 0 and 80 gives 49.
FakeEventGroups::FakeEventGroups(FakeCloudFunctions& functions, FakeRealtimeDatabase& database, int rivals)
    : database_(database), rivals_(std::clamp(rivals, 0, MAX_RIVALS)) {
    events_["Level"] = functions.DefaultEvent("Level");
    events_["Orb"] = functions.DefaultEvent("Orb");
    functions.SetScript("getCurrentEvent", [this](const nlohmann::json& data, const IdentityClaims& caller) {
        const auto type = Text(data, "eventType");
        // A missing, empty or overlong type is an error, while a well-formed but unknown one gets
        // a null result with status 200.
        if (!type) return Answer{nullptr, 400, "INVALID_ARGUMENT", "eventType is required"};
        return Answer{CurrentEvent(*type, caller.uid), 200, "", ""};
    });
    functions.SetScript("submitEventScore", [this](const nlohmann::json& data, const IdentityClaims& caller) {
        return Submit(data, caller.uid);
    });
    functions.SetScript("claimEvent", [this](const nlohmann::json& data, const IdentityClaims& caller) {
        return Claim(data, caller.uid);
    });
}

void FakeEventGroups::EndEvent(const std::string& type, std::chrono::milliseconds endsIn,
                               std::chrono::milliseconds resultsAfter) {
    std::lock_guard lock(mutex_);
    const auto found = events_.find(type);
    if (found == events_.end() || found->is_null()) return;
    const long long now = NowMillis();
    // An immediate end lies 1 ms in the past because Claim wants the clock strictly past "endsAt"
    // and CurrentEvent still lets players join at exactly "joinEndsAt". With now = 1000 the end is
    // 999, so joining is closed straight away.
    const long long end = endsIn.count() > 0 ? now + endsIn.count() : now - 1;
    auto& event = *found;
    event["endsAt"] = end;
    event["joinEndsAt"] = end;
    // Only an orb event waits for its results. An end of 5000 with a wait of 2000 gives 7000 for
    // "Orb" and 5000 for "Level".
    event["resultsAt"] = type == "Orb" ? end + resultsAfter.count() : end;
    // Still current for a while, so that the game sees it ended and can claim it.
    event["blocksUntil"] = std::max(event.value("blocksUntil", now), now + DAY_MS);
}

nlohmann::json FakeEventGroups::Event(const std::string& type) const {
    std::lock_guard lock(mutex_);
    const auto found = events_.find(type);
    return found == events_.end() ? nlohmann::json() : *found;
}

long long FakeEventGroups::NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> FakeEventGroups::Text(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) return std::nullopt;
    const auto found = data.find(key);
    if (found == data.end() || !found->is_string()) return std::nullopt;
    auto text = found->get<std::string>();
    if (text.empty() || text.size() > MAX_TEXT) return std::nullopt;
    return text;
}

// A missing or non-integer time reads as 0, the epoch, and so counts as long past: an event
// without "blocksUntil" is not current.
long long FakeEventGroups::TimeOf(const nlohmann::json& event, const char* key) {
    const auto found = event.find(key);
    return found != event.end() && found->is_number_integer() ? found->get<long long>() : 0;
}

std::string FakeEventGroups::MemberPath(const std::string& uid, const std::string& type) {
    return "eventMembers/" + uid + "/" + type;
}

std::string FakeEventGroups::MemberEventId(const nlohmann::json& member) {
    if (!member.is_object() || !member.contains("eventId") || !member["eventId"].is_string()) return "";
    return member["eventId"].get<std::string>();
}

bool FakeEventGroups::MemberClaimed(const nlohmann::json& member) {
    return member.is_object() && member.contains("claimed") && member["claimed"].is_boolean() &&
           member["claimed"].get<bool>();
}

// Reads the table without locking, so the caller must hold `mutex_`. `type` is written only on a
// match; callers pass in an empty string and can tell from it that nothing matched.
nlohmann::json FakeEventGroups::EventById(const std::string& id, std::string& type) const {
    for (const auto& [kind, event] : events_.items()) {
        if (event.is_object() && event.value("id", "") == id) {
            type = kind;
            return event;
        }
    }
    return nullptr;
}

nlohmann::json FakeEventGroups::CurrentEvent(const std::string& type, const std::string& uid) {
    std::lock_guard lock(mutex_);
    const auto found = events_.find(type);
    if (found == events_.end() || found->is_null()) return nullptr;
    const auto& event = *found;
    const long long now = NowMillis();
    if (now > TimeOf(event, "blocksUntil")) return nullptr;
    const bool joinable = TimeOf(event, "startsAt") <= now && now <= TimeOf(event, "joinEndsAt");
    const auto member = database_.Value(MemberPath(uid, type));
    const bool memberOfThis = MemberEventId(member) == event.value("id", "");
    // A caller who already belongs to this event is left alone, so asking again keeps the group id
    // and the claimed mark.
    if (joinable && !memberOfThis)
        database_.Write(MemberPath(uid, type), {{"eventId", event["id"]}, {"claimed", false}});
    return event;
}

FakeEventGroups::Answer FakeEventGroups::Submit(const nlohmann::json& data, const std::string& uid) {
    const auto eventId = Text(data, "eventId");
    const auto score = data.is_object() ? data.find("score") : data.end();
    // The end() comparison must come before the iterator is used. A score of 5.0 is refused as a
    // non-integer, and an unsigned value too big for long long turns negative in the conversion
    // and fails the lower bound.
    if (!eventId || score == data.end() || !score->is_number_integer() || score->get<long long>() < 0 ||
        score->get<long long>() > std::numeric_limits<std::int32_t>::max())
        return Answer{nullptr, 400, "INVALID_ARGUMENT", "eventId and a score from 0 to 2147483647 are required"};
    std::lock_guard lock(mutex_);
    std::string type;
    const auto event = EventById(*eventId, type);
    const long long now = NowMillis();
    // Catches both an unknown id, which leaves `type` empty, and the id of a level event.
    if (type != "Orb") return Answer{nullptr, 404, "NOT_FOUND", "No orb event " + *eventId};
    // The limit is "resultsAt", not "endsAt", so scores still count between an event's end and its
    // results.
    if (now < TimeOf(event, "startsAt") || now >= TimeOf(event, "resultsAt"))
        return Answer{nullptr, 400, "FAILED_PRECONDITION", "The event takes no scores now"};
    auto member = database_.Value(MemberPath(uid, type));
    if (MemberEventId(member) != *eventId)
        return Answer{nullptr, 400, "FAILED_PRECONDITION", "Not a member of " + *eventId};
    const bool grouped = member.contains("groupId") && member["groupId"].is_string();
    const std::string groupId = grouped ? member["groupId"].get<std::string>() : GroupIdOf(*eventId);
    if (!grouped) {
        // The rivals' rows go in before the membership names the group, so a game that follows the
        // id finds them there.
        FillGroup(groupId, now);
        database_.Update(MemberPath(uid, type), {{"groupId", groupId}});
    }
    const std::string row = "eventGroupScores/" + groupId + "/" + uid;
    const auto before = database_.Value(row);
    const long long previous = before.is_object() && before.contains("score") && before["score"].is_number_integer()
                                   ? before["score"].get<long long>()
                                   : 0;
    // Summed in 64 bits, then capped: 2147483640 plus 10 is stored as 2147483647.
    const long long total =
        std::min<long long>(previous + score->get<long long>(), std::numeric_limits<std::int32_t>::max());
    const bool created = before.is_object() && before.contains("createdAt") && before["createdAt"].is_number_integer();
    database_.Write(
        row,
        {{"score", total}, {"createdAt", created ? before["createdAt"].get<long long>() : now}, {"updatedAt", now}});
    return Answer{groupId, 200, "", ""};
}

void FakeEventGroups::FillGroup(const std::string& groupId, long long now) {
    static const char* const NAMES[] = {"Mira", "Jonas", "Ana & Leo", "Keiko", "Tobi",
                                        "Lena", "Omar",  "Sven",      "Ida",   "Rafa"};
    for (int i = 1; i <= rivals_; ++i) {
        const std::string id = RivalId(i);
        // Names repeat after the tenth rival with the index added: 10 is "Rafa", 11 is "Mira 11".
        const std::string name =
            NAMES[(i - 1) % std::size(NAMES)] + (i > static_cast<int>(std::size(NAMES)) ? " " + std::to_string(i) : "");
        database_.Write("publicProfiles/" + id, {{"name", name}, {"avatarId", RivalAvatarId(i)}, {"updatedAt", now}});
        database_.Write("eventGroupScores/" + groupId + "/" + id,
                        {{"score", RivalScore(i)}, {"createdAt", now}, {"updatedAt", now}});
    }
}

FakeEventGroups::Answer FakeEventGroups::Claim(const nlohmann::json& data, const std::string& uid) {
    const auto eventId = Text(data, "eventId");
    const auto dryRun = data.is_object() ? data.find("dryRun") : data.end();
    if (!eventId || dryRun == data.end() || !dryRun->is_boolean())
        return Answer{nullptr, 400, "INVALID_ARGUMENT", "eventId and dryRun are required"};
    std::lock_guard lock(mutex_);
    std::string type;
    const auto event = EventById(*eventId, type);
    if (type.empty()) return Answer{nullptr, 404, "NOT_FOUND", "No event " + *eventId};
    const long long now = NowMillis();
    const bool over = now > TimeOf(event, "endsAt") && now >= TimeOf(event, "resultsAt");
    const auto member = database_.Value(MemberPath(uid, type));
    const bool claimable = over && MemberEventId(member) == *eventId && !MemberClaimed(member);
    // Only a real claim changes the record, so a second one answers false, still with status 200.
    if (claimable && !dryRun->get<bool>()) database_.Update(MemberPath(uid, type), {{"claimed", true}});
    return Answer{claimable, 200, "", ""};
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
