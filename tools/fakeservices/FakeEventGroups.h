#pragma once
// What the event server functions write into the cloud database besides their answers, as the
// backend does: the game reads memberships and group scores only through the database syncs.
//
// - "getCurrentEvent" answers from an event table (the functions fake's default events at
//   first) and makes the caller a member of the event it answers while that one runs
//   (eventMembers/<uid>/<type> with "eventId"), so the player joins by asking.
// - "submitEventScore" puts a member without a group into one with `rivals` other players of
//   fixed, spaced scores (their eventGroupScores rows and publicProfiles with names and
//   avatars), adds the score to the caller's row and answers the group id. Only an orb event
//   that takes scores accepts one; a score must be a whole number from 0 to 2^31 - 1.
// - "claimEvent" answers true while the caller's membership of that event is not claimed and
//   the event has ended (an orb event once its results are in); without a dry run it marks
//   the membership claimed.
// - `EndEvent` brings an event's end forward (to now, or a given time from now), as time
//   passing would, so an ending or ended event can be tried by hand without waiting days.
//
// Everything it reads from a call is bounded: texts of at most 128 characters, the rivals
// capped at MAX_RIVALS.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FakeCloudFunctions.h"
#include "FakeRealtimeDatabase.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

class FakeEventGroups {
public:
    static constexpr int MAX_RIVALS = 49;
    static constexpr int DEFAULT_RIVALS = 9;
    static constexpr std::size_t MAX_TEXT = 128;

    FakeEventGroups(FakeCloudFunctions& functions, FakeRealtimeDatabase& database, int rivals = DEFAULT_RIVALS)
        : database_(database), rivals_(std::clamp(rivals, 0, MAX_RIVALS)) {
        events_["Level"] = functions.DefaultEvent("Level");
        events_["Orb"] = functions.DefaultEvent("Orb");
        using Answer = FakeCloudFunctions::Answer;
        functions.SetScript("getCurrentEvent", [this](const nlohmann::json& data, const IdentityClaims& caller) {
            const auto type = Text(data, "eventType");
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

    // The event of `type` ends `endsIn` from now (at once when 0); an orb event's results
    // follow `resultsAfter` after its end.
    void EndEvent(const std::string& type, std::chrono::milliseconds endsIn = std::chrono::milliseconds(0),
                  std::chrono::milliseconds resultsAfter = std::chrono::milliseconds(0)) {
        std::lock_guard lock(mutex_);
        const auto found = events_.find(type);
        if (found == events_.end() || found->is_null()) return;
        const long long now = NowMillis();
        const long long end = endsIn.count() > 0 ? now + endsIn.count() : now - 1;
        auto& event = *found;
        event["endsAt"] = end;
        event["joinEndsAt"] = end;
        event["resultsAt"] = type == "Orb" ? end + resultsAfter.count() : end;
        // Still current for a while, so that the game sees it ended and can claim it.
        event["blocksUntil"] = std::max(event.value("blocksUntil", now), now + DAY_MS);
    }

    nlohmann::json Event(const std::string& type) const {
        std::lock_guard lock(mutex_);
        const auto found = events_.find(type);
        return found == events_.end() ? nlohmann::json() : *found;
    }

    static std::string GroupIdOf(const std::string& eventId) { return eventId + "-group-1"; }
    static std::string RivalId(int index) { return "rival-" + std::to_string(index); }
    // Spaced so that each won level's orbs can pass a row or two: 2, 6, 12, 20, ...
    static int RivalScore(int index) { return index * (index + 1); }
    // The avatars the game ships (4 to 10), and every eighth rival with none chosen (0).
    static int RivalAvatarId(int index) { return index % 8 == 0 ? 0 : 4 + (index - 1) % 7; }

private:
    using Answer = FakeCloudFunctions::Answer;
    static constexpr long long DAY_MS = 24LL * 3'600'000;

    static long long NowMillis() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    static std::optional<std::string> Text(const nlohmann::json& data, const char* key) {
        if (!data.is_object()) return std::nullopt;
        const auto found = data.find(key);
        if (found == data.end() || !found->is_string()) return std::nullopt;
        auto text = found->get<std::string>();
        if (text.empty() || text.size() > MAX_TEXT) return std::nullopt;
        return text;
    }

    static long long TimeOf(const nlohmann::json& event, const char* key) {
        const auto found = event.find(key);
        return found != event.end() && found->is_number_integer() ? found->get<long long>() : 0;
    }

    std::string MemberPath(const std::string& uid, const std::string& type) const { return "eventMembers/" + uid + "/" + type; }

    // The membership's event id, or empty when the record is missing or not what it should be.
    static std::string MemberEventId(const nlohmann::json& member) {
        if (!member.is_object() || !member.contains("eventId") || !member["eventId"].is_string()) return "";
        return member["eventId"].get<std::string>();
    }
    static bool MemberClaimed(const nlohmann::json& member) {
        return member.is_object() && member.contains("claimed") && member["claimed"].is_boolean() && member["claimed"].get<bool>();
    }

    // The event of `type` the table holds with this id, or null.
    nlohmann::json EventById(const std::string& id, std::string& type) const {
        for (const auto& [kind, event] : events_.items()) {
            if (event.is_object() && event.value("id", "") == id) {
                type = kind;
                return event;
            }
        }
        return nullptr;
    }

    nlohmann::json CurrentEvent(const std::string& type, const std::string& uid) {
        std::lock_guard lock(mutex_);
        const auto found = events_.find(type);
        if (found == events_.end() || found->is_null()) return nullptr;
        const auto& event = *found;
        const long long now = NowMillis();
        if (now > TimeOf(event, "blocksUntil")) return nullptr;
        const bool joinable = TimeOf(event, "startsAt") <= now && now <= TimeOf(event, "joinEndsAt");
        const auto member = database_.Value(MemberPath(uid, type));
        const bool memberOfThis = MemberEventId(member) == event.value("id", "");
        if (joinable && !memberOfThis) database_.Write(MemberPath(uid, type), {{"eventId", event["id"]}, {"claimed", false}});
        return event;
    }

    Answer Submit(const nlohmann::json& data, const std::string& uid) {
        const auto eventId = Text(data, "eventId");
        const auto score = data.is_object() ? data.find("score") : data.end();
        if (!eventId || score == data.end() || !score->is_number_integer() || score->get<long long>() < 0 ||
            score->get<long long>() > std::numeric_limits<std::int32_t>::max())
            return Answer{nullptr, 400, "INVALID_ARGUMENT", "eventId and a score from 0 to 2147483647 are required"};
        std::lock_guard lock(mutex_);
        std::string type;
        const auto event = EventById(*eventId, type);
        const long long now = NowMillis();
        if (type != "Orb") return Answer{nullptr, 404, "NOT_FOUND", "No orb event " + *eventId};
        if (now < TimeOf(event, "startsAt") || now >= TimeOf(event, "resultsAt"))
            return Answer{nullptr, 400, "FAILED_PRECONDITION", "The event takes no scores now"};
        auto member = database_.Value(MemberPath(uid, type));
        if (MemberEventId(member) != *eventId)
            return Answer{nullptr, 400, "FAILED_PRECONDITION", "Not a member of " + *eventId};
        const bool grouped = member.contains("groupId") && member["groupId"].is_string();
        const std::string groupId = grouped
                                        ? member["groupId"].get<std::string>()
                                        : GroupIdOf(*eventId);
        if (!grouped) {
            FillGroup(groupId, now);
            database_.Update(MemberPath(uid, type), {{"groupId", groupId}});
        }
        const std::string row = "eventGroupScores/" + groupId + "/" + uid;
        const auto before = database_.Value(row);
        const long long previous = before.is_object() && before.contains("score") && before["score"].is_number_integer()
                                       ? before["score"].get<long long>()
                                       : 0;
        const long long total = std::min<long long>(previous + score->get<long long>(), std::numeric_limits<std::int32_t>::max());
        const bool created = before.is_object() && before.contains("createdAt") && before["createdAt"].is_number_integer();
        database_.Write(row, {{"score", total}, {"createdAt", created ? before["createdAt"].get<long long>() : now}, {"updatedAt", now}});
        return Answer{groupId, 200, "", ""};
    }

    void FillGroup(const std::string& groupId, long long now) {
        static const char* const NAMES[] = {"Mira", "Jonas", "Ana & Leo", "Keiko", "Tobi", "Lena", "Omar", "Sven", "Ida", "Rafa"};
        for (int i = 1; i <= rivals_; ++i) {
            const std::string id = RivalId(i);
            const std::string name = NAMES[(i - 1) % std::size(NAMES)] + (i > static_cast<int>(std::size(NAMES)) ? " " + std::to_string(i) : "");
            database_.Write("publicProfiles/" + id, {{"name", name}, {"avatarId", RivalAvatarId(i)}, {"updatedAt", now}});
            database_.Write("eventGroupScores/" + groupId + "/" + id,
                            {{"score", RivalScore(i)}, {"createdAt", now}, {"updatedAt", now}});
        }
    }

    Answer Claim(const nlohmann::json& data, const std::string& uid) {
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
        if (claimable && !dryRun->get<bool>()) database_.Update(MemberPath(uid, type), {{"claimed", true}});
        return Answer{claimable, 200, "", ""};
    }

    FakeRealtimeDatabase& database_;
    const int rivals_;
    mutable std::mutex mutex_;
    nlohmann::json events_ = nlohmann::json::object();
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
