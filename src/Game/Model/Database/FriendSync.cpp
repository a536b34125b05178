/*
 * Follows the map level that a friend publishes. Subscribe attaches one listener to the friend's
 * public location, and each event runs through OnLevelChangedRemotely, which passes the level to
 * the social network's friend object once the error, presence, integer and range checks are behind
 * it. An event that fails a check leaves the friend's level as it was. The database and the social
 * network are held by reference, so both must outlive this object.
 */
#include "Game/Model/Database/FriendSync.h"

#include "Engine/Core/JsonReader.h"
#include "Game/Model/Database/RemoteValues.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::Database::DatabaseEvent;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::ListenerKind;

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<FriendSync>(); }

}  // namespace

FriendSync::FriendSync(Shared::Model::Database::RealtimeDatabase& database,
                       Shared::Model::SocialNetworks::SocialNetwork& socialNetwork, std::string facebookUid)
    : database_(database), socialNetwork_(socialNetwork), facebookUid_(std::move(facebookUid)) {}

// The listener captures this, so it has to be removed before the object goes.
FriendSync::~FriendSync() { Unsubscribe(); }

void FriendSync::Subscribe() {
    // reference_ doubles as the subscribed flag: a second Subscribe adds no second listener.
    if (reference_) return;
    log().Debug("subscribing to friend " + facebookUid_);
    reference_ = std::make_unique<DatabaseReference>(DatabaseLocations::PublicLocation(
        database_, facebookUid_, "Map." + std::string(Map::Model::MapModel::CURRENT_LEVEL_NUMBER_PREF)));
    valueId_ = reference_->AddListener(ListenerKind::ValueChanged,
                                       [this](const DatabaseEvent& event) { OnLevelChangedRemotely(event); });
}

void FriendSync::Unsubscribe() {
    if (!reference_) return;
    // The id belongs to this reference, so the removal comes before the reset; with reference_
    // null, Subscribe can attach again.
    reference_->RemoveListener(valueId_);
    reference_.reset();
}

void FriendSync::OnLevelChangedRemotely(const DatabaseEvent& event) {
    log().Debug("OnLevelChangedRemotely of friend " + facebookUid_);
    if (event.error) {
        log().Error(event.error->message);
        return;
    }
    if (!event.snapshot || !event.snapshot->exists()) {
        log().Debug("FriendSync mapLevel doesn't exist?");
        return;
    }
    const auto& value = event.snapshot->value;
    // Only what the value is, never all of it: a friend writes it, and the remote log sends errors.
    log().Debug("FriendSync new map level for user " + facebookUid_ + ": " + Engine::JsonForMessage(value));
    const auto level = RemoteValues::ToInt(value);
    if (!level) {
        log().Error("FriendSync map level of " + facebookUid_ + " is no integer: " + Engine::JsonForMessage(value) + ", " +
                    std::to_string(value.dump().size()) + " bytes");
        return;
    }
    // Both ends are valid: 1 and 181 pass, 0 and 182 are ignored.
    if (*level < MIN_MAP_LEVEL || *level > MAX_MAP_LEVEL) {
        log().Warning("FriendSync map level of " + facebookUid_ + " outside 1 to 181, ignored: " +
                      std::to_string(*level));
        return;
    }
    // Looked up at each event instead of being kept, so a friend unknown now can be found at a
    // later event; this event's level is not stored for then.
    auto* socialNetworkFriend = socialNetwork_.GetFriend(facebookUid_);
    if (!socialNetworkFriend) {
        log().Warning("FriendSync unknown friend: " + facebookUid_);
        return;
    }
    socialNetworkFriend->SetMapLevel(*level);
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
