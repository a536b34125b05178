#pragma once
// The two kinds of app request and the text each carries, translated once per run on first use.
#include <string>

#include "Shared/Model/SocialNetworks/SocialNetworkRequest.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

struct SocialNetworkRequestTemplate {
    static constexpr const char* COINS_TYPE = "coins100";
    static constexpr const char* ENERGY_TYPE = "energy";

    std::string type;
    std::string message;

    // A new request of that type with the template's message. Throws std::out_of_range for a
    // type that has no template.
    static SocialNetworkRequest CreateRequest(const std::string& type);
    // Whether a type read from outside names one of the templates.
    static bool IsKnownType(const std::string& type);
    std::string ToString() const;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
