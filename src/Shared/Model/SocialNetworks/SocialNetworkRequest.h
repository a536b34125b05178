#pragma once
// One app request (a gift of coins or a life between friends), received or about to be sent.
#include <string>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

struct SocialNetworkRequest {
    static constexpr int EXPIRES_AFTER_SECONDS = 604800;  // 7 days

    std::string id;
    std::string type;  // "coins100" or "energy"
    std::string fromId;
    std::string fromName;
    std::string message;
    Engine::DateTime createdAt{};  // UTC

    // More than seven days have passed since it was sent (UTC now).
    bool expired() const;
    std::string ToString() const;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
