/*
 * Runs the cloud session: it signs in an anonymous user, links or switches to a social account
 * when one connects, and keeps the record syncs that fit the current user. StartUp checks the
 * settings and builds the services, then InitializeFirebaseUser starts the anonymous syncs and
 * watches the social network, whose changes lead to Connect or StopSync. Backend answers come
 * later, so their handlers check alive_ first and, where the session matters, the generation
 * number too. Syncs use the database and the database uses the identity client, so they are
 * released in that order.
 */
#include "Game/Model/Database/FirebaseSyncDatabase.h"

#include <stdexcept>
#include <utility>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Database/CloudFunctions.h"
#include "Game/Model/Database/ConsentSync.h"
#include "Game/Model/Database/EventMemberSync.h"
#include "Game/Model/Database/IdentityClient.h"
#include "Game/Model/Database/IdentityTokenSource.h"
#include "Game/Model/Database/PublicProfileSync.h"
#include "Game/Model/Database/SocialSyncs.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/RestRealtimeDatabase.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/NetworkUtil.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/StringUtil.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Shared::Model::Log;
using Shared::Model::Database::DatabaseError;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::PublicProfile;
using Shared::Model::Database::DataSnapshot;
using Shared::Model::Database::ServerAnswer;
using Shared::Model::Database::SyncDatabase;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::Trackings::Tracking;

const Log& log() { return Log::Of<FirebaseSyncDatabase>(); }

std::exception_ptr Failure(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

}  // namespace

// A backend step's end as the task check sees it.
struct FirebaseSyncDatabase::Result {
    // Identity results and database errors are both mapped to this one shape, so TaskCheck can
    // judge either.
    enum class Outcome { Completed, Failed, Cancelled } outcome = Outcome::Completed;
    std::string error;

    static Result From(const IdentityClient::Result& identity) {
        switch (identity.outcome) {
            case IdentityClient::Outcome::Completed: return {};
            case IdentityClient::Outcome::Failed: return {Outcome::Failed, identity.error};
            case IdentityClient::Outcome::Cancelled: return {Outcome::Cancelled, identity.error};
        }
        return {};
    }
    // No error means completed. The cancelled flag is kept apart from a failure because TaskCheck
    // logs the two at different levels.
    static Result From(const std::optional<DatabaseError>& error) {
        if (!error) return {};
        return {error->cancelled ? Outcome::Cancelled : Outcome::Failed, error->message};
    }
};

// Can be called again when the settings change: complete settings register the type, incomplete
// ones take an earlier registration back.
void FirebaseSyncDatabase::RegisterIfConfigured(DatabaseFactory makeDatabase) {
    using Factory = Shared::Model::TypeFactory<SyncDatabase>;
    const CloudSettings settings = CloudSettings::From(Engine::Services::Online());
    if (!settings.complete()) {
        Factory::Unregister(FIREBASE_TYPE);
        return;
    }
    // An empty factory argument selects the REST database, whose token source works through the
    // identity client it is given.
    if (!makeDatabase) {
        makeDatabase = [](const CloudSettings& cloud, IdentityClient& identity) -> std::shared_ptr<RealtimeDatabase> {
            return std::make_shared<Shared::Model::Database::RestRealtimeDatabase>(cloud.databaseUrl,
                                                                                  std::make_shared<IdentityTokenSource>(identity));
        };
    }
    // The lambda holds copies, so a database made later starts with the settings as they were at
    // registration.
    Factory::Register(FIREBASE_TYPE, [settings, makeDatabase] { return std::make_unique<FirebaseSyncDatabase>(settings, makeDatabase); });
}

FirebaseSyncDatabase::FirebaseSyncDatabase(CloudSettings settings, DatabaseFactory makeDatabase)
    : settings_(std::move(settings)), makeDatabase_(std::move(makeDatabase)) {}

FirebaseSyncDatabase::~FirebaseSyncDatabase() {
    // Set first, so that from here on state() reports no backend and SendCall refuses new calls.
    disposed_ = true;
    connectionChanged_.Reset();
    // After Dispose this ran already, while the models the syncs know were still there; at the
    // process's end they may be gone by now.
    ReleaseSyncs();
    ReleaseServices();
}

void FirebaseSyncDatabase::ReleaseServices() {
    // The user handler and the callable functions both use the identity client, so they go before
    // it.
    userChanged_.Reset();
    functions_.reset();
    // The database asks the identity client for its tokens, so it goes first; its open calls
    // answer with an error as it goes, while the client is still there.
    database_.reset();
    identity_.reset();
}

void FirebaseSyncDatabase::ReleaseSyncs() {
    // Dispose and the destructor both come here; the flag turns the second run into a no-op.
    if (syncsReleased_) return;
    syncsReleased_ = true;
    // Every sync goes before the database it listens to, and nothing pending is sent any more.
    if (socialSyncs_) socialSyncs_->StopWithoutSending();
    socialSyncs_.reset();
    // The consent and event member syncs are made and dropped as a pair, so one check stands for
    // both.
    if (consentSync_) {
        consentSync_->Unsubscribe();
        eventMemberSync_->Unsubscribe();
    }
    eventMemberSync_.reset();
    consentSync_.reset();
    // This pointer does not own the sync, which ForgetAll below deals with. The count is checked
    // because the sync may have been unsubscribed already.
    if (publicProfileSync_ && publicProfileSync_->subscriptionCount() > 0) publicProfileSync_->Unsubscribe();
    publicProfileSync_ = nullptr;
    PublicProfileSync::ForgetAll();
}

// The order decides: running social syncs outrank connecting_, and connecting_ outranks an
// anonymous session whose syncs are still up. While an anonymous user is being linked the answer
// is therefore Connecting, not Anonymous.
FirebaseSyncDatabase::State FirebaseSyncDatabase::state() const {
    if (backendMissing_ || disposed_) return State::NoBackend;
    if (socialSyncsRunning()) return synced() ? State::LinkedAndSynced : State::Linked;
    if (connecting_) return State::Connecting;
    if (userId() && consentSync_) return State::Anonymous;
    return State::SigningIn;
}

// True for a completed step alone, so callers go on with true and stop with false; the reason is
// logged here.
bool FirebaseSyncDatabase::TaskCheck(const std::string& step, const Result& result) const {
    switch (result.outcome) {
        case Result::Outcome::Completed: return true;
        // A step cut off as the game ends or the session changes was refused by no one.
        case Result::Outcome::Cancelled: log().Debug(step + " was canceled."); return false;
        case Result::Outcome::Failed: log().Error(step + " encountered an error: " + result.error); return false;
    }
    return false;
}

// ---- Start-up -------------------------------------------------------------------------------

void FirebaseSyncDatabase::StartUp() { CheckDependencies(false); }

// Runs at most twice per start. With settings missing, the first pass posts one retry with
// afterFix set, and that retry either initializes or sets backendMissing_ for good.
void FirebaseSyncDatabase::CheckDependencies(bool afterFix) {
    const auto missing = settings_.Missing();
    if (missing.empty()) {
        InitializeDatabase();
        InitializeMessaging();
        return;
    }
    if (afterFix) {
        log().Error("Could not resolve all Firebase dependencies.");
        backendMissing_ = true;
        return;
    }
    std::string status;
    // The separator is left out before the first name, so a and b give "a, b".
    for (const auto& name : missing) status += (status.empty() ? "" : ", ") + name;
    log().Debug("TessaroDatabase dependencies missing: " + status);
    // The one fix there is: the settings read again, in case they arrived after start.
    const std::weak_ptr<int> alive = alive_;
    // The retry runs later from the dispatcher, when this object may be gone; the weak pointer
    // tells it so before any member is touched.
    Engine::Services::Dispatcher().Post([this, alive] {
        if (!alive.lock()) return;
        settings_ = CloudSettings::From(Engine::Services::Online());
        CheckDependencies(true);
    });
}

void FirebaseSyncDatabase::InitializeDatabase() {
    // The services are built once, since a second round would replace objects the syncs refer to.
    if (databaseInitialized_) return;
    databaseInitialized_ = true;
    // The identity client comes first because the functions and the database are both built on it.
    identity_ = std::make_unique<IdentityClient>(settings_);
    functions_ = std::make_unique<CloudFunctions>(settings_.functionsUrl, *identity_);
    database_ = makeDatabase_(settings_, *identity_);
    // This handler just logs. The session's user id is set where a sign-in ends, in
    // InitializeFirebaseUser or SignInWithFacebook.
    userChanged_ = identity_->OnUserChanged().Subscribe([this] {
        const CloudUser* user = identity_ ? identity_->currentUser() : nullptr;
        log().Debug("Firebase user changed: " + (user ? user->localId + (user->anonymous ? " (anonymous)" : "") : std::string("nobody")));
    });
    // A user known from an earlier run is taken over without a new sign-in.
    if (const CloudUser* user = identity_->currentUser()) {
        log().Debug("Firebase found existing user: " + user->localId);
        log().Debug(std::string("Firebase existing user is anonymous? ") + (user->anonymous ? "True" : "False"));
        InitializeFirebaseUser(user->localId);
        return;
    }
    SignInAnonymously();
}

void FirebaseSyncDatabase::SignInAnonymously() {
    // While this is set, SendCall holds calls back instead of sending them without a user.
    signingIn_ = true;
    const std::uint64_t generation = generation_;
    const std::weak_ptr<int> alive = alive_;
    identity_->SignInAnonymously([this, alive, generation](const IdentityClient::Result& result) {
        if (!alive.lock() || !Current(generation)) return;
        signingIn_ = false;
        // The current user is read only after the check, as a failed sign-in may have left none.
        if (TaskCheck("SignInAnonymouslyAsync", Result::From(result))) InitializeFirebaseUser(identity_->currentUser()->localId);
        // A failed sign-in lets them fail on their own, with the reason the functions give.
        SendCallsAwaitingSignIn();
    });
}

void FirebaseSyncDatabase::SendCallsAwaitingSignIn() {
    // The list is moved out before the loop, so calls queued while it runs land in a fresh list
    // and do not disturb the iteration.
    auto held = std::move(callsAwaitingSignIn_);
    callsAwaitingSignIn_.clear();
    for (auto& call : held) {
        if (call.answer.answered()) continue;  // timed out meanwhile
        // Checked for each call anew, as handling an earlier one could have ended the session.
        if (!functions_ || disposed_) {
            call.answer.Fail(Failure("No cloud backend for calling " + call.method));
            continue;
        }
        functions_->Call(call.method, call.parameters, call.answer);
    }
}

// The id is set before any sync starts, because the syncs build their paths from it. The social
// network comes last, as it may call Connect at once.
void FirebaseSyncDatabase::InitializeFirebaseUser(const std::string& id) {
    SetUserId(id);
    Tracking::instance().SetUserId(id);
    log().Debug("Firebase InitializeFirebaseUser success: " + id);
    StartAnonymousSync();
    SubscribeSocialNetwork();
}

// ---- Syncs ------------------------------------------------------------------------------------

void FirebaseSyncDatabase::StartAnonymousSync() {
    log().Debug("Firebase StartAnonymousSync for userId " + userId().value_or(""));
    UpdatePublicProfileSync();
    // On a repeated call the pair is already running, and just the profile sync is brought up to
    // date.
    if (consentSync_ || !database_) return;
    consentSync_ = std::make_unique<ConsentSync>(*this, *database_);
    consentSync_->Subscribe();
    eventMemberSync_ = std::make_unique<EventMemberSync>(*this, *database_);
    eventMemberSync_->Subscribe();
}

void FirebaseSyncDatabase::StopAnonymousSync() {
    // Without the pair there is nothing to stop, so callers need not know whether it was started.
    if (!consentSync_) return;
    log().Debug("Firebase StopAnonymousSync for userId " + userId().value_or(""));
    consentSync_->Unsubscribe();
    eventMemberSync_->Unsubscribe();
    // Detached now; they go on the next frame, since an answer of theirs may be on the stack.
    Engine::Services::Dispatcher().Post(
        [consent = std::shared_ptr<ConsentSync>(std::move(consentSync_)),
         members = std::shared_ptr<EventMemberSync>(std::move(eventMemberSync_))] {});
}

void FirebaseSyncDatabase::UpdatePublicProfileSync() {
    PublicProfile* me = PublicProfile::me();
    // Nothing to do while the running sync already serves this user's own profile object;
    // otherwise the old one is unsubscribed and a new one is looked up.
    if (publicProfileSync_ && me && userId() && me->userId() == *userId() && &publicProfileSync_->publicProfile() == me) return;
    if (publicProfileSync_ && publicProfileSync_->subscriptionCount() > 0) publicProfileSync_->Unsubscribe();
    publicProfileSync_ = nullptr;
    // With no user id the call amounts to ending the profile sync.
    if (!userId() || !database_) return;
    PublicProfile& profile = PublicProfile::FindOrInitialize(*userId());
    // The stored values are loaded before the profile becomes the player's own and before its sync
    // subscribes, so neither starts from a blank record.
    profile.Load();
    PublicProfile::SetMe(&profile);
    publicProfileSync_ = &PublicProfileSync::FindOrInitialize(*this, *database_, profile);
    publicProfileSync_->Subscribe();
}

bool FirebaseSyncDatabase::socialSyncsRunning() const { return socialSyncs_ && socialSyncs_->running(); }

// With no social syncs, or with Drop, stopped runs inside this call. With Send it is handed to
// Stop, so a caller must be ready for both.
void FirebaseSyncDatabase::StopSocialSyncs(PendingPushes pending, std::function<void()> stopped) {
    if (!socialSyncs_) {
        if (stopped) stopped();
        return;
    }
    if (pending == PendingPushes::Drop) {
        socialSyncs_->StopWithoutSending();
        if (stopped) stopped();
        return;
    }
    socialSyncs_->Stop(std::move(stopped));
}

// ---- The social account ------------------------------------------------------------------------

void FirebaseSyncDatabase::SubscribeSocialNetwork() {
    auto& network = SocialNetwork::instance();
    // A network that is already connected is handled here directly, without waiting for a change
    // event.
    if (network.connected()) Connect();
    // One subscription lasts over later sign-ins; a second would run Connect twice for each
    // change.
    if (connectionChanged_.IsActive()) return;
    connectionChanged_ = network.OnConnectionChanged().Subscribe([this](bool connected) { OnConnectionChanged(connected); });
}

void FirebaseSyncDatabase::OnConnectionChanged(bool connected) {
    log().Debug("FirebaseSyncDatabase.OnConnectionChanged start");
    if (connected)
        Connect();
    else
        StopSync();
    log().Debug("FirebaseSyncDatabase.OnConnectionChanged finished");
}

void FirebaseSyncDatabase::Connect() {
    if (!identity_ || disposed_) return;
    auto& network = SocialNetwork::instance();
    // Raising the number makes answers to earlier attempts stale, so they cannot act on the new
    // session.
    const std::uint64_t generation = ++generation_;
    // Dropping the cache entries of failed reads lets GetFacebookUid ask the cloud for those ids
    // again.
    for (const auto& id : failedFacebookUidReads_) facebookUids_.erase(id);
    failedFacebookUidReads_.clear();
    facebookUid_ = network.userId();
    const auto accessToken = network.accessToken();
    // An empty id would name no account: the link records would go to the account table's root.
    if (!facebookUid_ || facebookUid_->empty() || !accessToken || accessToken->empty()) {
        log().Error("Firebase cannot connect without the social network's user id and access token");
        facebookUid_.reset();
        return;
    }
    connecting_ = true;
    const CloudUser* user = identity_->currentUser();
    // Linking applies to an anonymous user. With no user, or one that is not anonymous, the social
    // sign-in follows directly.
    if (!user || !user->anonymous) {
        StopAnonymousSync();
        SignInWithFacebook(generation, *accessToken);
        return;
    }
    const std::weak_ptr<int> alive = alive_;
    const std::string token = *accessToken;
    identity_->LinkWithFacebook(token, [this, alive, generation, token](const IdentityClient::Result& result) {
        if (!alive.lock() || !Current(generation)) return;
        // The case is told apart by the error text, so this search depends on the wording the
        // identity client passes on. It means the social account already has a cloud user.
        if (!result.completed() && result.error.find("already associated") != std::string::npos) {
            log().Debug("Firebase credentials already associated - deleting anonymous user");
            StopAnonymousSync();
            // The anonymous syncs have stopped by now, and the sign-in waits for the deletion,
            // which acts on whoever is the current user.
            identity_->DeleteCurrentUser([this, alive, generation, token](const IdentityClient::Result& deleted) {
                if (!alive.lock() || !Current(generation)) return;
                if (!TaskCheck("DeleteAsync", Result::From(deleted))) {
                    connecting_ = false;
                    return;
                }
                log().Debug("Delete success");
                SignInWithFacebook(generation, token);
            });
            return;
        }
        if (!TaskCheck("LinkWithCredentialAsync", Result::From(result))) {
            connecting_ = false;
            return;
        }
        // After a successful link the same sign-in follows as on the other paths, so the linked
        // session starts in one place.
        StopAnonymousSync();
        SignInWithFacebook(generation, token);
    });
}

void FirebaseSyncDatabase::SignInWithFacebook(std::uint64_t generation, const std::string& accessToken) {
    const std::weak_ptr<int> alive = alive_;
    identity_->SignInWithFacebook(accessToken, [this, alive, generation](const IdentityClient::Result& result) {
        if (!alive.lock() || !Current(generation)) return;
        // Cleared before the check, so a failed sign-in does not leave the state at Connecting.
        connecting_ = false;
        if (!TaskCheck("SignInWithCredentialAsync", Result::From(result))) return;
        const std::string id = identity_->currentUser()->localId;
        SetUserId(id);
        Tracking::instance().SetUserId(id);
        // The user id is set above because both starts read it for their paths.
        StartSync();
        StartAnonymousSync();
    });
}

// ---- Linked ---------------------------------------------------------------------------------------

void FirebaseSyncDatabase::StartSync() {
    SyncDatabase::StartSync();
    UpdatePublicProfileSync();
    auto& network = SocialNetwork::instance();
    std::vector<std::string> friendIds;
    for (const auto* socialFriend : network.allFriends()) friendIds.push_back(socialFriend->id());
    log().Debug("Subscribing to " + std::to_string(friendIds.size()) + " friends");
    if (database_) {
        // StopSync stops this object but keeps it, so a later connect starts the same one again
        // with the new list of friends.
        if (!socialSyncs_)
            socialSyncs_ = std::make_unique<SocialSyncs>(*this, *database_, network, ::Tavorin::Tessaro::Map::Model::MapModel::instance());
        socialSyncs_->Start(friendIds);
    }
    StoreUid();
}

// The two link records are read at once. The synced trigger comes from the second (was the
// user's link created now, or did it exist), but only once both have answered: a social
// account that names another cloud user gives no trigger, whichever read answers first.
struct FirebaseSyncDatabase::StoreUidChecks {
    bool uidChecked = false;
    bool mismatch = false;
    std::optional<bool> trigger;  // firstSync, once the second read decided
    bool triggerDecided = false;
};

void FirebaseSyncDatabase::StoreUid() {
    if (!database_) return;
    log().Debug("Firebase storing uid " + userId().value_or(""));
    const std::uint64_t generation = generation_;
    const std::weak_ptr<int> alive = alive_;
    // Shared by both reads, whose answers arrive after this method has returned and in either
    // order.
    const auto checks = std::make_shared<StoreUidChecks>();
    const auto triggerWhenBothAnswered = [this, alive, generation, checks] {
        if (!alive.lock() || !Current(generation)) return;
        // Example: the second read answers first and sets the trigger to false, but uidChecked is
        // still false, so nothing happens. When the first read then finds the matching id, this
        // passes and TriggerDatabaseSynced(false) runs.
        if (!checks->uidChecked || !checks->triggerDecided || checks->mismatch || !checks->trigger) return;
        const bool firstSync = *checks->trigger;
        // Emptied before use, so a further call cannot trigger a second time.
        checks->trigger.reset();
        TriggerDatabaseSynced(firstSync);
    };

    const auto uidReference = DatabaseLocations::PrivateLocation(*database_, facebookUid_, "uid");
    uidReference.Get([this, alive, generation, uidReference, checks, triggerWhenBothAnswered](const std::optional<DatabaseError>& error,
                                                                                              const DataSnapshot& snapshot) {
        if (!alive.lock() || !Current(generation)) return;
        checks->uidChecked = true;
        if (!TaskCheck("StoreUid uidReference.GetValueAsync", Result::From(error))) {
            checks->mismatch = true;  // unknown owner: no trigger on a guess
            return;
        }
        if (snapshot.exists()) {
            // A value that is not a string is compared as its JSON text, so the number 42 becomes
            // "42".
            const std::string stored = snapshot.value.is_string() ? snapshot.value.get<std::string>() : snapshot.value.dump();
            // An unset user id equals no stored text, so that case ends in the mismatch below.
            if (stored == userId()) {
                log().Debug("Firebase uid ok");
                triggerWhenBothAnswered();
                return;
            }
            log().Error("Firebase user ids don't match: " + stored + " vs. " + userId().value_or(""));
            // Another cloud user owns this social account's records: the progress syncs would
            // write into them under the wrong user, so they stop here.
            checks->mismatch = true;
            StopSocialSyncs(PendingPushes::Drop);
            SetUserId(std::nullopt);
            return;
        }
        log().Debug("Firebase uid doesn't exist - creating it");
        // The write's answer is only logged; the trigger below does not wait for it.
        uidReference.Set(userId().value_or(""), [this, alive](const std::optional<DatabaseError>& written) {
            if (alive.lock() && TaskCheck("StoreUid uidReference.SetValueAsync", Result::From(written))) log().Debug("Firebase stored uid");
        });
        DatabaseLocations::PrivateLocation(*database_, facebookUid_, "createdAt").Set(RealtimeDatabase::ServerTimestamp(), [this, alive](const std::optional<DatabaseError>& written) {
            if (alive.lock() && TaskCheck("StoreUid createdAtReference.SetValueAsync", Result::From(written)))
                log().Debug("Firebase stored createdAt");
        });
        triggerWhenBothAnswered();
    });

    // The link in the other direction, from the cloud user's id to the social account's id.
    const auto facebookUidReference = DatabaseLocations::UserRecordLocation(*database_, FACEBOOK_UIDS_TABLE, userId());
    facebookUidReference.Get([this, alive, generation, facebookUidReference, checks, triggerWhenBothAnswered](
                                 const std::optional<DatabaseError>& error, const DataSnapshot& snapshot) {
        if (!alive.lock() || !Current(generation)) return;
        // A failed read leaves triggerDecided false, so this session gets no synced trigger.
        if (!TaskCheck("StoreUid facebookUidReference.GetValueAsync from " + facebookUidReference.path(), Result::From(error))) return;
        if (!snapshot.exists()) {
            log().Debug("Firebase facebookUid doesn't exist - creating it");
            facebookUidReference.Set(facebookUid_.value_or(""), [this, alive, generation, checks, triggerWhenBothAnswered](
                                                                    const std::optional<DatabaseError>& written) {
                if (!alive.lock() || !Current(generation)) return;
                if (!TaskCheck("StoreUid facebookUidReference.SetValueAsync", Result::From(written))) return;
                log().Debug("Firebase stored facebookUid");
                // Set once the write has succeeded: a first sync is one whose link record was
                // created just now.
                checks->trigger = true;
                checks->triggerDecided = true;
                triggerWhenBothAnswered();
            });
            return;
        }
        const std::string stored = snapshot.value.is_string() ? snapshot.value.get<std::string>() : snapshot.value.dump();
        if (stored == facebookUid_) {
            log().Debug("Firebase facebookUid ok");
            // The link was there before, so this is not the user's first sync.
            checks->trigger = false;
            checks->triggerDecided = true;
            triggerWhenBothAnswered();
            return;
        }
        log().Error("Firebase facebook uids don't match: " + stored + " vs. " + facebookUid_.value_or(""));
        // The cloud user belongs to another social account; pending pushes are dropped so they do
        // not reach the wrong records.
        StopSocialSyncs(PendingPushes::Drop);
        facebookUid_.reset();
    });
}

void FirebaseSyncDatabase::StopSync() {
    const std::uint64_t generation = ++generation_;
    connecting_ = false;
    const std::weak_ptr<int> alive = alive_;
    // Taken now because the callback below may run much later and needs to know whether this
    // session had synced.
    const bool wasSynced = EndSync();
    // The progress syncs detach at once, so the reset never reaches the cloud. Their pushes
    // read the records when they run: what they had pending goes out under the linked user
    // first, and only then does the device start over and a new user sign in.
    StopSocialSyncs(PendingPushes::Send, [this, alive, generation, wasSynced] {
        if (!alive.lock() || !Current(generation)) return;
        if (wasSynced) ResetProgress();
        if (!identity_) return;
        identity_->SignOut();
        SignInAnonymously();
    });
    // The steps from here on do not wait for the pending pushes.
    StopAnonymousSync();
    SetUserId(std::nullopt);
    Tracking::instance().SetUserId(std::nullopt);
    facebookUid_.reset();
}

// ---- Lookups ------------------------------------------------------------------------------------

std::optional<std::string> FirebaseSyncDatabase::GetFacebookUid(const std::string& id) const {
    // The first lookup of an id returns nothing and starts a read; later lookups return what that
    // read has stored.
    if (const auto found = facebookUids_.find(id); found != facebookUids_.end()) return found->second;
    // The empty entry marks the id as asked for, so lookups repeated while the read is open start
    // no second one.
    facebookUids_.emplace(id, std::nullopt);
    if (!database_) return std::nullopt;
    // The link is written once, so one read is enough for the run; a failed one is tried again
    // on the next connect.
    const std::weak_ptr<int> alive = alive_;
    DatabaseLocations::UserRecordLocation(*database_, FACEBOOK_UIDS_TABLE, id).Get([this, alive, id](const std::optional<DatabaseError>& error, const DataSnapshot& snapshot) {
        if (!alive.lock()) return;
        if (error) {
            if (error->cancelled)
                log().Debug("GetFacebookUid " + id + " cancelled: " + error->message);
            else
                log().Error("GetFacebookUid " + id + ": " + error->message);
            // The empty entry stays and blocks new reads until Connect removes it by this list.
            failedFacebookUidReads_.insert(id);
            return;
        }
        if (snapshot.value.is_string()) facebookUids_[id] = snapshot.value.get<std::string>();
    });
    return std::nullopt;
}

// ---- Messaging, calls, shut-down ------------------------------------------------------------------

void FirebaseSyncDatabase::InitializeMessaging() {
    SyncDatabase::InitializeMessaging();
    if (messagingInitialized_) return;
    messagingInitialized_ = true;
    log().Debug("Firebase device token awaited");
}

void FirebaseSyncDatabase::OnMessagingTokenReceived(const std::optional<std::string>& token) {
    // The first token that is not empty settles the matter; empty ones before it are just logged.
    if (tokenReceived_) {
        log().Debug("Firebase device token already received");
        return;
    }
    if (token && !token->empty()) {
        // Nothing uses the token yet; it is neither kept nor logged.
        tokenReceived_ = true;
        return;
    }
    log().Debug("Firebase device token not found");
}

void FirebaseSyncDatabase::Call(const std::string& method, const nlohmann::json& parameters, ResponseCallback responseCallback,
                                ErrorCallback errorCallback) {
    // The caller's callback runs inside a try block, so a standard exception it throws is logged
    // here and does not reach the code that delivers the answer.
    auto respond = [method, responseCallback = std::move(responseCallback)](const nlohmann::json& response) {
        log().Debug("Got response from " + method + ": " + Shared::Model::StringUtil::PrettyPrint(response));
        try {
            if (responseCallback) responseCallback(response);
        } catch (const std::exception& e) {
            log().Error("Potentially callback wasn't called!");
            log().Error(e.what());
        }
    };
    // The error path is wrapped in the same way, and an empty callback is allowed on both.
    auto fail = [errorCallback = std::move(errorCallback)](const std::exception_ptr& error) {
        try {
            if (errorCallback) errorCallback(error);
        } catch (const std::exception& e) {
            log().Error("Potentially callback wasn't called!");
            log().Error(e.what());
        }
    };
    SyncDatabase::Call(method, parameters, std::move(respond), std::move(fail));
}

void FirebaseSyncDatabase::SendCall(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) {
    Engine::Services::Log().Info("Calling " + method);
    // The offline check comes first, so a call made without a network fails at once and is not
    // held for a sign-in.
    if (Shared::Model::NetworkUtil::offline()) return answer.Fail(Failure(OFFLINE_MESSAGE));
    if (!functions_ || disposed_) return answer.Fail(Failure("No cloud backend for calling " + method));
    if (signingIn_) {
        // Held together with its answer object until SendCallsAwaitingSignIn sends it or finds it
        // already answered.
        callsAwaitingSignIn_.push_back({method, parameters, answer});
        return;
    }
    functions_->Call(method, parameters, answer);
}

void FirebaseSyncDatabase::Dispose() {
    SyncDatabase::Dispose();  // answers the held calls with every other open one
    // Their answers were given by the line above, so the held calls are dropped, not sent.
    callsAwaitingSignIn_.clear();
    disposed_ = true;
    // Backend answers still under way for the old session are ignored from here on.
    ++generation_;
    connectionChanged_.Reset();
    // The syncs go while the database they listen to is still there.
    ReleaseSyncs();
    ReleaseServices();
    Engine::Services::Log().Info("Firebase disposed");
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
