/*
 * Builds requests from a table of two templates that is filled on first use and shared by later
 * calls. CreateRequest looks the type up there and copies its message, while a ModelRegistry reset
 * drops the table, so the next call asks L10n for the texts again.
 */
#include "Shared/Model/SocialNetworks/SocialNetworkRequestTemplate.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
namespace {

using Localizations::L10n;

const std::map<std::string, SocialNetworkRequestTemplate>& templates() {
    static std::optional<std::map<std::string, SocialNetworkRequestTemplate>> table;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { table.reset(); });
        return true;
    }();
    (void)registered;
    if (!table) {
        table.emplace();
        const std::string coins = SocialNetworkRequestTemplate::COINS_TYPE;
        const std::string energy = SocialNetworkRequestTemplate::ENERGY_TYPE;
        table->emplace(coins, SocialNetworkRequestTemplate{
                                  coins, L10n::GetString("Here are 100 coins for you. Can you send me some, too?")});
        table->emplace(energy, SocialNetworkRequestTemplate{
                                   energy, L10n::GetString("Here is a life for you. Can you send me one, too?")});
    }
    return *table;
}

}  // namespace

SocialNetworkRequest SocialNetworkRequestTemplate::CreateRequest(const std::string& type) {
    const auto found = templates().find(type);
    // An unknown type stops here, before the end iterator could be dereferenced.
    if (found == templates().end()) throw std::out_of_range("No request template of type " + type);
    SocialNetworkRequest request;
    request.type = type;
    request.message = found->second.message;
    return request;
}

// Compares with the constants alone, so a check neither builds the table nor needs the texts. A
// further type has to be added both here and in templates().
bool SocialNetworkRequestTemplate::IsKnownType(const std::string& type) { return type == COINS_TYPE || type == ENERGY_TYPE; }

std::string SocialNetworkRequestTemplate::ToString() const {
    return "SocialNetworkRequestTemplate: type=" + type + ", message=" + message;
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
