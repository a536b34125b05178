#pragma once
// The signed-in cloud user as this device keeps it between runs: the user id, whether it is
// anonymous, and the refresh token that gets new ID tokens without signing in again. Stored
// under its own key ("CloudUser.*") in the app's private settings store; no record sync
// knows it and it is never logged. The short-lived ID token lives in memory only.
#include <optional>
#include <string>

#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class CloudUser final : public Shared::Model::ModelBase {
public:
    static constexpr const char* LOCAL_ID_PREF = "localId";
    static constexpr const char* ANONYMOUS_PREF = "anonymous";
    static constexpr const char* REFRESH_TOKEN_PREF = "refreshToken";

    CloudUser() : ModelBase(std::nullopt) {}

    // A user id and a refresh token: a restart can go on as this user.
    bool exists() const { return !localId.empty() && !refreshToken.empty(); }

    // Reading registers the refresh token as a secret, so no text the game writes shows it.
    void Load() override;
    void Save() override;
    // Forgets the user (the store keeps empty values: nothing is ever deleted from it).
    void Clear();

    std::string localId;
    bool anonymous = true;
    std::string refreshToken;

protected:
    std::string GetStorageName() const override { return "CloudUser"; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
