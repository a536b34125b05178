#pragma once
// One friend's map level, read from the friend's public "Map" / "CurrentLevelNumber" and set
// on the social network's friend of that id. Never writes. A level outside the map (1 to one
// past the last level) is ignored with a warning, so a broken or hostile value cannot put a
// friend off the map.
#include <memory>
#include <string>

#include "Shared/Model/Database/DatabaseReference.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
class SocialNetwork;
}

namespace Tavorin::Tessaro::Game::Model::Database {

class FriendSync final {
public:
    static constexpr int MIN_MAP_LEVEL = 1;
    static constexpr int MAX_MAP_LEVEL = 181;

    FriendSync(Shared::Model::Database::RealtimeDatabase& database,
               Shared::Model::SocialNetworks::SocialNetwork& socialNetwork, std::string facebookUid);
    ~FriendSync();
    FriendSync(const FriendSync&) = delete;
    FriendSync& operator=(const FriendSync&) = delete;

    const std::string& facebookUid() const { return facebookUid_; }

    // Not counted: Subscribe attaches the listener, Unsubscribe removes it.
    void Subscribe();
    void Unsubscribe();

private:
    void OnLevelChangedRemotely(const Shared::Model::Database::DatabaseEvent& event);

    Shared::Model::Database::RealtimeDatabase& database_;
    Shared::Model::SocialNetworks::SocialNetwork& socialNetwork_;
    std::string facebookUid_;
    std::unique_ptr<Shared::Model::Database::DatabaseReference> reference_;
    Shared::Model::Database::RealtimeDatabase::ListenerId valueId_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
