/*
 * Tracks when one friend was last sent one kind of request, and answers whether that friend is
 * still blocked. The static functions find the type's RecentRequests list and work through it, so
 * stamping and saving stay separate steps: UpdateTimestamp changes memory, SaveAll stores the
 * whole list.
 */
#include "Shared/Model/SocialNetworks/RecentRequest.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SocialNetworks/RecentRequests.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
namespace {
const Log& log() { return Log::Of<RecentRequest>(); }
}  // namespace

int RecentRequest::BLOCK_PERIOD() { return Engine::Services::App().IsDebugBuild() ? BLOCK_PERIOD_DEV : BLOCK_PERIOD_LIVE; }

RecentRequest& RecentRequest::FindOrInitializeByTypeAndRecipientId(const std::string& type, const std::string& recipientId) {
    return RecentRequests::FindOrInitializeByType(type).FindOrInitializeByRecipientId(recipientId);
}

void RecentRequest::UpdateAllTimestamps(const std::string& type, const std::vector<std::string>& recipientIds) {
    log().Debug("apprequest sent ok");
    // All recipients are stamped before the single save, as each save rewrites the entire list. A
    // repeated id is just stamped again.
    for (const auto& id : recipientIds) FindOrInitializeByTypeAndRecipientId(type, id).UpdateTimestamp();
    SaveAll(type);
}

void RecentRequest::SaveAll(const std::string& type) { RecentRequests::FindOrInitializeByType(type).Save(); }

std::vector<std::string> RecentRequest::FindAllBlockedRecipientIdsByType(const std::string& type) {
    return RecentRequests::FindOrInitializeByType(type).FindAllBlockedRecipientIds();
}

// A record stamped 1700000000 with the 43200-second period is blocked through 1700043199 and free
// at 1700043200. A new record's timestamp of 0 lies far enough back to count as free.
bool RecentRequest::recipientIsBlocked() const { return DateTimeUtil::unixTime() < timestamp_ + BLOCK_PERIOD(); }

void RecentRequest::UpdateTimestamp() {
    timestamp_ = DateTimeUtil::unixTime();
    log().Debug("Updated apprequest blocked time for user " + recipientId_);
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
