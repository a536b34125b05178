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
#include <chrono>
#include <cstddef>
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

    // Takes over the three event functions of `functions`; writes into `database`.
    FakeEventGroups(FakeCloudFunctions& functions, FakeRealtimeDatabase& database, int rivals = DEFAULT_RIVALS);

    // The event of `type` ends `endsIn` from now (at once when 0); an orb event's results
    // follow `resultsAfter` after its end.
    void EndEvent(const std::string& type, std::chrono::milliseconds endsIn = std::chrono::milliseconds(0),
                  std::chrono::milliseconds resultsAfter = std::chrono::milliseconds(0));

    nlohmann::json Event(const std::string& type) const;

    static std::string GroupIdOf(const std::string& eventId) { return eventId + "-group-1"; }
    static std::string RivalId(int index) { return "rival-" + std::to_string(index); }
    // Spaced so that each won level's orbs can pass a row or two: 2, 6, 12, 20, ...
    static int RivalScore(int index) { return index * (index + 1); }
    // The avatars the game ships (4 to 10), and every eighth rival with none chosen (0).
    static int RivalAvatarId(int index) { return index % 8 == 0 ? 0 : 4 + (index - 1) % 7; }

private:
    using Answer = FakeCloudFunctions::Answer;
    static constexpr long long DAY_MS = 24LL * 3'600'000;

    static long long NowMillis();
    static std::optional<std::string> Text(const nlohmann::json& data, const char* key);
    static long long TimeOf(const nlohmann::json& event, const char* key);
    static std::string MemberPath(const std::string& uid, const std::string& type);
    // The membership's event id, or empty when the record is missing or not what it should be.
    static std::string MemberEventId(const nlohmann::json& member);
    static bool MemberClaimed(const nlohmann::json& member);

    // The event of `type` the table holds with this id, or null.
    nlohmann::json EventById(const std::string& id, std::string& type) const;
    nlohmann::json CurrentEvent(const std::string& type, const std::string& uid);
    Answer Submit(const nlohmann::json& data, const std::string& uid);
    void FillGroup(const std::string& groupId, long long now);
    Answer Claim(const nlohmann::json& data, const std::string& uid);

    FakeRealtimeDatabase& database_;
    const int rivals_;
    mutable std::mutex mutex_;
    nlohmann::json events_ = nlohmann::json::object();
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
