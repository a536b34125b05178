/*
 * Narrows the identity client's answer to a bare token: any outcome other than completed becomes
 * an empty string, and the error text is dropped here.
 */
#include "Game/Model/Database/IdentityTokenSource.h"

#include "Game/Model/Database/IdentityClient.h"

namespace Tavorin::Tessaro::Game::Model::Database {

void IdentityTokenSource::GetIdToken(bool forceRefresh, std::function<void(const std::string& idToken)> done) {
    identity_.GetIdToken(forceRefresh, [done = std::move(done)](const IdentityClient::Result& result, const std::string& token) {
        done(result.completed() ? token : std::string());
    });
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
