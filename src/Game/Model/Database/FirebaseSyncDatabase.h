#pragma once
// The cloud implementation of the sync database. It signs the player in anonymously at first
// and keeps consent, public profile and event membership in the cloud under that user; once
// the social network connects it links (or signs in with) the Facebook account, checks the
// link records and starts the progress syncs; a social disconnect stops them, resets the
// local progress and starts a fresh anonymous user. It is also the transport of the server
// functions.
//
// Backend work answers through the HTTP pump on the main thread, so every continuation runs
// there. Each flow (a connect, a disconnect's new sign-in, the link check) keeps the
// generation it began in and stops once a later connect or disconnect started another: a
// sign-in that finishes after a disconnect must not start the syncs with a cleared social id.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Engine/Core/Event.h"
#include "Game/Model/Database/CloudSettings.h"
#include "Shared/Model/Database/DatabaseReference.h"
#include "Shared/Model/Database/RealtimeDatabase.h"
#include "Shared/Model/Database/SyncDatabase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class CloudFunctions;
class ConsentSync;
class EventMemberSync;
class IdentityClient;
class PublicProfileSync;
class SocialSyncs;

class FirebaseSyncDatabase final : public Shared::Model::Database::SyncDatabase {
public:
    using RealtimeDatabase = Shared::Model::Database::RealtimeDatabase;
    using DatabaseReference = Shared::Model::Database::DatabaseReference;
    // Makes the realtime database for the settings; it asks `identity` for the user's tokens.
    using DatabaseFactory = std::function<std::shared_ptr<RealtimeDatabase>(const CloudSettings&, IdentityClient& identity)>;

    enum class State { NoBackend, SigningIn, Anonymous, Connecting, Linked, LinkedAndSynced };

    static constexpr const char* OFFLINE_MESSAGE = "Cannot call remote function while offline!";
    static constexpr const char* FACEBOOK_UIDS_TABLE = "facebookUids";

    // Registers the class under FIREBASE_TYPE when the "firebase" settings are complete;
    // otherwise the stub serves. Without a factory the REST database of the settings is used.
    static void RegisterIfConfigured(DatabaseFactory makeDatabase = {});

    FirebaseSyncDatabase(CloudSettings settings, DatabaseFactory makeDatabase);
    ~FirebaseSyncDatabase() override;

    State state() const;
    std::optional<std::string> facebookUid() const override { return facebookUid_; }
    // Null without a backend.
    RealtimeDatabase* database() const { return database_.get(); }
    IdentityClient* identity() const { return identity_.get(); }

    ConsentSync* consentSync() const { return consentSync_.get(); }
    EventMemberSync* eventMemberSync() const { return eventMemberSync_.get(); }
    PublicProfileSync* publicProfileSync() const { return publicProfileSync_; }
    // Null until the first link.
    SocialSyncs* socialSyncs() const { return socialSyncs_.get(); }

    // The social id linked to a cloud user: read once per user id and kept, none until the
    // read answered (and for a user without a link).
    std::optional<std::string> GetFacebookUid(const std::string& userId) const override;
    void InitializeMessaging() override;
    // The platform's messaging bridge hands the device token here; the desktop has none.
    void OnMessagingTokenReceived(const std::optional<std::string>& token);
    void StartSync() override;
    void StopSync() override;
    void Call(const std::string& method, const nlohmann::json& parameters, ResponseCallback responseCallback,
              ErrorCallback errorCallback) override;
    void Dispose() override;

protected:
    void StartUp() override;
    void SendCall(const std::string& method, const nlohmann::json& parameters,
                  const Shared::Model::Database::ServerAnswer& answer) override;

private:
    struct Result;
    struct StoreUidChecks;

    // Logs a failed or cancelled backend step under its name; true when it completed.
    bool TaskCheck(const std::string& step, const Result& result) const;
    // True while the flow of `generation` is still the current one.
    bool Current(std::uint64_t generation) const { return generation == generation_ && !disposed_; }

    void CheckDependencies(bool afterFix);
    void InitializeDatabase();
    void InitializeFirebaseUser(const std::string& id);
    void StartAnonymousSync();
    void StopAnonymousSync();
    void SubscribeSocialNetwork();
    void OnConnectionChanged(bool connected);
    void Connect();
    void SignInWithFacebook(std::uint64_t generation, const std::string& accessToken);
    void SignInAnonymously();
    // Sends the calls held back while the anonymous sign-in was on its way.
    void SendCallsAwaitingSignIn();
    void UpdatePublicProfileSync();
    // Detaches the progress syncs. A disconnect first sends what they still had pending, under
    // the linked user; a link that turned out to belong to another account drops it.
    enum class PendingPushes { Send, Drop };
    void StopSocialSyncs(PendingPushes pending, std::function<void()> stopped = {});
    bool socialSyncsRunning() const;
    // Detaches and drops every sync, once: at Dispose (the app's end) or when the object goes.
    void ReleaseSyncs();
    // Drops the functions, the database and the identity client, in the order they depend on each other.
    void ReleaseServices();
    void StoreUid();

    CloudSettings settings_;
    DatabaseFactory makeDatabase_;
    std::unique_ptr<IdentityClient> identity_;
    std::unique_ptr<CloudFunctions> functions_;
    std::shared_ptr<RealtimeDatabase> database_;
    // After the database, so they go before it.
    PublicProfileSync* publicProfileSync_ = nullptr;  // kept by PublicProfileSync for the run
    std::unique_ptr<ConsentSync> consentSync_;
    std::unique_ptr<EventMemberSync> eventMemberSync_;
    std::unique_ptr<SocialSyncs> socialSyncs_;
    std::optional<std::string> facebookUid_;
    bool backendMissing_ = false;
    bool databaseInitialized_ = false;
    bool messagingInitialized_ = false;
    bool tokenReceived_ = false;
    bool disposed_ = false;
    bool syncsReleased_ = false;
    bool signingIn_ = false;
    // Calls made while the anonymous sign-in is on its way: sent without a user they would
    // fail for want of a token, so they wait for the sign-in's answer (their time-outs run on).
    struct HeldCall {
        std::string method;
        nlohmann::json parameters;
        Shared::Model::Database::ServerAnswer answer;
    };
    std::vector<HeldCall> callsAwaitingSignIn_;
    bool connecting_ = false;
    std::uint64_t generation_ = 0;
    mutable std::map<std::string, std::optional<std::string>> facebookUids_;
    // Users whose social id could not be read; the next connect asks again.
    mutable std::set<std::string> failedFacebookUidReads_;
    Engine::Subscription connectionChanged_;
    Engine::Subscription userChanged_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
