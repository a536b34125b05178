/*
 * Keeps the reported scores of event groups in one process-wide map, from group id to user id to
 * record, and ranks a group on request. Writers take a record from the find-or-initialize call and
 * set its fields; the ranking reads the same records through pointers. No rank is stored, so each
 * ranking reflects the scores at the moment of the call.
 */
#include "Shared/Model/Events/EventGroupScore.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Events/RankedEventGroupScore.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

namespace {

using UserScores = std::map<std::string, std::unique_ptr<EventGroupScore>>;

std::map<std::string, UserScores>& eventGroupScores() {
    static std::map<std::string, UserScores> groups;
    // The static initializer runs once, on first use, so the reset is registered a single time. A
    // reset destroys the records, so pointers and references to them must not be kept across it.
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { groups.clear(); });
        return true;
    }();
    (void)registered;
    return groups;
}

}  // namespace

const std::vector<EventGroupScore*> EventGroupScore::NO_EVENT_GROUP_SCORES;

std::string EventGroupScore::PlayerUserId() {
    return Database::SyncDatabase::instance().userId().value_or(LOCAL_PLAYER_USER_ID);
}

// The base is built first and copies both parameters into the "group;user" storage id, for example
// "g1;player"; only then are they moved into the members.
EventGroupScore::EventGroupScore(std::string groupId, std::string userId)
    : ModelBase(groupId + ";" + userId), groupId(std::move(groupId)), userId(std::move(userId)) {}

EventGroupScore& EventGroupScore::FindOrInitializeByGroupIdAndUserId(const std::string& groupId,
                                                                   const std::string& userId) {
    // Indexing creates the group and an empty slot when they are missing. Records live on the
    // heap, so adding others does not move them.
    auto& slot = eventGroupScores()[groupId][userId];
    if (!slot) slot = std::make_unique<EventGroupScore>(groupId, userId);
    return *slot;
}

std::vector<EventGroupScore*> EventGroupScore::FindAllByGroupId(const std::string& groupId) {
    const auto& groups = eventGroupScores();
    // A lookup with find does not create an entry for an unknown group.
    const auto group = groups.find(groupId);
    if (group == groups.end()) return NO_EVENT_GROUP_SCORES;
    std::vector<EventGroupScore*> scores;
    for (const auto& [userId, score] : group->second) scores.push_back(score.get());
    return scores;
}

std::vector<RankedEventGroupScore> EventGroupScore::FindAllByGroupIdRanked(const std::string& groupId,
                                                                          const std::string& myUserId) {
    // Records come in ascending user id order; a stable sort keeps that order among equal
    // scores, the player first. One list instead of a tree of lists per score: the ranking
    // asks for this at every opening.
    std::vector<RankedEventGroupScore> ranked;
    for (const auto* score : FindAllByGroupId(groupId)) ranked.push_back({0, score});
    std::stable_sort(ranked.begin(), ranked.end(), [&](const RankedEventGroupScore& a, const RankedEventGroupScore& b) {
        if (a.eventGroupScore->score != b.eventGroupScore->score) return a.eventGroupScore->score > b.eventGroupScore->score;
        // Two equal scores without the player compare as equivalent, which leaves their user id
        // order to the stable sort. Scores 7, 5, 5, 3 then get ranks 1, 2, 2, 4.
        return a.eventGroupScore->userId == myUserId && b.eventGroupScore->userId != myUserId;
    });
    // Equal scores share the rank of the first of them; the next rank skips the tied places.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ranked[i].rank = i > 0 && ranked[i].eventGroupScore->score == ranked[i - 1].eventGroupScore->score
                             ? ranked[i - 1].rank
                             : static_cast<int>(i) + 1;
    return ranked;
}

int EventGroupScore::FindRankByGroupIdAndUserId(const std::string& groupId, const std::string& userId) {
    // Passing the user as the player changes the order among equals but not the shared rank.
    for (const auto& entry : FindAllByGroupIdRanked(groupId, userId)) {
        if (entry.eventGroupScore->userId == userId) return entry.rank;
    }
    return -1;
}

void EventGroupScore::DeleteByGroupIdAndUserId(const std::string& groupId, const std::string& userId) {
    auto& groups = eventGroupScores();
    const auto group = groups.find(groupId);
    if (group == groups.end()) return;
    group->second.erase(userId);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
