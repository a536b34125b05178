#pragma once
// One member's score in an event group, as the cloud reports it, and the ranking of a group.
// Kept in memory only.
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

struct RankedEventGroupScore;

class EventGroupScore final : public ModelBase {
public:
    static const std::vector<EventGroupScore*> NO_EVENT_GROUP_SCORES;
    // The player's user id in the group scores while no cloud user is signed in (the desktop's
    // fake event server reports the player's score under it).
    static constexpr const char* LOCAL_PLAYER_USER_ID = "player";
    // The signed-in cloud user, else LOCAL_PLAYER_USER_ID.
    static std::string PlayerUserId();

    EventGroupScore(std::string groupId, std::string userId);

    const std::string groupId;
    const std::string userId;
    int score = 0;
    Engine::DateTime createdAt{};
    Engine::DateTime updatedAt{};

    static EventGroupScore& FindOrInitializeByGroupIdAndUserId(const std::string& groupId, const std::string& userId);
    // In ascending user id order; NO_EVENT_GROUP_SCORES for a group nobody reported.
    static std::vector<EventGroupScore*> FindAllByGroupId(const std::string& groupId);
    // Best first; equal scores share a rank and the next rank skips the tied places; among
    // equals the player comes first, the others by user id.
    static std::vector<RankedEventGroupScore> FindAllByGroupIdRanked(const std::string& groupId,
                                                                     const std::string& myUserId);
    // The user's rank in the group, or -1 when the user has no score there.
    static int FindRankByGroupIdAndUserId(const std::string& groupId, const std::string& userId);
    static void DeleteByGroupIdAndUserId(const std::string& groupId, const std::string& userId);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
