/*
 * Limits how often the player can ask all friends, with one record per request type. UpdateAskedAt
 * stamps the time in memory, Save stores it, and available compares the clock with that stamp plus
 * the block period. A caller must do both steps for the wait to outlast a restart.
 */
#include "Shared/Model/SocialNetworks/AskFriendsRequest.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

int AskFriendsRequest::BLOCK_PERIOD() {
    return Engine::Services::App().IsDebugBuild() ? BLOCK_PERIOD_DEV : BLOCK_PERIOD_LIVE;
}

AskFriendsRequest& AskFriendsRequest::FindOrInitializeByType(const std::string& type) {
    static RecordCache<AskFriendsRequest> byType;
    return byType.FindOrInitialize(type, [](const std::string& key) {
        return std::unique_ptr<AskFriendsRequest>(new AskFriendsRequest(key));
    });
}

Engine::DateTime AskFriendsRequest::askAgainAt() const {
    // The "never asked" default sits at the smallest time, far from any overflow.
    return askedAt_ + std::chrono::seconds(BLOCK_PERIOD());
}

// The comparison is strict: after asking at 10:00:00 with the 43200-second period, this is still
// false at 22:00:00 exactly and turns true just after.
bool AskFriendsRequest::available() const { return Engine::Services::Clock().UtcNow() > askAgainAt(); }

void AskFriendsRequest::UpdateAskedAt() { askedAt_ = Engine::Services::Clock().UtcNow(); }

void AskFriendsRequest::Load() { askedAt_ = GetPrefDateTime(ASKED_AT_PREF, ASKED_AT_DEFAULT); }

void AskFriendsRequest::Save() {
    SetPrefDateTime(ASKED_AT_PREF, askedAt_);
    ModelBase::Save();
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
