#pragma once
// What the record-sync tests share: the in-memory cloud, a sync database whose ids a test
// sets, a social network with scripted friends, and a pump of the main-thread queue.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Game/Model/Database/PublicProfileSync.h"
#include "Shared/Model/Database/MemoryRealtimeDatabase.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Game::Model::Database {

inline void Settle() {
    for (int frame = 0; frame < 100 && Engine::Services::Dispatcher().HasPending(); ++frame) {
        Engine::Services::Dispatcher().RunPending();
    }
}

class ScriptedSyncDatabase : public Shared::Model::Database::SyncDatabase {
public:
    void SetIds(std::optional<std::string> userId, std::optional<std::string> facebookUid) {
        SetUserId(std::move(userId));
        facebookUid_ = std::move(facebookUid);
    }
    std::optional<std::string> facebookUid() const override { return facebookUid_; }
    std::optional<std::string> GetFacebookUid(const std::string& userId) const override {
        askedFacebookUids.push_back(userId);
        return std::nullopt;
    }

    mutable std::vector<std::string> askedFacebookUids;

private:
    std::optional<std::string> facebookUid_;
};

class ScriptedSocialNetwork : public Shared::Model::SocialNetworks::SocialNetwork {
public:
    void AddFriend(const std::string& id) {
        mutableFriends().emplace(id, Shared::Model::SocialNetworks::SocialNetworkFriend(id, "Friend " + id));
    }
};

class CloudSyncTest : public ::testing::Test {
protected:
    void SetUp() override { syncDatabase.SetIds(std::string("cloud-1"), std::string("fb-1")); }
    // The kept profile syncs go before the database they listen to.
    void TearDown() override {
        Settle();
        PublicProfileSync::ForgetAll();
    }

    Shared::Model::Database::MemoryRealtimeDatabase database;
    ScriptedSyncDatabase syncDatabase;
    ScriptedSocialNetwork socialNetwork;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
