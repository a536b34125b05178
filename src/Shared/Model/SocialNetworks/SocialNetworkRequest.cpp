/*
 * Checks a request's age against the clock service and writes its fields out as text.
 */
#include "Shared/Model/SocialNetworks/SocialNetworkRequest.h"

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

bool SocialNetworkRequest::expired() const {
    // The comparison is strict: at exactly 604800 seconds the request still counts as valid.
    return Engine::Services::Clock().UtcNow() - createdAt > std::chrono::seconds(EXPIRES_AFTER_SECONDS);
}

std::string SocialNetworkRequest::ToString() const {
    return "SocialNetworkRequest: id=" + id + ", fromId=" + fromId + ", fromName=" + fromName + ", message=" + message +
           ", type=" + type + ", createdAt=" + Engine::FormatUniversalSortable(createdAt);
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
