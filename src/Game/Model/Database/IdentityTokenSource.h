#pragma once
// The realtime database's ID tokens from the identity client: the signed-in user's token,
// which the client renews before it runs out, and a new one when the database refused it.
// Nobody signed in, or a renewal that failed, gives an empty token.
#include <functional>
#include <string>

#include "Shared/Model/Database/RestRealtimeDatabase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class IdentityClient;

class IdentityTokenSource final : public Shared::Model::Database::RestRealtimeDatabase::TokenSource {
public:
    // The identity client must outlive the database that asks through this source.
    explicit IdentityTokenSource(IdentityClient& identity) : identity_(identity) {}

    void GetIdToken(bool forceRefresh, std::function<void(const std::string& idToken)> done) override;

private:
    IdentityClient& identity_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
