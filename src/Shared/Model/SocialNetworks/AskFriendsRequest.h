#pragma once
// When the player last asked all friends for a kind of gift; asking again waits 12 hours
// (a minute in a debug build).
#include <string>

#include "Engine/Core/DateTime.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class AskFriendsRequest final : public ModelBase {
public:
    static constexpr const char* ASKED_AT_PREF = "askedAt";
    static constexpr Engine::DateTime ASKED_AT_DEFAULT = Engine::DateTimeMin();
    static constexpr int BLOCK_PERIOD_LIVE = 43200;
    static constexpr int BLOCK_PERIOD_DEV = 60;
    static int BLOCK_PERIOD();

    // The record of that request type, created and loaded on first use.
    static AskFriendsRequest& FindOrInitializeByType(const std::string& type);

    const std::string& type() const { return *storageId(); }
    Engine::DateTime askedAt() const { return askedAt_; }
    Engine::DateTime askAgainAt() const;
    bool available() const;

    // Now (UTC); not saved.
    void UpdateAskedAt();
    void Load() override;
    void Save() override;

private:
    explicit AskFriendsRequest(std::string type) : ModelBase(std::move(type)) {}

    Engine::DateTime askedAt_ = ASKED_AT_DEFAULT;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
